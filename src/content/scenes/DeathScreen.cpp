// DeathScreen: a results card on the left, the upgrades card on the right, the coin count in the corner,
// the shop and the reward panel over them — bright cards on the dimmed level.
#include "content/scenes/DeathScreen.h"

#include <functional>
#include <string>

#include "content/kit/Animations.h"
#include "content/kit/DeathScreenStyle.h"
#include "content/scenes/FpsHud.h"
#include "content/scenes/ShopLists.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "frontend/LevelLoader.h"
#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "views/IconBeside.h"
#include "views/SelectedGunName.h"
#include "views/UiAnimView.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

using namespace death_style;
using layout::kBigFont;
using layout::kMidFont;
using layout::kSmallFont;

// Builds the screen shown after a game over and connects it both ways with the UI manager.
// BuildDeathScreen makes a dimmed full-screen root and lets one helper after another add the
// results, upgrades, shop and coin count, with the reward panel as a separate root. Each helper
// stores references to its labels, buttons and panels in the UIManager, which can then update
// them, while presses come back through lambdas that call it. These lambdas hold Ref handles and
// test them before use. Both roots are hidden once they are filled.
constexpr glm::vec4 kRewardButton{1.0f, 0.70f, 0.10f, 1.0f};
// Draw order inside the death screen: the cards, then the shop over them, then the coin count over all.
constexpr int kShopOrder = 5;
// The two cards use order 1, the shop 5 and the coins 8, so the balance stays readable above an
// open shop. A new layer has to fit between these numbers.
constexpr int kCoinOrder = 8;
// The reward panel is its own root, so it shows wherever the finished video meets it.
constexpr int kRewardOrder = hud_order::kDeath + 6;

// Fills the left card from the top down and fixes the buttons to its bottom edge. Offsets below
// the top are negative: the level name starts at 22 and is 46 high, so it ends at 68, and the bar
// follows at 80.
void BuildResults(Scene& scene, Transform* root, UIManager& uim, GameManager& gm, LevelLoader& loader) {
    GameObject& card = ui::Box(scene, "resultCard", root, ui::kLeft, {70.0f, -40.0f}, {460.0f, 540.0f}, 1);
    // A second anchor for upright screens, where two cards side by side would not fit: this card
    // then hangs from the top and the upgrades card stands on the bottom.
    ui::InPortrait(card, ui::kTop, {0.0f, -176.0f});
    ui::InsideSafeArea(card);
    ui::Paint(card, kCard, kCardRounding);
    Transform* c = &card.transform();
    uim.levelName = Ink(scene, "levelName", c, ui::kTop, {0.0f, -22.0f}, {420.0f, 46.0f}, "Level 1", kMidFont)
                        .Self<Label>();
    uim.deadUILS = ui::MakeSlider(scene, "deadUILS", c, ui::kTop, {0.0f, -80.0f}, {360.0f, 22.0f}, 0.0f, 5.0f,
                                  false, palette::kProgressFill)
                       .Self<Slider>();
    uim.scoreText =
        Ink(scene, "scoreText", c, ui::kTop, {0.0f, -114.0f}, {420.0f, 64.0f}, "SCORE 0", kBigFont)
            .Self<Label>();
    Ink(scene, "bestCaption", c, ui::kTop, {0.0f, -184.0f}, {300.0f, 30.0f}, "BEST", kSmallFont, kInkSoft);
    uim.highScoreText =
        Ink(scene, "highScoreText", c, ui::kTop, {0.0f, -212.0f}, {400.0f, 56.0f}, "0", kBigFont, kCoinInk)
            .Self<Label>();

    // Written at the game over, shown with the screen a second later; kept clear of the restart button.
    Label& newBest =
        Ink(scene, "newHS", c, ui::kTop, {0.0f, -270.0f}, {400.0f, 44.0f}, "", kMidFont, palette::kWarning);
    // Controller and UiAnimView are put on the label's own object, so the animation acts on this
    // text alone. The game manager gets both the label and the controller, because it writes the
    // text and starts the animation.
    auto& hsAnim = newBest.gameObject().AddComponent<AnimationController>();
    hsAnim.def = anims::NewHighScore();
    newBest.gameObject().AddComponent<UiAnimView>();
    gm.newHS = newBest.Self<Label>();
    gm.hsAnim = hsAnim.Self<AnimationController>();

    // The button callbacks outlive this function, so they copy these handles instead of capturing
    // the parameters by reference. A handle whose object has gone tests false and the press does
    // nothing.
    const Ref<UIManager> u = uim.Self<UIManager>();
    const Ref<LevelLoader> l = loader.Self<LevelLoader>();
    // The click comes before the restart, as the restart may tear down the objects that the click
    // needs.
    ui::MakeButton(scene, "restartButton", c, ui::kBottom, {0.0f, 118.0f}, layout::kWideButton, "PLAY AGAIN",
                   kMidFont, palette::kButtonPlay, [u] {
                       if (!u) return;
                       u->Click();
                       u->RestartScene();
                   });
    // The two handles are tested separately, so the menu still loads if only the UI manager is
    // gone. The button is 64 high and starts 30 above the card's edge, ending at 94, which leaves
    // 24 to the restart button at 118.
    ui::MakeButton(scene, "menuButton", c, ui::kBottom, {0.0f, 30.0f}, {220.0f, 64.0f}, "MENU", kSmallFont,
                   palette::kButton, [u, l] {
                       if (u) u->Click();
                       if (l) l->LoadLevel("Menu");
                   });
}

/// One upgrade: caption, current value, and a price button with its affordability marker.
struct UpgradeRow {
    // Plain pointers into objects the scene owns, used only to pass the parts from BuildUpgradeRow
    // to BuildUpgrades, which turns them into lasting references at once.
    Label* value = nullptr;
    Label* price = nullptr;
    GameObject* alert = nullptr;
};

/// Object names of one upgrade row: the fields they fill.
struct RowNames {
    // Filled by position in BuildUpgrades, so the order of these members matters: swapping two
    // would compile and silently exchange object names.
    const char* row;
    const char* value;
    const char* button;
    const char* alert;
};

// Builds one row and returns the parts that change at run time. It knows nothing of which upgrade
// it shows: the caller supplies the names, caption and purchase action, and connects the result to
// the right UIManager fields.
UpgradeRow BuildUpgradeRow(Scene& scene, Transform* card, const RowNames& names, float top,
                           const char* caption, std::function<void()> onBuy) {
    UpgradeRow out;
    GameObject& row = ui::Box(scene, names.row, card, ui::kTop, {0.0f, top}, {590.0f, 112.0f});
    ui::Paint(row, kRow, 20.0f);
    Transform* r = &row.transform();
    Ink(scene, "upgradeCaption", r, ui::kLeft, {24.0f, 24.0f}, {260.0f, 34.0f}, caption, kSmallFont, kInkSoft,
        TextAlign::Left);
    out.value = &Ink(scene, names.value, r, ui::kLeft, {24.0f, -16.0f}, {200.0f, 56.0f}, "0", kBigFont, kInk,
                     TextAlign::Left);
    // The button's caption is the price.
    Button& buy = ui::MakeButton(scene, names.button, r, ui::kRight, {-20.0f, 0.0f}, {250.0f, 76.0f}, "0",
                                 kMidFont, palette::kButtonWarm, std::move(onBuy));
    CoinIcon(scene, &buy.gameObject().transform(), ui::kLeft, {16.0f, 0.0f}, 36.0f);
    // Reads the Label from the button's own object, so writing a new price changes the caption
    // itself and no second text is needed.
    out.price = buy.gameObject().GetComponent<Label>();
    out.alert = &AlertMarker(scene, names.alert, &buy.gameObject().transform());
    return out;
}

// Stacks two upgrade rows under the gun's name. Rows are 112 high: the first spans 104 to 216
// below the top, the second 230 to 342, and the hint starts at 356, which keeps a gap of 14
// throughout. Another row would need a taller card.
void BuildUpgrades(Scene& scene, Transform* root, UIManager& uim) {
    GameObject& card = ui::Box(scene, "upgradeCard", root, ui::kRight, {-70.0f, -40.0f}, {640.0f, 540.0f}, 1);
    ui::InPortrait(card, ui::kBottom, {0.0f, 20.0f});
    ui::InsideSafeArea(card);
    ui::Paint(card, kCard, kCardRounding);
    Transform* c = &card.transform();
    Ink(scene, "upgradesTitle", c, ui::kTop, {0.0f, -22.0f}, {600.0f, 44.0f}, "UPGRADES", kMidFont);
    Label& gunName =
        Ink(scene, "selectedGunName", c, ui::kTop, {0.0f, -64.0f}, {600.0f, 30.0f}, "", kSmallFont, kCoinInk);
    // The label starts empty and gets its text from this component, not from the UIManager.
    gunName.gameObject().AddComponent<SelectedGunName>();

    const Ref<UIManager> u = uim.Self<UIManager>();
    const UpgradeRow damage = BuildUpgradeRow(
        scene, c, {"damageRow", "currDamageText", "damageButton", "damageAlert"}, -104.0f, "DAMAGE", [u] {
            if (u) u->IncreaseDamage();
        });
    // Damage and fire rate have parallel sets of fields of the same types, so a mix-up here would
    // compile and show one upgrade's value or price in the other's row.
    uim.currDamageText = damage.value->Self<Label>();
    uim.damageUpgradeMoney = damage.price->Self<Label>();
    uim.damageAlert = damage.alert->Self();
    const UpgradeRow fr =
        BuildUpgradeRow(scene, c, {"frRow", "currFRText", "frButton", "frAlert"}, -230.0f, "FIRE RATE", [u] {
            if (u) u->IncreaseFR();
        });
    uim.currFRText = fr.value->Self<Label>();
    uim.frUpgradeMoney = fr.price->Self<Label>();
    uim.frAlert = fr.alert->Self();

    Ink(scene, "upgradesHint", c, ui::kTop, {0.0f, -356.0f}, {600.0f, 28.0f},
        "Upgrades and a new gun take effect from the next level", 18.0f, kInkSoft);
    // The two bottom buttons are 280 wide and centred at -150 and 150, so they leave 20 free
    // between them. The panel is looked up when the button is pressed, not now, because the shop
    // is built only after this card.
    ui::MakeButton(scene, "shopButton", c, ui::kBottom, {-150.0f, 40.0f}, {280.0f, 78.0f}, "GUNS & THEMES",
                   kSmallFont, palette::kButton, [u] {
                       if (!u) return;
                       u->Click();
                       if (u->weaponsPanel) u->weaponsPanel->SetActive(true);
                   });
    Button& reward = ui::MakeButton(scene, "rewardButton", c, ui::kBottom, {150.0f, 40.0f}, {280.0f, 78.0f},
                                    "FREE COINS", kSmallFont, kRewardButton, [u] {
                                        if (!u) return;
                                        u->Click();
                                        u->ShowRewardVideo();
                                    });
    CoinIcon(scene, &reward.gameObject().transform(), ui::kLeft, {16.0f, 0.0f}, 40.0f);
    // Shown by the death screen when a rewarded video is ready.
    reward.gameObject().SetActive(false);
    // The reference is kept although the button is hidden, since the UIManager needs it to show
    // the button again.
    uim.rewardButton = reward.gameObject().Self();
}

// Icon and number are fixed to opposite ends of the pill. The number is right-aligned, so a longer
// amount grows towards the coin and its last digit stays in place.
void BuildCoins(Scene& scene, Transform* root, UIManager& uim) {
    GameObject& pill =
        ui::Box(scene, "coinPanel", root, ui::kTopRight, {-24.0f, -20.0f}, kCoinPill, kCoinOrder);
    ui::InPortrait(pill, ui::kTop, {0.0f, -kPortraitCoinTop});
    ui::InsideSafeArea(pill);
    ui::Paint(pill, kCard, 32.0f);
    CoinIcon(scene, &pill.transform(), ui::kLeft, {14.0f, 0.0f}, 40.0f);
    uim.coinText = Ink(scene, "coinText", &pill.transform(), ui::kRight, {-20.0f, 0.0f}, {160.0f, 50.0f}, "0",
                       kMidFont, kCoinInk, TextAlign::Right)
                       .Self<Label>();
}

// Builds the panel for the coins earned by a video. It has no parent, so hiding the death screen
// does not hide it, and its own dim blocker covers what lies behind.
void BuildRewardPanel(Scene& scene, UIManager& uim) {
    GameObject& root = ui::FullScreen(scene, "rewardPanel", nullptr, kRewardOrder);
    ui::Blocker(root, palette::kDim);
    GameObject& card =
        ui::Box(scene, "rewardCard", &root.transform(), ui::kCentre, {0.0f, 0.0f}, {520.0f, 380.0f});
    ui::Paint(card, kCard, kCardRounding);
    Transform* c = &card.transform();
    Ink(scene, "rewardTitle", c, ui::kTop, {0.0f, -26.0f}, {480.0f, 60.0f}, "FREE COINS!", kBigFont,
        kCoinInk);
    // The coin is 80 wide and centred at -110, so it ends at -70, exactly where the text box of
    // 240 centred at 50 begins.
    GameObject& coin = CoinIcon(scene, c, ui::kCentre, {-110.0f, 20.0f}, 80.0f);
    uim.rewardMoneyText = Ink(scene, "rewardMoneyText", c, ui::kCentre, {50.0f, 20.0f}, {240.0f, 80.0f},
                              "...", kBigFont * 1.3f, kInk, TextAlign::Left)
                              .Self<Label>();
    // Links coin and amount around a common centre, as the width of the text changes once "..."
    // gives way to the real number.
    auto& amount = card.AddComponent<IconBeside>();
    amount.icon = coin.GetComponent<ScreenRect>()->Self<ScreenRect>();
    amount.label = uim.rewardMoneyText;
    amount.centre = {0.0f, 20.0f};
    Ink(scene, "rewardHint", c, ui::kCentre, {0.0f, -52.0f}, {460.0f, 30.0f}, "Thanks for watching!", 20.0f,
        kInkSoft);
    const Ref<UIManager> u = uim.Self<UIManager>();
    Button& collect = ui::MakeButton(scene, "collectButton", c, ui::kBottom, {0.0f, 32.0f},
                                     layout::kWideButton, "COLLECT", kMidFont, palette::kButtonPlay, [u] {
                                         if (u) u->CollectRewardOnce();
                                     });
    // The panel opens with the button locked; the UIManager gets a reference to it below so that
    // it can be unlocked later. Together with CollectRewardOnce this keeps early presses from
    // doing anything.
    collect.interactable = false;
    root.SetActive(false);
    uim.rewardPanel = root.Self();
    uim.collectButton = collect.Self<Button>();
}

}  // namespace

// The helpers run while the root is still active, and it is hidden only when complete. The reward
// panel hides itself, because it is not a child of this root.
void BuildDeathScreen(Scene& scene, UIManager& uim, GameManager& gm, Weapon& weapon, LevelLoader& loader) {
    GameObject& root = ui::FullScreen(scene, "deadUI", nullptr, hud_order::kDeath);
    ui::Blocker(root, palette::kDim);
    Transform* r = &root.transform();
    Label& title =
        ui::TextBox(scene, "gameOverTitle", r, ui::kTop, {0.0f, -14.0f}, {700.0f, 80.0f}, "GAME OVER",
                    layout::kTitleFont * 0.7f, palette::kWarning, TextAlign::Center, true);
    // The title is kept clear of screen cut-outs by itself, as are the cards and the coin pill;
    // the root is not, so the dimming still reaches the edges.
    ui::InsideSafeArea(title.gameObject());
    BuildResults(scene, r, uim, gm, loader);
    BuildUpgrades(scene, r, uim);
    BuildShopPanel(scene, r, kShopOrder, uim);
    BuildCoins(scene, r, uim);
    BuildRewardPanel(scene, uim);
    root.SetActive(false);

    uim.deadUI = root.Self();
    uim.weapon = weapon.Self<Weapon>();
    // Takes the reference as it is at this moment, so a bar assigned to the game manager later
    // would not reach the UIManager.
    uim.levelSlider = gm.levelSlider;
}

}  // namespace gf
