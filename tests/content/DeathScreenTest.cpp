// The death screen as the content builds it: every field of the UI manager reached and named for its field,
// the shop lists in gun and theme order, the buttons doing what they say, and everything on the screen.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentFixture.h"
#include "content/kit/DeathScreenStyle.h"
#include "content/scenes/DeathScreen.h"
#include "content/scenes/ShopLists.h"
#include "content/themes/Themes.h"
#include "content/tuning/Guns.h"
#include "content/tuning/Palette.h"
#include "core/SettingKeys.h"
#include "frontend/GunSelect.h"
#include "frontend/LevelLoader.h"
#include "frontend/ThemeSelect.h"
#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "platform/NullRenderBackend.h"
#include "platform/Presentation.h"
#include "platform/RenderFrame.h"
#include "platform/Ui.h"
#include "support/EngineFixture.h"
#include "weapons/Weapon.h"

namespace gf::test {
namespace {

/// A stand-in for the game scene: what the death screen is built from.
void BuildLevel(Scene& s) {
    // Each piece the death screen is wired to exists before the last call, because
    // BuildDeathScreen takes the manager, weapon and loader by reference and the slider is already
    // hung on the manager.
    auto& gm = s.CreateObject("gameManager").AddComponent<GameManager>();
    gm.levelSlider = s.CreateObject("levelSlider").AddComponent<Slider>().Self<Slider>();
    auto& weapon = s.CreateObject("weapon").AddComponent<Weapon>();
    // Damage and fire rate are pushed together in table order, so index i in both lists is the gun
    // at index i of guns::kGuns.
    for (const guns::GunDef& g : guns::kGuns) {
        weapon.damages.push_back(g.damage);
        weapon.fireRates.push_back(g.fireRate);
    }
    auto& loader = s.CreateObject("ll").AddComponent<LevelLoader>();
    auto& ui = s.CreateObject("uIManager").AddComponent<UIManager>();
    ui.mainUI = s.CreateObject("mainUI").Self();
    gm.uIManager = ui.Self<UIManager>();
    BuildDeathScreen(s, ui, gm, weapon, loader);
}

// Loads the small level above through the engine's own scene list, so a restart can rebuild it the
// same way. Tests start with the screen hidden and show it themselves.
class DeathScreenTest : public EngineTest {
protected:
    DeathScreenTest() {
        // The empty "Menu" only takes index 0, which puts "FPS" at index 1, the index loaded next.
        engine->scenes().SetList({{"Menu", [](Scene&) {}}, {"FPS", BuildLevel}});
        engine->scenes().LoadNow(1);
        Frames(1);
        ui = scene().FindFirst<UIManager>();
    }

    /// Presses the first active button of that name (under `under` when given).
    void Press(const std::string& name, GameObject* under = nullptr) {
        // The ASSERTs end only this helper: after a failed lookup the calling test carries on, and
        // its next expectations fail too.
        GameObject* o = under ? under->FindChild(name) : scene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        // A button inside a closed panel fails here, so a test has to open the shop or the reward
        // card before pressing what is in it.
        ASSERT_TRUE(o->activeInHierarchy()) << name;
        // Calls the component directly; no pointer position or layout takes part.
        o->GetComponent<Button>()->Click();
    }
    Settings& store() { return engine->settings(); }

    // Points into the scene loaded by the constructor. A restart replaces that scene, so a test
    // that restarts must search again instead of using this.
    UIManager* ui = nullptr;
};

TEST_F(DeathScreenTest, EveryFieldOfTheShopIsReachedAndNamedForIt) {
    ASSERT_NE(ui, nullptr);
    const GameManager& gm = *scene().FindFirst<GameManager>();
    // Expected object name first, actual second. An unset reference reads "(none)" and shows up as
    // a mismatch instead of a crash. The two upgrade prices are found on their buttons, and newHS
    // and hsAnim both lead to an object named newHS.
    const std::pair<std::string, std::string> fields[] = {
        {"deadUI", NameOf(ui->deadUI)},
        {"weaponsPanel", NameOf(ui->weaponsPanel)},
        {"levelSlider", NameOf(ui->levelSlider)},
        {"deadUILS", NameOf(ui->deadUILS)},
        {"levelName", NameOf(ui->levelName)},
        {"coinText", NameOf(ui->coinText)},
        {"scoreText", NameOf(ui->scoreText)},
        {"highScoreText", NameOf(ui->highScoreText)},
        {"frButton", NameOf(ui->frUpgradeMoney)},
        {"damageButton", NameOf(ui->damageUpgradeMoney)},
        {"currDamageText", NameOf(ui->currDamageText)},
        {"currFRText", NameOf(ui->currFRText)},
        {"rewardMoneyText", NameOf(ui->rewardMoneyText)},
        {"rewardButton", NameOf(ui->rewardButton)},
        {"rewardPanel", NameOf(ui->rewardPanel)},
        {"collectButton", NameOf(ui->collectButton)},
        {"frAlert", NameOf(ui->frAlert)},
        {"damageAlert", NameOf(ui->damageAlert)},
        {"weapon", NameOf(ui->weapon)},
        {"newHS", NameOf(gm.newHS)},
        {"newHS", NameOf(gm.hsAnim)},
    };
    // EXPECT rather than ASSERT, so one run lists all the wrongly wired fields.
    for (const auto& [field, object] : fields) EXPECT_EQ(object, field);
    EXPECT_FALSE(ui->deadUI->activeSelf());
    EXPECT_FALSE(ui->weaponsPanel->activeSelf());
    EXPECT_FALSE(ui->rewardPanel->activeSelf());
    EXPECT_FALSE(ui->rewardButton->activeSelf());

    // Sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(ui->gunSelects.size(), guns::kGuns.size());
    for (std::size_t i = 0; i < guns::kGuns.size(); ++i) {
        EXPECT_EQ(ui->gunSelects[i]->gunMoney, guns::kGuns[i].price);
        // Only the first gun is owned on an empty store.
        EXPECT_EQ(ui->gunSelects[i]->isUnlocked, i == 0);
    }
    ASSERT_EQ(ui->themeSelects.size(), palette::kThemes.size());
    // Starts at 1 since each price is compared with the one before it. One index walks the theme
    // prices, the guns and the theme entries, so the other two must be at least as long as the
    // price list.
    for (std::size_t i = 1; i < shop::kThemePrices.size(); ++i) {
        EXPECT_GT(shop::kThemePrices[i], shop::kThemePrices[i - 1]);
        EXPECT_GT(guns::kGuns[i].price, guns::kGuns[i - 1].price);
        EXPECT_EQ(ui->themeSelects[i]->themeMoney, shop::kThemePrices[i]);
    }
    EXPECT_TRUE(ui->themeSelects[0]->isUnlocked);
}

TEST_F(DeathScreenTest, TheButtonsUpgradeBuySelectAndCollect) {
    // The coins carry through the whole test: 2000 less both upgrades is 1985, less the rifle's
    // 1500 is 485, and the reward is added to that.
    store().SetInt(keys::TotallCoins, 2000);
    ui->ShowDeadUI();
    Press("damageButton");
    EXPECT_EQ(store().GetInt(keys::GunDamage(0)), 1);
    Press("frButton");
    EXPECT_EQ(store().GetInt(keys::GunFR(0)), 1);
    EXPECT_EQ(ui->coinText->text, "1985");

    Press("shopButton");
    ASSERT_TRUE(ui->weaponsPanel->activeSelf());
    // The entry is passed to Press because the entries share child names; a search of the whole
    // scene would stop at the first match, which may belong to another gun.
    GameObject& rifle = ui->gunSelects[1]->gameObject();
    EXPECT_EQ(ui->gunSelects[1]->gunMoneytext->text, "1500");
    Press("buyPanel/buyButton", &rifle);
    EXPECT_EQ(store().GetInt(keys::GunUnlocked(1)), 1);
    EXPECT_FALSE(rifle.FindChild("buyPanel")->activeSelf());
    EXPECT_EQ(ui->coinText->text, "485");
    Press("selectButton", &rifle);
    EXPECT_EQ(store().GetInt(keys::GunNo), 1);
    EXPECT_EQ(ui->gunSelects[1]->selectText->text, "Selected");
    // The damage upgrade bought above is stored for gun 0, so gun 1 must still show its plain
    // table damage.
    EXPECT_EQ(ui->currDamageText->text, std::to_string(guns::kGuns[1].damage));
    Press("closeShopButton");
    EXPECT_FALSE(ui->weaponsPanel->activeSelf());

    ui->ShowRewardPanel();
    EXPECT_FALSE(ui->collectButton->interactable);
    // The collect button starts locked, so the test lets time pass before pressing it.
    RunFor(1.6);
    Press("collectButton");
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 485 + ui->rewardMoney);
    EXPECT_FALSE(ui->rewardPanel->activeSelf());
}

// A BUY the coins cannot pay is greyed (its price and the coin beside it too); one they can keeps its
// colours. A purchase needs strictly more coins than the price, and the look follows the coins as they
// change.
TEST_F(DeathScreenTest, EachBuyIsGreyedExactlyWhileTheCoinsCannotPayIt) {
    ui->ShowDeadUI();
    ui->weaponsPanel->SetActive(true);
    // Returns whether the button has its warm colour, after checking that price and coin agree
    // with it. It uses EXPECT because a fatal ASSERT cannot be used in a lambda that returns a
    // value.
    const auto look = [&](GameObject& entry) {
        const GameObject* buy = entry.FindChild("buyPanel/buyButton");
        const GameObject* price = entry.FindChild("buyPanel/moneyText");
        const GameObject* coin = entry.FindChild("buyPanel/coinIcon");
        EXPECT_NE(buy, nullptr);
        EXPECT_NE(price, nullptr);
        EXPECT_NE(coin, nullptr);
        const bool orange = buy->GetComponent<Image>()->color == palette::kButtonWarm;
        const bool gold = price->GetComponent<Label>()->color == death_style::kCoinInk;
        EXPECT_EQ(orange, gold);
        EXPECT_EQ(coin->GetComponent<Image>()->color == palette::kGold, orange);
        return orange;
    };
    struct Case {
        int coins;
        std::size_t entry;
        bool gun;
        bool affordable;
    };
    const int rifle = guns::kGuns[1].price;
    const int theme = shop::kThemePrices[1];
    // The rows sit on both sides of the strict limit: with the rifle at 1500, 1499 and 1500 are
    // refused and 1501 buys. Entry 5 is tried with too few coins and with plenty.
    const Case cases[] = {
        {rifle - 1, 1, true, false}, {rifle, 1, true, false},   {rifle + 1, 1, true, true},
        {rifle + 1, 5, true, false}, {0, 5, true, false},       {theme, 1, false, false},
        {theme + 1, 1, false, true}, {1000000, 5, false, true}, {1000000, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + (c.gun ? " gun " : " theme ") + std::to_string(c.entry));
        store().SetInt(keys::TotallCoins, c.coins);
        // The shop is already open when the coins change, so this frame is what lets the colours
        // catch up.
        Frames(1);
        GameObject& entry =
            c.gun ? ui->gunSelects[c.entry]->gameObject() : ui->themeSelects[c.entry]->gameObject();
        EXPECT_EQ(look(entry), c.affordable);
        // Greyed or not, the button still answers: a press without the coins is refused and buys nothing.
        entry.FindChild("buyPanel/buyButton")->GetComponent<Button>()->Click();
        // The result is read from the store, not from the entry, so it shows whether the purchase
        // was really recorded.
        const int owned = store().GetInt(c.gun ? keys::GunUnlocked(static_cast<int>(c.entry))
                                               : keys::ThemeUnlocked(static_cast<int>(c.entry)));
        EXPECT_EQ(owned == 1, c.affordable);
        // Clears the unlock key and shows the buy panel again, so a row added later for the same
        // entry finds both as they were.
        if (owned == 1) {
            store().SetInt(c.gun ? keys::GunUnlocked(static_cast<int>(c.entry))
                                 : keys::ThemeUnlocked(static_cast<int>(c.entry)),
                           0);
            entry.FindChild("buyPanel")->SetActive(true);
        }
    }
}

// Every entry shows a drawn preview of what it sells, and each theme goes by the one name the arena's sign
// uses (the sign writes it in capitals).
TEST_F(DeathScreenTest, EntriesShowAPreviewAndThemesTheirOneName) {
    ui->ShowDeadUI();
    ui->weaponsPanel->SetActive(true);
    for (std::size_t i = 0; i < ui->gunSelects.size(); ++i) {
        GameObject& entry = ui->gunSelects[i]->gameObject();
        const GameObject* preview = entry.FindChild("gunPreview");
        ASSERT_NE(preview, nullptr);
        // Only the presence of the two parts is checked, not their shape or colour.
        EXPECT_NE(preview->FindChild("barrel"), nullptr);
        EXPECT_NE(preview->FindChild("receiver"), nullptr);
        EXPECT_EQ(entry.FindChild("entryName")->GetComponent<Label>()->text, guns::kGuns[i].name);
    }
    for (std::size_t i = 0; i < ui->themeSelects.size(); ++i) {
        GameObject& entry = ui->themeSelects[i]->gameObject();
        const GameObject* preview = entry.FindChild("themePreview");
        ASSERT_NE(preview, nullptr);
        // Comparing with the theme at the same index also catches entries built in the wrong
        // order.
        EXPECT_EQ(preview->FindChild("ground")->GetComponent<Image>()->color, palette::kThemes[i].ground);
        EXPECT_EQ(entry.FindChild("entryName")->GetComponent<Label>()->text,
                  std::string(themes::Table()[i].name));
    }
}

TEST_F(DeathScreenTest, RestartBeginsTheSceneAgain) {
    ui->ShowDeadUI();
    // Taken before the press, since a Ref can tell that its object is gone while the raw ui
    // pointer cannot.
    const Ref<UIManager> old = ui->Self<UIManager>();
    Press("restartButton");
    // The new scene is looked for only after a frame has run.
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(engine->scenes().activeName(), "FPS");
    EXPECT_NE(scene().FindFirst<UIManager>(), nullptr);
}

TEST_F(DeathScreenTest, EverythingOfTheScreenAndTheShopLiesOnTheScreen) {
    ui->ShowDeadUI();
    ui->weaponsPanel->SetActive(true);
    // Shop and reward card are opened together so that a single layout covers both.
    ui->rewardPanel->SetActive(true);
    const glm::vec2 screen{1280.0f, 720.0f};
    UiSystem& system = engine->presentation().ui();
    system.Layout(screen);
    int checked = 0;
    for (const UiSystem::Node& n : system.nodes()) {
        if (n.object->name == "alertPlus" || n.object->name == "damageAlert" || n.object->name == "frAlert")
            continue;  // the markers hang over their button's corner, still inside the card
        // Half a pixel of slack on each side absorbs rounding in the layout.
        EXPECT_GE(n.rect.min.x, -0.5f) << n.object->name;
        EXPECT_GE(n.rect.min.y, -0.5f) << n.object->name;
        EXPECT_LE(n.rect.max.x, screen.x + 0.5f) << n.object->name;
        EXPECT_LE(n.rect.max.y, screen.y + 0.5f) << n.object->name;
        ++checked;
    }
    // Keeps the test from passing on an empty or mostly hidden screen, where the loop would check
    // little or nothing.
    EXPECT_GT(checked, 100);
}

// The reward card's coin and amount read as one centred group, whatever the amount's width, on the desktop
// and on both phone shapes.
TEST_F(DeathScreenTest, TheRewardsCoinAndAmountStandCentredOnTheCard) {
    const glm::vec2 screens[] = {{1280, 720}, {390, 844}, {844, 390}, {2532, 1170}};
    // Texts of different widths, including the dots, so a coin at a fixed place would be off
    // centre for some of them.
    const char* amounts[] = {"...", "500", "837", "3189", "4999"};
    ui->ShowDeadUI();
    ui->rewardPanel->SetActive(true);
    GameObject* card = scene().Find("rewardCard");
    ASSERT_NE(card, nullptr);
    GameObject* coin = card->FindChild("coinIcon");
    ASSERT_NE(coin, nullptr);
    for (const glm::vec2 screen : screens) {
        // The backend is resized before the frame, and Layout below gets the same size, so both
        // work in the same pixels.
        static_cast<NullRenderBackend&>(engine->renderer()).SetScreenSize(screen);
        for (const char* amount : amounts) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " " + amount);
            ui->rewardMoneyText->text = amount;
            Frames(1);
            UiSystem& system = engine->presentation().ui();
            system.Layout(screen);
            std::vector<UiDraw> draws;
            // The amount's real extent is taken from the draw list, because the group's right edge
            // depends on the width of the drawn text.
            system.Draw(engine->renderer(), draws);
            const UiDraw* text = nullptr;
            // Matches by content and skips draws at half opacity or less. If several match, the
            // last one drawn is used.
            for (const UiDraw& d : draws)
                if (d.kind == UiDraw::Kind::Text && d.text == amount && d.color.a > 0.5f) text = &d;
            ASSERT_NE(text, nullptr);
            const Rect cardBox = card->GetComponent<ScreenRect>()->ScreenRectPixels();
            const Rect coinBox = coin->GetComponent<ScreenRect>()->ScreenRectPixels();
            // Midpoint from the coin's left edge to the text's right edge: 560 and 720 give 640.
            // The tolerance is one hundredth of the card's width, so 4 pixels on a card of 400.
            const float group = 0.5f * (coinBox.min.x + text->max.x);
            EXPECT_NEAR(group, cardBox.center().x, 0.01f * cardBox.size().x);
            EXPECT_LT(coinBox.max.x, text->min.x) << "the coin is clear of the amount";
            // Being centred does not rule out a group wider than the card, so both outer edges are
            // checked as well.
            EXPECT_GT(coinBox.min.x, cardBox.min.x);
            EXPECT_LT(text->max.x, cardBox.max.x);
        }
    }
}

}  // namespace
}  // namespace gf::test
