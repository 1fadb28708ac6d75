// UIManager: the death screen, the upgrade shop of the selected gun and the coin reward panel.
#include "frontend/UIManager.h"

#include <cstdint>

#include "content/sound/SoundNames.h"
#include "core/SettingKeys.h"
#include "frontend/GunSelect.h"
#include "frontend/ThemeSelect.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Lookup.h"
#include "platform/Random.h"
#include "platform/RefOps.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

// Damage prices run 5, 6, 7, 8, 9, 10, 12, 14. A first price below 5 would never rise, since its
// integer fifth is 0.
constexpr int kFirstDamagePrice = 5;
constexpr int kFirstFRPrice = 10;
// Each damage level costs a fifth more than the last (integer fifth); each fire-rate level three times.
constexpr int kDamagePriceDivisor = 5;
// Fire-rate prices run 10, 30, 90, 270 and so on; the tenth and last level costs 196830.
constexpr int kFRPriceFactor = 3;
// The fire-rate level from which the price reads "MAX", and the level no purchase may pass.
constexpr int kLastFRLevelWithPrice = 9;
constexpr int kMaxFRLevel = 10;
// Prices from this many coins on show in thousands.
constexpr int kPriceThousands = 1000;
// Coins and high scores above this show in thousands.
constexpr int kPlainUpTo = 10000;
constexpr int kCoinDecimals = 2;
constexpr int kHighScoreDecimals = 3;
constexpr double kRewardDrawSeconds = 1.5;
constexpr int kRewardMin = 750;
// Exclusive end of the draw: the largest reward is 4999.
constexpr int kRewardEnd = 5000;

// 999 reads "999", 1000 reads "1.00K" and 1250 reads "1.25K".
std::string PriceText(int price) {
    if (price < kPriceThousands) return FormatInt(price);
    return FormatFixed(static_cast<float>(price) / 1000.0f, 2) + "K";
}

}  // namespace

void UIManager::ShowDeadUI() {
    const Settings& store = settings();
    SetShown(mainUI, false);
    SetShown(weaponsPanel, false);
    // Only the first rewarded placement is asked, though the video may come from any of the four.
    if (engine().ads().video().IsReady("rewardedVideo")) SetShown(rewardButton, true);

    // The stored level counts from 0, so 0 reads "Level 1". The sum is made in 64 bits, so adding
    // 1 cannot overflow the largest int.
    const std::string level = "Level " + FormatInt(std::int64_t{store.GetInt(keys::LevelNo)} + 1);
    SetText(levelName, level);
    SetText(scoreText, "SCORE " + FormatInt(store.GetInt(keys::LastScore)));

    const int high = store.GetInt(keys::HighScore);
    hs = static_cast<float>(high);
    // 12500 is kept as 12.5, while exactly 10000 stays 10000.
    if (high > kPlainUpTo) hs /= 1000.0f;
    SetText(highScoreText, FormatThousands(high, kHighScoreDecimals));

    // Also refreshes the coin display, through SetCoin.
    SetUpgradeVar();
    if (deadUILS && levelSlider) {
        deadUILS->SetMax(levelSlider->maxValue);
        deadUILS->SetValue(levelSlider->value());
    }
    SetShown(deadUI, true);
}

// Caches the stored balance in defaultCoins, which the price tests and markers use instead of the
// settings. Code here that changes the stored coins must call this afterwards, or purchases are
// judged against the old balance.
void UIManager::SetCoin() {
    defaultCoins = settings().GetInt(keys::TotallCoins);
    coins = static_cast<float>(defaultCoins);
    if (defaultCoins > kPlainUpTo) coins /= 1000.0f;
    SetText(coinText, FormatThousands(defaultCoins, kCoinDecimals));
}

int UIManager::SelectedGun() {
    const int stored = settings().GetInt(keys::GunNo);
    // Without a weapon there is no list to check against; gun 0 always stands (its base values read 0).
    const bool inList =
        stored == 0 || (stored > 0 && (!weapon || static_cast<std::size_t>(stored) < weapon->damages.size()));
    if (inList) return stored;
    log().Warning("Stored gun " + FormatInt(stored) + " is not in the gun list; showing gun 0");
    return 0;
}

// Gives 0 without a weapon or when the gun has no entry, so the displayed damage is then the
// bought levels alone.
int UIManager::BaseDamage() const {
    const int* damage = weapon ? At(weapon->damages, gunNo) : nullptr;
    return damage ? *damage : 0;
}

int UIManager::BaseFireRate() const {
    const int* rate = weapon ? At(weapon->fireRates, gunNo) : nullptr;
    return rate ? *rate : 0;
}

// Reloads everything shown for the selected gun. The coins come first because the markers compare
// prices with defaultCoins, and gunNo comes before the settings reads because their keys are built
// from it.
void UIManager::SetUpgradeVar() {
    Settings& store = settings();
    SetCoin();
    damageMoney = kFirstDamagePrice;
    frMoney = kFirstFRPrice;
    gunNo = SelectedGun();
    // A gun with base damage 10 and 3 bought levels shows 13. Only the levels are stored; the base
    // comes from the weapon each time.
    damage = SatAdd(BaseDamage(), store.GetInt(keys::GunDamage(gunNo)));
    fr = static_cast<float>(SatAdd(BaseFireRate(), store.GetInt(keys::GunFR(gunNo))));

    // A flag of 0 means this gun has no stored price yet. The first price is written once and the
    // flag set, so later calls keep the price that purchases have raised.
    if (store.GetInt(keys::DamageNS(gunNo)) == 0) {
        log().Info("Reseted");
        store.SetInt(keys::DamageMoney(gunNo), kFirstDamagePrice);
        store.SetInt(keys::DamageNS(gunNo), 1);
    }
    if (store.GetInt(keys::FRNS(gunNo)) == 0) {
        store.SetInt(keys::FRMoney(gunNo), kFirstFRPrice);
        store.SetInt(keys::FRNS(gunNo), 1);
    }
    frMoney = store.GetInt(keys::FRMoney(gunNo));
    damageMoney = store.GetInt(keys::DamageMoney(gunNo));

    SEtDamageMoney();
    SetText(currDamageText, FormatInt(damage));
    SetFRMoney();
    SetText(currFRText, FormatFixed(fr, 0));
}

void UIManager::SEtDamageMoney() {
    SetText(damageUpgradeMoney, PriceText(damageMoney));
    SetShown(damageAlert, damageMoney < defaultCoins);
}

void UIManager::SetFRMoney() {
    // Tests the stored level, not fr, because fr also contains the gun's base rate. Level 9 still
    // shows the price of the tenth level; level 10 reads "MAX".
    if (settings().GetInt(keys::GunFR(gunNo)) > kLastFRLevelWithPrice) {
        SetText(frUpgradeMoney, "MAX");
        SetShown(frAlert, false);
        return;
    }
    SetText(frUpgradeMoney, PriceText(frMoney));
    SetShown(frAlert, frMoney < defaultCoins);
}

// The cached coins and price decide whether the purchase goes through; the amounts then charged
// are read from the settings. With 20 coins and a price of 10, 10 coins remain, the level rises by
// 1 and the next price is 12.
void UIManager::IncreaseDamage() {
    Settings& store = settings();
    log().Info("damage");
    if (defaultCoins < damageMoney) {
        sound::PlayUninterupted(sounds::Error);
        return;
    }
    sound::PlayUninterupted(sounds::Upgrade);
    damageMoney = store.GetInt(keys::DamageMoney(gunNo));
    store.SetInt(keys::TotallCoins, SatSub(store.GetInt(keys::TotallCoins), damageMoney));
    // Must precede SEtDamageMoney below, whose marker compares the new price with the refreshed
    // balance.
    SetCoin();
    const int level = SatAdd(store.GetInt(keys::GunDamage(gunNo)), 1);
    store.SetInt(keys::GunDamage(gunNo), level);
    store.SetInt(keys::DamageMoney(gunNo), SatAdd(damageMoney, damageMoney / kDamagePriceDivisor));
    damageMoney = store.GetInt(keys::DamageMoney(gunNo));
    damage = SatAdd(BaseDamage(), level);
    SEtDamageMoney();
    SetText(currDamageText, FormatInt(damage));
}

void UIManager::IncreaseFR() {
    Settings& store = settings();
    log().Info("fr");
    // The level limit is checked as well as the price, so a maxed gun is refused however many
    // coins there are. Coins equal to the price are enough.
    if (store.GetInt(keys::GunFR(gunNo)) >= kMaxFRLevel || defaultCoins < frMoney) {
        sound::PlayUninterupted(sounds::Error);
        return;
    }
    sound::PlayUninterupted(sounds::Upgrade);
    frMoney = store.GetInt(keys::FRMoney(gunNo));
    store.SetInt(keys::TotallCoins, SatSub(store.GetInt(keys::TotallCoins), frMoney));
    SetCoin();
    const int level = SatAdd(store.GetInt(keys::GunFR(gunNo)), 1);
    store.SetInt(keys::GunFR(gunNo), level);
    // Saturating, so a very large stored price stops at the int limit instead of wrapping to a
    // negative one.
    store.SetInt(keys::FRMoney(gunNo), SatMul(frMoney, kFRPriceFactor));
    frMoney = store.GetInt(keys::FRMoney(gunNo));
    fr = static_cast<float>(SatAdd(BaseFireRate(), level));
    SetFRMoney();
    SetText(currFRText, FormatFixed(fr, 0));
}

// All listed entries are cleared before the chosen one is marked; the other way round, the loop
// would clear the new choice as well. SetUpgradeVar comes last, as it reads the gun number from
// the settings again.
void UIManager::SelectGun(GunSelect& entry) {
    for (const Ref<GunSelect>& g : gunSelects)
        if (g) g->UnSelected();
    entry.Selected();
    SetUpgradeVar();
}

void UIManager::SelectTheme(ThemeSelect& entry) {
    for (const Ref<ThemeSelect>& t : themeSelects)
        if (t) t->UnSelected();
    entry.Selected();
    SetUpgradeVar();
}

void UIManager::RestartScene() {
    Scenes& scenes = engine().scenes();
    if (!scenes.Load(scenes.activeIndex())) log().Warning("Restart: no active scene to load again");
}

void UIManager::Click() {
    sound::PlayUninterupted(sounds::Click);
}

void UIManager::ShowRewardVideo() {
    // Stored before the video is requested, so the code is already in place when the video
    // finishes.
    settings().SetInt(keys::RV, 1);
    if (AdManager* ads = AdManager::instance.get()) ads->ShowRewardedVideo();
}

void UIManager::ShowRewardPanel() {
    Begin(SRP());
}

// Runs as a sequence: it opens the panel with collecting blocked, waits, then draws the amount and
// allows collecting. Until the draw, rewardMoney still holds the previous reward, so rewardReady_
// must be false during the wait or that old amount could be paid again.
Sequence UIManager::SRP() {
    rewardReady_ = false;
    if (collectButton) collectButton->interactable = false;
    SetShown(rewardPanel, true);
    sound::PlayUninterupted(sounds::Reward);
    // Real time, so the wait also ends while the game is paused.
    co_await WaitReal{kRewardDrawSeconds};
    rewardMoney = random().Int(kRewardMin, kRewardEnd);
    SetText(rewardMoneyText, FormatInt(rewardMoney));
    rewardReady_ = true;
    if (collectButton) collectButton->interactable = true;
}

// Has no guard of its own: each call pays rewardMoney again. CollectRewardOnce adds the check.
void UIManager::CollectReward() {
    Settings& store = settings();
    store.SetInt(keys::TotallCoins, SatAdd(store.GetInt(keys::TotallCoins), rewardMoney));
    sound::PlayUninterupted(sounds::PUCoin);
    SetCoin();
}

void UIManager::CollectRewardOnce() {
    if (!rewardReady_) return;
    // Cleared before paying, so a second press returns at the test above until another amount is
    // drawn.
    rewardReady_ = false;
    CollectReward();
    SetShown(rewardPanel, false);
    if (collectButton) collectButton->interactable = false;
    // The new balance may make an upgrade affordable.
    SEtDamageMoney();
    SetFRMoney();
}

}  // namespace gf
