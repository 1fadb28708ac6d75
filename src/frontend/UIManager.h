// UIManager: the death screen of a lost level and its shop — level, score and high score, the coin count,
// the damage and fire-rate upgrades of the selected gun, the gun and theme lists, and the coin reward of a
// rewarded video.
#pragma once

#include <vector>

#include "core/RewardScreen.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace gf {

class Button;
class GunSelect;
class Label;
class Slider;
class ThemeSelect;
class Weapon;

class UIManager : public RewardScreen {
public:
    // Scene references, set per object.
    /// The level's heads-up display; hidden by the death screen and at level complete.
    Ref<GameObject> mainUI;
    /// The death screen panel.
    Ref<GameObject> deadUI;
    /// The panel with the gun and theme lists.
    Ref<GameObject> weaponsPanel;
    /// The level's weapon: its damages and fireRates are the guns' base values, and its gun list bounds the
    /// stored gun number.
    Ref<Weapon> weapon;
    /// The heads-up display's level-progress bar, and the death screen's copy of it.
    Ref<Slider> levelSlider;
    Ref<Slider> deadUILS;
    Ref<Label> levelName, coinText, scoreText, highScoreText;
    /// Prices of the next fire-rate and damage upgrade.
    Ref<Label> frUpgradeMoney, damageUpgradeMoney;
    /// Current damage and fire rate of the selected gun.
    Ref<Label> currDamageText, currFRText;
    /// The coin amount the reward panel offers.
    Ref<Label> rewardMoneyText;
    /// Offers the rewarded video; shown when "rewardedVideo" is ready as the death screen opens.
    Ref<GameObject> rewardButton;
    Ref<GameObject> rewardPanel;
    /// The reward panel's collect button: usable only once the amount has been drawn.
    Ref<Button> collectButton;
    std::vector<Ref<GunSelect>> gunSelects;
    std::vector<Ref<ThemeSelect>> themeSelects;
    /// Markers beside an upgrade the player can afford.
    Ref<GameObject> frAlert, damageAlert;

    // State of the display.
    /// The coin count as last shown (divided by 1000 when shown in thousands).
    float coins = 0.0f;
    /// Prices of the selected gun's next damage and fire-rate upgrade.
    int damageMoney = 0;
    int frMoney = 0;
    /// The selected gun, whose upgrades are shown.
    int gunNo = 0;
    /// Its current damage (base + level) and fire rate (base + level).
    int damage = 0;
    float fr = 0.0f;
    /// The high score as shown (divided by 1000 when shown in thousands).
    float hs = 0.0f;
    /// The coins read at the last coin refresh: every price test and marker uses this.
    int defaultCoins = 0;
    /// The coins the current reward offers; 0 until the first is drawn.
    int rewardMoney = 0;

    /// Hides the heads-up display and the shop lists, shows the death screen with level, score, high score,
    /// the selected gun's upgrades and the reward button when a rewarded video is ready.
    void ShowDeadUI();
    /// Reads the stored coins and shows them (in thousands with two decimals above 10000).
    void SetCoin();
    /// Loads the active scene again, at once: a new attempt.
    void RestartScene();
    /// Buys a damage level for the selected gun if the coins reach its price; "Error" otherwise.
    void IncreaseDamage();
    /// Buys a fire-rate level (at most 10) for the selected gun; "Error" when maxed or too dear.
    void IncreaseFR();
    /// Makes the entry the only selected gun (or theme) and shows the upgrades of the selected gun.
    void SelectGun(GunSelect& entry);
    void SelectTheme(ThemeSelect& entry);
    /// Plays "Click" (whatever the state of the level).
    void Click();
    /// Asks for the coin-reward video ("RV" = 1).
    void ShowRewardVideo();
    /// Opens the reward panel; the amount is drawn 1.5 s of real time later. Called by the advertising front
    /// when a coin-reward video has finished.
    void ShowRewardPanel() override;
    /// Adds the current reward to the stored coins.
    void CollectReward();
    /// The collect button: CollectReward once for the amount drawn, then closes the panel. Nothing before
    /// the amount is drawn or after it was collected.
    void CollectRewardOnce();
    /// The amount of the open reward panel has been drawn and not yet collected.
    bool rewardReady() const { return rewardReady_; }

private:
    void SetUpgradeVar();
    void SEtDamageMoney();
    void SetFRMoney();
    Sequence SRP();
    /// The stored gun number, or 0 (with a warning) when it is outside the gun list.
    int SelectedGun();
    int BaseDamage() const;
    int BaseFireRate() const;

    bool rewardReady_ = false;
};

}  // namespace gf
