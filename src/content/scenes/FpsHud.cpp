// FpsHud: rounded translucent panels at the screen's corners, big readable numbers, modal panels on top.
#include "content/scenes/FpsHud.h"

#include "content/kit/Animations.h"
#include "content/kit/UiKit.h"
#include "content/sound/SoundBank.h"
#include "content/templates/Effects.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "controls/TouchField.h"
#include "core/SettingKeys.h"
#include "frontend/LevelLoader.h"
#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/ParticleEffect.h"
#include "views/BalloonWarning.h"
#include "views/BombMarkers.h"
#include "views/FinishCardView.h"
#include "views/FloatLanes.h"
#include "views/PausePanelView.h"
#include "views/SeeThrough.h"
#include "views/SliderFromSetting.h"
#include "views/SliderValueLabel.h"
#include "views/TutorialHint.h"
#include "views/UiAnimView.h"

namespace gf {

namespace {

using namespace layout;
using ui::Anchor;

// Builds the game scene's overlay as trees of boxes, labels and buttons, and stores references to
// the parts the game manager drives in that manager's fields. BuildFpsHud makes the mainUI root
// and passes it to the crosshair, top bar, bottom bar, offers and bomb marker builders, while the
// finish and pause panels get roots of their own with a higher draw order. The top bar, bottom bar
// and offers fill FpsHud::covers, which BuildBombMarkers then copies, so it has to run after them.
// Panels and tags that are not shown from the start are built complete and then switched off.
AnimationController& Animate(GameObject& o, AnimatorDefRef def) {
    auto& anim = o.AddComponent<AnimationController>();
    anim.def = std::move(def);
    o.AddComponent<UiAnimView>();
    return anim;
}

/// A coin: a gold disc with a darker inner ring.
void CoinIcon(Scene& scene, Transform* parent, const Anchor& anchor, glm::vec2 at, float size) {
    GameObject& coin = ui::Box(scene, "coinIcon", parent, anchor, at, {size, size});
    ui::Paint(coin, palette::kGold, 0.0f, 1);
    // Sized from the coin so both scale together: a coin of 38 gets a ring of about 23.6, which
    // leaves a gold rim of about 7 all round.
    GameObject& ring = ui::Box(scene, "coinRing", &coin.transform(), ui::kCentre, {0.0f, 0.0f},
                               {size * 0.62f, size * 0.62f});
    ui::Paint(ring, {0.85f, 0.58f, 0.05f, 1.0f}, 0.0f, 2);
}

// Fills the manager's score, level and coin fields and starts the covers list. Each panel is
// placed for landscape first, then given its portrait placement through InPortrait; the pause
// button has one placement for both.
void BuildTopBar(Scene& scene, Transform* main, GameManager& gm, FpsHud& out) {
    // Landscape: one slim row, score left, level centre, coins and pause right. Portrait: score and coins
    // share the first row, the level panel spans the second.
    GameObject& scorePanel =
        ui::Box(scene, "scorePanel", main, ui::kTopLeft, {kMargin, -kTopMargin}, kScorePanel);
    ui::InPortrait(scorePanel, ui::kTopLeft, {kMargin, -kTopMargin});
    ui::Paint(scorePanel, palette::kPanel, kPanelRounding);
    ui::TextBox(scene, "scoreCaption", &scorePanel.transform(), ui::kTop, {0.0f, -3.0f}, {200.0f, 22.0f},
                "SCORE", kSmallFont * 0.75f, palette::kTextSoft, TextAlign::Center, true);
    Label& score =
        ui::TextBox(scene, "scoreText", &scorePanel.transform(), ui::kBottom, {0.0f, 3.0f}, {210.0f, 46.0f},
                    "0", kBigFont * 0.9f, palette::kText, TextAlign::Center, true);
    gm.scoreText = score.Self<Label>();
    // The controller goes on the number's own object, not on the panel, so the caption and
    // background are not what it is attached to.
    gm.scoreAnim = Animate(score.gameObject(), anims::ScorePop()).Self<AnimationController>();

    // Negative because offsets from a top anchor run downwards: the margin, the score panel's
    // height, then one gap. With a margin of 10, a height of 80 and a gap of 8, the second row
    // would start at -98.
    const float secondRow = -(kTopMargin + kScorePanel.y + kRowGap);
    GameObject& levelPanel = ui::Box(scene, "levelPanel", main, ui::kTop, {0.0f, -kTopMargin}, kLevelPanel);
    ui::InPortrait(levelPanel, ui::kTop, {0.0f, secondRow}, {kPortraitWidth, kLevelPanel.y});
    ui::Paint(levelPanel, palette::kPanel, kPanelRounding);
    Label& level =
        ui::TextBox(scene, "levelNoText", &levelPanel.transform(), ui::kTop, {0.0f, -3.0f}, {400.0f, 34.0f},
                    "Level 1", kMidFont * 0.85f, palette::kText, TextAlign::Center, true);
    gm.levelNoText = level.Self<Label>();
    Slider& bar = ui::MakeSlider(scene, "levelSlider", &levelPanel.transform(), ui::kBottom, {0.0f, 10.0f},
                                 kLevelBar, 0.0f, 5.0f, false, palette::kProgressFill);
    gm.levelSlider = bar.Self<Slider>();

    // Room for the pause button in the corner plus 12 of space. The coin panel is shifted left by
    // this much, so a wider kRoundButton pushes the panel along instead of running into it.
    const float pauseGap = kRoundButton.x + 12.0f;
    GameObject& coinPanel = ui::Box(scene, "coinPanel", main, ui::kTopRight,
                                    {-kMargin - pauseGap, -kTopMargin - 2.0f}, kCoinPanel);
    ui::InPortrait(coinPanel, ui::kTopRight, {-kMargin - pauseGap, -kTopMargin - 4.0f});
    ui::Paint(coinPanel, palette::kPanel, kPanelRounding);
    // The icon covers 12 to 50 from the panel's left edge. The label below is 70 narrower than the
    // panel and inset by 14 on the right, so it begins at 56 and keeps a gap of 6 to the coin.
    CoinIcon(scene, &coinPanel.transform(), ui::kLeft, {12.0f, 0.0f}, 38.0f);
    // From the icon's right edge to the panel's, so a long balance shrinks rather than covering the coin.
    Label& coins =
        ui::TextBox(scene, "coinText", &coinPanel.transform(), ui::kRight, {-14.0f, 0.0f},
                    {kCoinPanel.x - 70.0f, 48.0f}, "0", kMidFont, palette::kGold, TextAlign::Right, true);
    gm.coinText = coins.Self<Label>();
    // Captured by value in the handler below and tested at each press, so an empty reference makes
    // the button do nothing.
    const Ref<GameManager> g = gm.Self<GameManager>();
    Button& pause = ui::MakeButton(scene, "pauseButton", main, ui::kTopRight, {-kMargin, -kTopMargin - 2.0f},
                                   kRoundButton, "II", kMidFont, palette::kButton, [g] {
                                       if (g) g->PauseGame();
                                   });
    // This assigns the list rather than adding to it, so the top bar must be built before the
    // builders that push their own covers; run later, it would drop their entries.
    out.covers = {&scorePanel, &levelPanel, &coinPanel, &pause.gameObject()};
}

// Builds the ammo panel in the corner, plus the low ammo banner and the tutorial tag. Those two
// hang directly under main, not under the ammo panel, and start hidden, so each can be shown
// without regard to the panel.
void BuildBottomBar(Scene& scene, Transform* main, GameManager& gm, TouchField& touch, FpsHud& out) {
    GameObject& ammoPanel =
        ui::Box(scene, "ammoPanel", main, ui::kBottomLeft, {kMargin, kMargin}, kAmmoPanel);
    out.covers.push_back(&ammoPanel);
    ui::Paint(ammoPanel, palette::kPanel, kPanelRounding);
    // A cartridge: brass case and a copper tip.
    GameObject& shell =
        ui::Box(scene, "ammoIcon", &ammoPanel.transform(), ui::kLeft, {18.0f, -6.0f}, {18.0f, 36.0f});
    ui::Paint(shell, palette::kGold, 4.0f);
    // The tip hangs from the case's top edge, raised by 12 with a height of 16, so it overlaps the
    // case by 4 and leaves no seam. The case is 36 high and centred 6 below the panel's middle, so
    // it spans -24 to 12 and the tip ends at 24: the cartridge as a whole is centred.
    GameObject& tip = ui::Box(scene, "ammoTip", &shell.transform(), ui::kTop, {0.0f, 12.0f}, {18.0f, 16.0f});
    ui::Paint(tip, {0.90f, 0.45f, 0.25f, 1.0f}, 8.0f);
    ui::TextBox(scene, "ammoCaption", &ammoPanel.transform(), ui::kTopRight, {-16.0f, -4.0f}, {150.0f, 24.0f},
                "AMMO", kSmallFont * 0.8f, palette::kTextSoft, TextAlign::Right, true);
    // Right of the cartridge (which ends 36 px in): a long count shrinks instead of covering it.
    Label& ammo = ui::TextBox(scene, "ammoText", &ammoPanel.transform(), ui::kBottomRight, {-16.0f, 4.0f},
                              {kAmmoPanel.x - 36.0f - 12.0f - 16.0f, 50.0f}, "0", kBigFont, palette::kText,
                              TextAlign::Right, true);
    gm.ammoText = ammo.Self<Label>();
    // Unlike the score, which has its own pop animation, the ammo count gets the AmmoLow
    // definition; the manager holds the controller apart from the text it sets.
    gm.ammoAnimator = Animate(ammo.gameObject(), anims::AmmoLow()).Self<AnimationController>();

    Label& low = ui::TextBox(scene, "lowAmmo", main, ui::kBottom, {0.0f, 196.0f}, {500.0f, 60.0f},
                             "LOW AMMO!", kBigFont, palette::kWarning, TextAlign::Center, true);
    low.gameObject().SetActive(false);
    gm.lowAmmo = low.gameObject().Self();

    GameObject& tutorial = ui::Box(scene, "tutorailUI", main, ui::kBottom, {0.0f, 110.0f}, {560.0f, 70.0f});
    ui::Paint(tutorial, palette::kPanel, 35.0f);
    ui::TextBox(scene, "tutorialText", &tutorial.transform(), ui::kCentre, {0.0f, 0.0f}, {540.0f, 60.0f},
                "Drag to aim - hold to fire", kMidFont * 0.9f, palette::kText, TextAlign::Center, true);
    auto& hint = tutorial.AddComponent<TutorialHint>();
    // The hint is the one user of the touch field in this overlay, which is why BuildFpsHud takes
    // it as a parameter and the field must exist beforehand.
    hint.touchField = touch.Self<TouchField>();
    tutorial.SetActive(false);
    gm.tutorailUI = tutorial.Self();
}

// Builds the skip button, the tag above it, the boss tag and the balloon warning, all hidden at
// first. The first three are handed to the game manager; the balloon warning goes to a component
// on main instead.
void BuildOffers(Scene& scene, Transform* main, GameManager& gm, FpsHud& out) {
    const Ref<GameManager> g = gm.Self<GameManager>();
    // Bottom right, clear of the theme's name sign beside the arena and of the gun.
    Button& skip =
        ui::MakeButton(scene, "skipLevel", main, ui::kBottomRight, {-kMargin, kMargin}, {240.0f, 70.0f},
                       "SKIP LEVEL >>", kSmallFont * 1.1f, palette::kButtonWarm, [g] {
                           if (g) g->SkipLevel();
                       });
    skip.gameObject().SetActive(false);
    gm.skipLevel = skip.gameObject().Self();

    // The raise of 84 is the skip button's height of 70 plus a gap of 14, so the tag sits just
    // above the button. Change the button's height and this offset has to follow.
    GameObject& stuck =
        ui::Box(scene, "nISkipLevel", main, ui::kBottomRight, {-kMargin, kMargin + 84.0f}, {300.0f, 56.0f});
    ui::Paint(stuck, palette::kPanel, 28.0f);
    ui::TextBox(scene, "nISkipLevelText", &stuck.transform(), ui::kCentre, {0.0f, 0.0f}, {290.0f, 50.0f},
                "Stuck? Watch a video to skip", kSmallFont * 0.85f, palette::kText, TextAlign::Center, true);
    stuck.SetActive(false);
    gm.nISkipLevel = stuck.Self();

    // A tag under the level bar, not a banner: it stays up for the whole fight, over the sky the boss flies
    // in.
    GameObject& boss = ui::Box(scene, "bossLevelUI", main, ui::kTop,
                               {0.0f, -(kTopMargin + kLevelPanel.y + kRowGap)}, {230.0f, 42.0f});
    // In portrait the level panel lies in the second row, so the tag must clear both panels: one
    // margin, two panel heights and two gaps. Landscape has a single row, hence the shorter sum
    // above.
    ui::InPortrait(boss, ui::kTop, {0.0f, -(kTopMargin + kScorePanel.y + kLevelPanel.y + 2.0f * kRowGap)});
    ui::Paint(boss, palette::kWarning, 21.0f);
    ui::TextBox(scene, "bossLevelText", &boss.transform(), ui::kCentre, {0.0f, 0.0f}, {220.0f, 38.0f},
                "BOSS LEVEL", kSmallFont, palette::kText, TextAlign::Center, true);
    boss.AddComponent<SeeThrough>();
    boss.SetActive(false);
    gm.bossLevelUI = boss.Self();

    // The first balloon bomb of a level: a reminder, under the top bar, that hitting one loses the level.
    GameObject& balloon = ui::Box(scene, "balloonWarning", main, ui::kTop,
                                  {0.0f, -(kTopMargin + kLevelPanel.y + kRowGap)}, {560.0f, 52.0f});
    // The same offsets as the boss tag in both orientations, so the two share one spot under the
    // bar and would overlap if shown together.
    ui::InPortrait(balloon, ui::kTop, {0.0f, -(kTopMargin + kScorePanel.y + kLevelPanel.y + 2.0f * kRowGap)});
    ui::Paint(balloon, palette::kWarning, 26.0f);
    ui::TextBox(scene, "balloonWarningText", &balloon.transform(), ui::kCentre, {0.0f, 0.0f}, {540.0f, 44.0f},
                "Don't shoot the balloon bombs!", kSmallFont, palette::kText, TextAlign::Center, true);
    balloon.SetActive(false);
    // The component sits on main, which is left active, and not on the tag, which has just been
    // switched off.
    main->gameObject().AddComponent<BalloonWarning>().hint = balloon.Self();
    // The boss tag is listed even though it starts hidden, because the list is copied once during
    // building and could not pick it up later.
    out.covers.push_back(&boss);
}

// Returned instead of being stored in the game manager: BuildFpsHud passes it on in its result,
// and BuildFps gives it to the weapon once the overlay exists. Until something moves it, it rests
// at the middle of the reference screen.
GameObject& BuildCrossHair(Scene& scene, Transform* main) {
    // Anchored at the bottom-left corner, so a screen pixel places its centre directly. Four ticks around
    // an open middle and a pin-point dot: the germ's number under the aim stays readable.
    GameObject& cross =
        ui::Box(scene, "crossHair", main, {{0.0f, 0.0f}, {0.5f, 0.5f}}, kUiReference * 0.5f, kCrosshair, 5);
    // Ticks are centred on the edges of the crosshair's box. If kCrosshair.x were 80, reach would
    // be 40 and a tick 18 long would span 31 to 49, leaving an opening 62 wide. The width serves
    // for the vertical ticks too, so the cross stays symmetrical.
    const float reach = 0.5f * kCrosshair.x;
    const glm::vec2 across{18.0f, 5.0f}, upright{5.0f, 18.0f};
    struct Tick {
        glm::vec2 at, size;
    };
    const Tick ticks[] = {{{-reach, 0.0f}, across},
                          {{reach, 0.0f}, across},
                          {{0.0f, -reach}, upright},
                          {{0.0f, reach}, upright}};
    for (const Tick& t : ticks) {
        // The shade is the tick grown by 4 in both directions, so 18 by 5 becomes 22 by 9: a dark
        // edge of 2 on each side that keeps the tick visible against a bright background. It is
        // made first so the tick lies over it.
        GameObject& shade =
            ui::Box(scene, "crossHairShade", &cross.transform(), ui::kCentre, t.at, t.size + glm::vec2(4.0f));
        ui::Paint(shade, {0.0f, 0.0f, 0.0f, 0.45f}, 3.0f);
        GameObject& tick = ui::Box(scene, "crossHairTick", &cross.transform(), ui::kCentre, t.at, t.size);
        ui::Paint(tick, palette::kCrosshair, 2.5f);
    }
    GameObject& dot =
        ui::Box(scene, "crossHairDot", &cross.transform(), ui::kCentre, {0.0f, 0.0f}, {7.0f, 7.0f});
    ui::Paint(dot, palette::kCrosshairDot, 0.0f, 1);
    return cross;
}

// Makes a fixed set of four hidden markers and hands them to one component on main. The covers are
// copied as references here, so a panel added to hud.covers afterwards would not reach the
// component.
void BuildBombMarkers(Scene& scene, Transform* main, const FpsHud& hud) {
    auto& markers = main->gameObject().AddComponent<BombMarkers>();
    for (GameObject* cover : hud.covers) markers.covers.push_back(cover->Self());
    for (int i = 0; i < 4; ++i) {
        // Anchored at the bottom-left corner, so a screen pixel places its centre directly.
        GameObject& m =
            ui::Box(scene, "bombMarker", main, {{0.0f, 0.0f}, {0.5f, 0.5f}}, {0.0f, 0.0f}, kBombMarker, 6);
        ui::Paint(m, palette::kWarning, 0.0f, 1);
        // At 0.78 of the marker, the dark face leaves a rim in the warning colour: for a marker of
        // 100 the face is 78 and the rim 11 wide. The label's box is 0.7, narrower than the face.
        GameObject& face =
            ui::Box(scene, "bombMarkerFace", &m.transform(), ui::kCentre, {0.0f, 0.0f}, kBombMarker * 0.78f);
        ui::Paint(face, {0.12f, 0.12f, 0.16f, 0.95f}, 0.0f, 1);
        Label& count = ui::TextBox(scene, "bombMarkerText", &m.transform(), ui::kCentre, {0.0f, 0.0f},
                                   kBombMarker * 0.7f, "", kMidFont, palette::kText, TextAlign::Center, true);
        m.SetActive(false);
        // Each marker is stored together with its own label, so the count can be changed without
        // searching the marker's children.
        markers.markers.push_back({m.Self(), count.Self<Label>()});
    }
}

// The panel has no parent, so it does not depend on mainUI being active. Its root is switched off
// only after the whole card has been built and wired.
void BuildFinishPanel(Scene& scene, GameManager& gm) {
    GameObject& root = ui::FullScreen(scene, "finishPanel", nullptr, hud_order::kFinish);
    GameObject& panel =
        ui::Box(scene, "finishCard", &root.transform(), ui::kCentre, {0.0f, 20.0f}, {640.0f, 340.0f});
    ui::Paint(panel, palette::kPanelSolid, 28.0f);
    Transform* p = &panel.transform();
    ui::TextBox(scene, "finishTitle", p, ui::kTop, {0.0f, -24.0f}, {600.0f, 70.0f}, "LEVEL COMPLETE!",
                kBigFont * 1.15f, palette::kGold, TextAlign::Center, true);
    Label& caption = ui::TextBox(scene, "finishLevelCaption", p, ui::kTop, {0.0f, -92.0f}, {600.0f, 28.0f},
                                 "CLEARED", kSmallFont, palette::kTextSoft, TextAlign::Center, true);
    Label& level = ui::TextBox(scene, "finishLevelText", p, ui::kTop, {0.0f, -120.0f}, {600.0f, 50.0f},
                               "Level 1", kMidFont * 1.1f, palette::kText, TextAlign::Center, true);
    ui::TextBox(scene, "finishCoinCaption", p, ui::kBottom, {0.0f, 110.0f}, {400.0f, 30.0f}, "COINS WON",
                kSmallFont, palette::kTextSoft, TextAlign::Center, true);
    CoinIcon(scene, p, ui::kBottom, {-60.0f, 38.0f}, 56.0f);
    Label& coins = ui::TextBox(scene, "finishCoinText", p, ui::kBottom, {90.0f, 34.0f}, {220.0f, 64.0f}, "0",
                               kBigFont * 1.2f, palette::kGold, TextAlign::Left, true);
    auto& view = panel.AddComponent<FinishCardView>();
    // The view and the game manager both hold the level and coin labels. If either label is
    // replaced, its reference must be changed in both places.
    view.levelText = level.Self<Label>();
    view.coinText = coins.Self<Label>();
    view.caption = caption.Self<Label>();
    auto& tick = panel.AddComponent<AudioSource>();
    tick.clip = MakeScoreTick();
    tick.volume = 0.35f;
    view.tick = tick.Self<AudioSource>();
    // The shower is a separate scene object placed by a world position, not a child of the card,
    // so switching the panel's root off or on leaves it alone.
    GameObject& shower = scene.CreateObject("finishCoinShower");
    shower.transform().localPosition = kFireworksPosition;
    auto& burst = shower.AddComponent<ParticleEffect>();
    burst.settings = fx::Sparkle(palette::kCoin);
    // Without this the burst would be free to go off when the scene starts, long before a level is
    // finished; the view gets a reference so it can trigger it.
    burst.settings.playOnStart = false;
    view.shower = burst.Self<ParticleEffect>();
    root.SetActive(false);
    gm.finishPanel = root.Self();
    gm.finishLevelText = level.Self<Label>();
    gm.finishCoinText = coins.Self<Label>();
}

// Two layers are used: an outer root carrying the animation controller and the view, and an inner
// panel with the dimmed backdrop and the card. The manager is given the controller, not the panel.
void BuildPausePanel(Scene& scene, GameManager& gm, LevelLoader& loader) {
    GameObject& root = ui::FullScreen(scene, "pUIAnim", nullptr, hud_order::kPause);
    auto& anim = root.AddComponent<AnimationController>();
    anim.def = anims::PausePanel();
    gm.pUIAnim = anim.Self<AnimationController>();

    GameObject& panel = ui::FullScreen(scene, "pausePanel", &root.transform());
    ui::Blocker(panel, palette::kDim);
    GameObject& card =
        ui::Box(scene, "pauseCard", &panel.transform(), ui::kCentre, {0.0f, 0.0f}, {560.0f, 440.0f});
    ui::Paint(card, palette::kPanelSolid, 28.0f);
    Transform* c = &card.transform();
    ui::TextBox(scene, "pauseTitle", c, ui::kTop, {0.0f, -24.0f}, {500.0f, 70.0f}, "PAUSED", kBigFont * 1.2f,
                palette::kText, TextAlign::Center, true);
    ui::TextBox(scene, "sensiCaption", c, ui::kTop, {-40.0f, -118.0f}, {300.0f, 36.0f}, "Aim sensitivity",
                kSmallFont, palette::kTextSoft, TextAlign::Left, true);
    Label& value = ui::TextBox(scene, "sensiValue", c, ui::kTop, {180.0f, -118.0f}, {80.0f, 36.0f}, "5",
                               kMidFont, palette::kGold, TextAlign::Right, true);
    // The slider is limited to the same sensitivity bounds that the settings keys define, so range
    // and stored setting are kept in step by sharing constants.
    Slider& sensi = ui::MakeSlider(scene, "sensiSlider", c, ui::kTop, {0.0f, -170.0f}, {440.0f, 26.0f},
                                   keys::kSensitivityMin, keys::kSensitivityMax, true, palette::kButton);
    auto& init = sensi.gameObject().AddComponent<SliderFromSetting>();
    init.key = std::string(keys::Sensitivity);
    init.fallback = keys::kSensitivityDefault;
    const Ref<GameManager> g = gm.Self<GameManager>();
    // The new value is ignored because SaveSliderValue takes no argument; the manager has its own
    // way to the slider through sensiSlider, set below.
    sensi.onChange.push_back([g](float) {
        if (g) g->SaveSliderValue();
    });
    auto& show = value.gameObject().AddComponent<SliderValueLabel>();
    show.slider = sensi.Self<Slider>();
    show.label = value.Self<Label>();
    gm.sensiSlider = sensi.Self<Slider>();

    ui::MakeButton(scene, "resumeButton", c, ui::kBottom, {0.0f, 118.0f}, kWideButton, "RESUME", kMidFont,
                   palette::kButtonPlay, [g] {
                       if (g) g->ResumeGame();
                   });
    const Ref<LevelLoader> l = loader.Self<LevelLoader>();
    // The name must match an entry in GameSceneList, since scenes are looked up by name. The
    // button spans 28 to 92 above the card's bottom and the resume button begins at 118, so 26
    // lies between them.
    ui::MakeButton(scene, "pauseMenuButton", c, ui::kBottom, {0.0f, 28.0f}, {220.0f, 64.0f}, "MAIN MENU",
                   kSmallFont, palette::kButton, [l] {
                       if (l) l->LoadLevel("Menu");
                   });
    // Only the inner panel is hidden. The root stays active with the controller and the view, so
    // an animation can be started while nothing is showing; the finish panel, in contrast, hides
    // its root.
    panel.SetActive(false);
    auto& view = root.AddComponent<PausePanelView>();
    view.anim = anim.Self<AnimationController>();
    view.panel = panel.Self();
}

// Each sound has its own object and source, so tick and chime keep separate clips and volumes. The
// tick uses the same clip builder and volume as the finish card's.
void BuildScoreSounds(Scene& scene, GameManager& gm) {
    auto& tick = scene.CreateObject("vD").AddComponent<AudioSource>();
    tick.clip = MakeScoreTick();
    // Every kill rings both, over the music: kept under it.
    tick.volume = 0.35f;
    auto& chime = scene.CreateObject("cc").AddComponent<AudioSource>();
    chime.clip = MakeScoreChime();
    chime.volume = 0.3f;
    gm.vD = tick.Self<AudioSource>();
    gm.cc = chime.Self<AudioSource>();
}

}  // namespace

// AddTo has to come before the order is set: the ScreenRect is fetched and used without a null
// check, so the field must already have one.
TouchField& BuildTouchField(Scene& scene) {
    GameObject& o = scene.CreateObject("touchField");
    o.layer = kUiLayer;
    TouchField& field = TouchField::AddTo(o);
    o.GetComponent<ScreenRect>()->order = hud_order::kTouchField;
    return field;
}

FpsHud BuildFpsHud(Scene& scene, GameManager& gm, UIManager& uiManager, LevelLoader& loader,
                   TouchField& touch) {
    FpsHud out;
    GameObject& main = ui::FullScreen(scene, "mainUI", nullptr, hud_order::kMainUi);
    out.mainUI = &main;
    Transform* m = &main.transform();
    ui::InsideSafeArea(main);
    out.crossHair = &BuildCrossHair(scene, m);
    // The next four calls depend on their order: the top bar sets four covers, the bottom bar and
    // the offers add one each, and the bomb markers copy the resulting six.
    BuildTopBar(scene, m, gm, out);
    BuildBottomBar(scene, m, gm, touch, out);
    BuildOffers(scene, m, gm, out);
    BuildBombMarkers(scene, m, out);
    scene.CreateObject("floatLanes").AddComponent<FloatLanes>();
    BuildFinishPanel(scene, gm);
    BuildPausePanel(scene, gm, loader);
    BuildScoreSounds(scene, gm);
    uiManager.mainUI = main.Self();
    return out;
}

}  // namespace gf
