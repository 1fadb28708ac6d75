// The death screen and its upgrade shop: what it shows, the damage and fire-rate upgrades with their
// prices and markers, the coin reward panel, and the restart.
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/ShopFixture.h"
#include "support/CaseNames.h"
#include "support/DrawChecks.h"

namespace gf::test {
namespace {

using UIManagerTest = ShopTest;

// levelNo is the stored index, counted from 0, while level is the text on screen, counted from 1:
// index 6 reads "Level 7". hs is the number behind the high score text, already divided by 1000
// once the score is above 10000.
struct DeadCase {
    int levelNo, lastScore, highScore;
    const char *level, *score, *high;
    float hs;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the same namespace
// as DeadCase.
void PrintTo(const DeadCase& c, std::ostream* os) {
    *os << "Level" << c.levelNo << " Score" << c.lastScore << " High" << c.highScore;
}

class DeadScreenTest : public ShopTest, public ::testing::WithParamInterface<DeadCase> {};

TEST_P(DeadScreenTest, ShowsLevelScoreAndHighScoreOverTheHiddenDisplay) {
    const DeadCase& c = GetParam();
    store().SetInt(keys::LevelNo, c.levelNo);
    store().SetInt(keys::LastScore, c.lastScore);
    store().SetInt(keys::HighScore, c.highScore);
    // The panel is switched on first so that finding it off afterwards proves ShowDeadUI did it.
    ui->weaponsPanel->SetActive(true);
    // Maximum and value differ on purpose: a death-screen slider that copied only one of them, or
    // swapped them, would fail the last two checks.
    ui->levelSlider->SetMax(7.0f);
    ui->levelSlider->SetValue(3.0f);
    ui->ShowDeadUI();
    EXPECT_FALSE(ui->mainUI->activeSelf());
    EXPECT_FALSE(ui->weaponsPanel->activeSelf());
    EXPECT_TRUE(ui->deadUI->activeSelf());
    EXPECT_EQ(ui->levelName->text, c.level);
    EXPECT_EQ(ui->scoreText->text, c.score);
    EXPECT_EQ(ui->highScoreText->text, c.high);
    EXPECT_FLOAT_EQ(ui->hs, c.hs);
    EXPECT_FLOAT_EQ(ui->deadUILS->maxValue, 7.0f);
    EXPECT_FLOAT_EQ(ui->deadUILS->value(), 3.0f);
}

// The pair 10000 and 10001 sits on either side of the switch to thousands, which are shown with
// three decimals. With INT_MAX the level shown is 2147483648, one more than an int holds, so the
// addition must be done in a wider type. The high score becomes 2147483.647, and since floats of
// that size are 0.25 apart it lands on 2147483.75.
INSTANTIATE_TEST_SUITE_P(Values, DeadScreenTest,
                         ::testing::Values(DeadCase{0, 0, 0, "Level 1", "SCORE 0", "0", 0.0f},
                                           DeadCase{6, 10001, 10000, "Level 7", "SCORE 10001", "10000",
                                                    10000.0f},
                                           DeadCase{6, 20, 10001, "Level 7", "SCORE 20", "10.001K", 10.001f},
                                           DeadCase{INT_MAX, 5, INT_MAX, "Level 2147483648", "SCORE 5",
                                                    "2147483.750K", 2147483.75f}),
                         PrintedName());

struct CoinCase {
    int stored;
    const char* shown;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << "Coins" << c.stored;
}

class CoinDisplayTest : public ShopTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinDisplayTest, WholeUpTo10000AndThousandsWithTwoDecimalsAbove) {
    Coins(GetParam().stored);
    ui->SetCoin();
    EXPECT_EQ(ui->coinText->text, GetParam().shown);
    // The label can lose digits, since 10001 reads "10.00K", but defaultCoins must keep the exact
    // stored count.
    EXPECT_EQ(ui->defaultCoins, GetParam().stored);
}

// 10000 is the last balance shown whole. Negative balances stay whole as well, however they came
// about.
INSTANTIATE_TEST_SUITE_P(Values, CoinDisplayTest,
                         ::testing::Values(CoinCase{0, "0"}, CoinCase{10000, "10000"},
                                           CoinCase{10001, "10.00K"}, CoinCase{-40, "-40"}),
                         PrintedName());

struct PriceCase {
    int price;
    const char* shown;
};

void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << "Price" << c.price;
}

class PriceDisplayTest : public ShopTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceDisplayTest, WholeBelow1000AndThousandsWithTwoDecimalsFrom1000) {
    // A flag of 1 marks the gun's prices as already started. Without it ShowDeadUI would write the
    // starting prices 5 and 10 over the ones stored below.
    for (const auto& ns : {keys::DamageNS(0), keys::FRNS(0)}) store().SetInt(ns, 1);
    store().SetInt(keys::DamageMoney(0), GetParam().price);
    store().SetInt(keys::FRMoney(0), GetParam().price);
    ui->ShowDeadUI();
    EXPECT_EQ(ui->damageUpgradeMoney->text, GetParam().shown);
    EXPECT_EQ(ui->frUpgradeMoney->text, GetParam().shown);
}

// Prices switch to thousands at 1000 itself, a lower limit than the one for coins, and show two
// decimals. INT_MAX goes through the same float rounding as the high score, hence .75 and not .65.
INSTANTIATE_TEST_SUITE_P(Values, PriceDisplayTest,
                         ::testing::Values(PriceCase{999, "999"}, PriceCase{1000, "1.00K"},
                                           PriceCase{196830, "196.83K"}, PriceCase{INT_MAX, "2147483.75K"}),
                         PrintedName());

// Both started flags of gun 1 are unset here, yet one display logs a single "Reseted". The second
// ShowDeadUI finds the flags set and must neither log again nor touch the prices.
TEST_F(UIManagerTest, TheFirstDisplayOfAGunStartsItsPricesAndLogsReseted) {
    store().SetInt(keys::GunNo, 1);
    store().SetInt(keys::GunDamage(1), 2);
    store().SetInt(keys::GunFR(1), 4);
    ui->ShowDeadUI();
    ui->ShowDeadUI();
    EXPECT_EQ(engine->log().Count("Reseted"), 1);
    EXPECT_EQ(store().GetInt(keys::DamageMoney(1)), 5);
    EXPECT_EQ(store().GetInt(keys::FRMoney(1)), 10);
    EXPECT_EQ(store().GetInt(keys::DamageNS(1)), 1);
    EXPECT_EQ(store().GetInt(keys::FRNS(1)), 1);
    EXPECT_EQ(ui->damageUpgradeMoney->text, "5");
    EXPECT_EQ(ui->frUpgradeMoney->text, "10");
    // Base 3 + 2 levels, base 3 + 4 levels.
    EXPECT_EQ(ui->currDamageText->text, "5");
    EXPECT_EQ(ui->currFRText->text, "7");
    // Another gun has prices of its own.
    store().SetInt(keys::GunNo, 2);
    // Gun 2 has its own pair of flags, still unset, so this display starts its prices and logs a
    // second time.
    ui->ShowDeadUI();
    EXPECT_EQ(engine->log().Count("Reseted"), 2);
}

// Buying needs coins >= price, while the marker needs coins > price. With 5 coins and a price of 5
// the marker is hidden, but the purchase goes through: balance 5 - 5 = 0, level 1, next price 6,
// damage shown 1 + 1 = 2.
TEST_F(UIManagerTest, CoinsEqualToThePriceBuyTheUpgradeThoughTheMarkerWasHidden) {
    Coins(5);
    ui->ShowDeadUI();
    EXPECT_FALSE(ui->damageAlert->activeSelf());
    ui->IncreaseDamage();
    EXPECT_EQ(Played("Upgrade"), 1);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 0);
    EXPECT_EQ(store().GetInt(keys::GunDamage(0)), 1);
    EXPECT_EQ(store().GetInt(keys::DamageMoney(0)), 6);
    EXPECT_EQ(ui->currDamageText->text, "2");
    EXPECT_EQ(ui->coinText->text, "0");
    EXPECT_TRUE(engine->log().Contains("damage"));

    // One coin short: refused, nothing changes.
    Coins(5);
    // SetCoin takes the new balance into the UI before the next attempt. The price is now 6
    // against 5 coins.
    ui->SetCoin();
    ui->IncreaseDamage();
    EXPECT_EQ(Played("Error"), 1);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 5);
    EXPECT_EQ(store().GetInt(keys::GunDamage(0)), 1);
}

TEST_F(UIManagerTest, MarkersShowExactlyWhenTheCoinsExceedThePrice) {
    Coins(10);
    ui->ShowDeadUI();
    EXPECT_TRUE(ui->damageAlert->activeSelf());  // 5 < 10
    EXPECT_FALSE(ui->frAlert->activeSelf());     // 10 = 10
    Coins(11);
    ui->ShowDeadUI();
    EXPECT_TRUE(ui->frAlert->activeSelf());
    // Both markers were on at 11 coins, so this display also proves that ShowDeadUI switches them
    // off again.
    Coins(5);
    ui->ShowDeadUI();
    EXPECT_FALSE(ui->damageAlert->activeSelf());
    EXPECT_FALSE(ui->frAlert->activeSelf());
}

TEST_F(UIManagerTest, DamagePricesRiseByAFifthWithoutALevelCap) {
    Coins(1000);
    ui->ShowDeadUI();
    std::vector<std::string> prices;
    for (int i = 0; i < 20; ++i) {
        // The label is read before each purchase, so the list holds the price actually paid for
        // each level.
        prices.push_back(ui->damageUpgradeMoney->text);
        ui->IncreaseDamage();
    }
    // Each price is the previous whole price times 1.2 with the fraction dropped: 6 gives 7.2, so
    // 7, and 7 gives 8.4, so 8. The loss carries forward, so the series can't be computed as 5 *
    // 1.2^n. A start below 5 would never rise, as 4 gives 4.8 and falls back to 4.
    EXPECT_EQ(prices,
              (std::vector<std::string>{"5",  "6",  "7",  "8",  "9",  "10", "12", "14", "16", "19",
                                        "22", "26", "31", "37", "44", "52", "62", "74", "88", "105"}));
    EXPECT_EQ(Played("Upgrade"), 20);
    EXPECT_EQ(store().GetInt(keys::GunDamage(0)), 20);
    // 647 is the sum of the twenty prices above.
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 1000 - 647);
    EXPECT_EQ(ui->currDamageText->text, "21");
    EXPECT_EQ(ui->damageUpgradeMoney->text, "126");
}

TEST_F(UIManagerTest, FireRatePricesTripleForTenLevelsThenReadMax) {
    // Enough coins for the 11th price too (590490), so only the level cap can refuse it.
    constexpr int kCoins = 1000000;
    Coins(kCoins);
    ui->ShowDeadUI();
    std::vector<std::string> prices;
    for (int i = 0; i < 10; ++i) {
        prices.push_back(ui->frUpgradeMoney->text);
        ui->IncreaseFR();
    }
    // The prices are 10 * 3^n. 810 is still below 1000 and shown whole; 2430 is the first in
    // thousands.
    EXPECT_EQ(prices, (std::vector<std::string>{"10", "30", "90", "270", "810", "2.43K", "7.29K", "21.87K",
                                                "65.61K", "196.83K"}));
    EXPECT_EQ(store().GetInt(keys::GunFR(0)), 10);
    // The ten prices add up to 295240, which leaves 704760 coins, still more than the 590490 an
    // eleventh level would cost.
    EXPECT_EQ(store().GetInt(keys::TotallCoins), kCoins - 295240);
    EXPECT_EQ(ui->currFRText->text, "16");
    EXPECT_EQ(ui->frUpgradeMoney->text, "MAX");
    // The coins exceed the next price here, so the marker is hidden by the level cap alone.
    EXPECT_FALSE(ui->frAlert->activeSelf());

    ui->IncreaseFR();
    EXPECT_EQ(Played("Error"), 1);
    EXPECT_EQ(store().GetInt(keys::GunFR(0)), 10);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), kCoins - 295240);
    // Shown afresh, level 10 still reads MAX.
    ui->ShowDeadUI();
    EXPECT_EQ(ui->frUpgradeMoney->text, "MAX");
    EXPECT_FALSE(ui->frAlert->activeSelf());
}

// Each value sits where plain int arithmetic would overflow: the shown damage is base 1 + INT_MAX,
// the damage price is multiplied by 1.2, and the fire-rate price of 2000000000 triples to
// 6000000000. All of them must stop at INT_MAX.
TEST_F(UIManagerTest, HostileStoredValuesSaturateInsteadOfOverflowing) {
    for (const auto& ns : {keys::DamageNS(0), keys::FRNS(0)}) store().SetInt(ns, 1);
    Coins(INT_MAX);
    store().SetInt(keys::DamageMoney(0), INT_MAX - 1);
    store().SetInt(keys::FRMoney(0), 2000000000);
    store().SetInt(keys::GunDamage(0), INT_MAX);
    ui->ShowDeadUI();
    EXPECT_EQ(ui->currDamageText->text, "2147483647");
    ui->IncreaseDamage();
    EXPECT_EQ(store().GetInt(keys::DamageMoney(0)), INT_MAX);
    EXPECT_EQ(store().GetInt(keys::GunDamage(0)), INT_MAX);
    // The purchase itself is exact: INT_MAX - (INT_MAX - 1) = 1.
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 1);
    Coins(INT_MAX);
    // The damage purchase left 1 coin, so the balance is refilled and read again; otherwise the
    // fire-rate upgrade would be refused and its price never tripled.
    ui->SetCoin();
    ui->IncreaseFR();
    EXPECT_EQ(store().GetInt(keys::FRMoney(0)), INT_MAX);

    // A negative balance minus a price stays at the bottom of the range.
    Coins(INT_MIN);
    store().SetInt(keys::DamageMoney(0), INT_MIN);
    ui->ShowDeadUI();
    // Balance and price are both INT_MIN, and equal amounts are enough to buy, so the subtraction
    // gives 0.
    ui->IncreaseDamage();
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 0);
}

// 3 and INT_MAX lie past the end of the list and -1 before its start. A damage of 1 is gun 0's
// base with no levels bought, so the text shows that its entry is the one read.
TEST_F(UIManagerTest, AStoredGunOutsideTheListShowsGunZeroWithAWarning) {
    for (int stored : {3, -1, INT_MAX}) {
        store().SetInt(keys::GunNo, stored);
        ui->ShowDeadUI();
        EXPECT_EQ(ui->gunNo, 0);
        EXPECT_EQ(ui->currDamageText->text, "1");
        EXPECT_TRUE(engine->log().Contains("Stored gun " + std::to_string(stored) +
                                           " is not in the gun list; showing gun 0"));
    }
}

struct RewardButtonCase {
    const char* ads;
    bool shown;
};

void PrintTo(const RewardButtonCase& c, std::ostream* os) {
    *os << c.ads;
}

class RewardButtonTest : public ShopTest, public ::testing::WithParamInterface<RewardButtonCase> {};

// Only the placement named rewardedVideo counts; the second and third being ready is not enough.
// The false cases rely on the button starting inactive, because ShowDeadUI does not switch it off.
TEST_P(RewardButtonTest, ShowsOnlyWhenTheFirstRewardedPlacementIsReady) {
    UseAds(GetParam().ads);
    ui->ShowDeadUI();
    EXPECT_EQ(ui->rewardButton->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Placements, RewardButtonTest,
                         ::testing::Values(RewardButtonCase{"ready=all", true},
                                           RewardButtonCase{"ready=rewardedVideo", true},
                                           RewardButtonCase{"ready=rewardedVideo2+rewardedVideo3", false},
                                           RewardButtonCase{"ready=none", false}),
                         PrintedName());

// ShowDeadUI only ever turns the button on. One that is already visible stays visible even with no
// placement ready.
TEST_F(UIManagerTest, TheRewardButtonKeepsItsStateWhenNothingIsReady) {
    UseAds("ready=none");
    ui->rewardButton->SetActive(true);
    ui->ShowDeadUI();
    EXPECT_TRUE(ui->rewardButton->activeSelf());
}

// The first frame lets the new AdManager start before it is asked for a video. The code is in the
// store as soon as ShowRewardVideo returns, while the test card is looked for one frame later.
TEST_F(UIManagerTest, TheRewardVideoStoresTheCoinCodeAndAsksTheFront) {
    scene().Build([](Scene& s) { s.CreateObject("AdManager").AddComponent<AdManager>(); });
    Frames(1);
    ui->ShowRewardVideo();
    EXPECT_EQ(store().GetInt(keys::RV), 1);
    Frames(1);
    EXPECT_EQ(TestAdText(*engine, "testAdCard/testAdPlacement"), "Rewarded video");
}

TEST_F(UIManagerTest, TheRewardIsDrawnAfterOneAndAHalfRealSecondsAndCollectedOnce) {
    Coins(100);
    ui->ShowRewardPanel();
    EXPECT_TRUE(ui->rewardPanel->activeSelf());
    EXPECT_EQ(Played("Reward"), 1);
    EXPECT_FALSE(ui->collectButton->interactable);
    // A paused game does not hold the draw.
    engine->time().timeScale = 0.0f;
    // At 60 frames a second, 88 frames are about 1.47 s, just short of the draw; the three frames
    // run further down bring it to about 1.52 s. With timeScale at 0, a wait on scaled time would
    // never end.
    for (int i = 0; i < 88; ++i) engine->RunFrame();
    EXPECT_EQ(ui->rewardMoney, 0);
    ui->CollectRewardOnce();  // not drawn yet: nothing
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 100);
    for (int i = 0; i < 3; ++i) engine->RunFrame();
    const int reward = ui->rewardMoney;
    EXPECT_GE(reward, 750);
    EXPECT_LT(reward, 5000);
    EXPECT_EQ(ui->rewardMoneyText->text, std::to_string(reward));
    EXPECT_TRUE(ui->collectButton->interactable);

    ui->CollectRewardOnce();  // the collect button
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 100 + reward);
    EXPECT_EQ(Played("PUCoin"), 1);
    // The balance is at most 100 + 4999, below the switch to thousands, so the label is the plain
    // number.
    EXPECT_EQ(ui->coinText->text, std::to_string(100 + reward));
    EXPECT_FALSE(ui->rewardPanel->activeSelf());
    EXPECT_FALSE(ui->collectButton->interactable);
    // The button stopped being interactable with the first collection, so a second press adds
    // nothing, just as the press before the draw did.
    ui->CollectRewardOnce();
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 100 + reward);
}

TEST_F(UIManagerTest, RewardsAreDrawnOverTheirWholeRange) {
    std::vector<int> rewards;
    for (int i = 0; i < 40; ++i) {
        ui->ShowRewardPanel();
        // A draw takes about 90 frames, so 100 is enough; the limit keeps a draw that never comes
        // from hanging the test. ShowRewardPanel disables the button, so the loop waits for a new
        // draw and not the previous one.
        for (int frame = 0; frame < 100 && !ui->collectButton->interactable; ++frame) engine->RunFrame();
        ASSERT_TRUE(ui->collectButton->interactable) << "reward " << i << " was never drawn";
        rewards.push_back(ui->rewardMoney);
        ui->CollectRewardOnce();
    }
    EXPECT_TRUE(CoversRange(rewards, 750, 5000));
}

// Unlike CollectRewardOnce, CollectReward does not look at the button or clear the amount: two
// calls with 800 add it twice, 10 + 800 + 800 = 1610. Callers that must pay once have to go
// through CollectRewardOnce.
TEST_F(UIManagerTest, CollectRewardItselfAddsWhateverAmountItHolds) {
    Coins(10);
    ui->CollectReward();  // before any draw: 0
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 10);
    ui->rewardMoney = 800;
    ui->CollectReward();
    ui->CollectReward();
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 1610);
    EXPECT_FALSE(ui->rewardPanel->activeSelf());
}

TEST_F(UIManagerTest, RestartLoadsTheActiveSceneAgainByItsNumber) {
    engine->scenes().SetList(
        {{"Menu", [](Scene&) {}},
         {"FPS", [](Scene&) {}},
         {"Range", [](Scene& s) { s.CreateObject("uIManager").AddComponent<UIManager>(); }}});
    // Scene 2 is neither the first nor the second in the list, so a restart that went to a fixed
    // early scene would be noticed.
    engine->scenes().LoadNow(2);
    UIManager* first = scene().FindFirst<UIManager>();
    ASSERT_NE(first, nullptr);
    // The index is 2 before and after the restart, so it can't show that a reload happened. The
    // Ref can: it turns empty when the old UIManager is destroyed. The raw pointer first must not
    // be used after the next frame.
    const Ref<UIManager> old = first->Self<UIManager>();
    first->RestartScene();
    Frames(1);
    EXPECT_EQ(engine->scenes().activeIndex(), 2);
    EXPECT_FALSE(old);
    EXPECT_NE(scene().FindFirst<UIManager>(), nullptr);
}

TEST_F(UIManagerTest, ClickPlaysEvenAfterAGameOver) {
    // The flag is set directly, without running a game over, so the click sound is tested against
    // this flag alone.
    GameManager::aMActive = false;
    ui->Click();
    EXPECT_EQ(Played("Click"), 1);
}

}  // namespace
}  // namespace gf::test
