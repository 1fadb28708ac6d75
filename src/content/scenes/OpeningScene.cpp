// OpeningScene: a twilight backdrop with floating germs, three video cards with their tallies, the clock
// and a big PLAY that goes on to the main menu.
#include "content/scenes/OpeningScene.h"

#include <functional>

#include "content/kit/Animations.h"
#include "content/kit/UiKit.h"
#include "content/models/GermModel.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Services.h"
#include "content/sound/SoundNames.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "frontend/LevelLoader.h"
#include "frontend/Quit.h"
#include "frontend/StartUPManager.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"
#include "views/FloatBob.h"
#include "views/SceneSky.h"
#include "views/ScreenSpot.h"
#include "views/UiAnimView.h"

namespace gf {

namespace {

using namespace layout;

// Puts together the opening scene: a twilight backdrop, three video cards, a clock, a hint, a PLAY
// button and germs that fill the gaps between them. The cards call the StartUPManager and hand it
// their labels and buttons, while PLAY goes to the LevelLoader, so both are created before the UI.
// The upright layout hangs on one set of edge constants, shared by the clock, the cards, the hint
// and the bands that hold the germs. Changing the size or place of one of those elements means
// updating its constant, or the germs will drift over it.
constexpr int kOpeningUi = 10;
// Above kOpeningUi, so the loading cover hides the cards and PLAY.
constexpr int kLoading = 50;
constexpr glm::vec2 kCard{360.0f, 300.0f};
// With three cards the landscape row is 3 * 360 + 2 * 36 = 1152 wide.
constexpr float kCardGap = 36.0f;
constexpr glm::vec2 kCardRow{kPortraitWidth, 180.0f};
// The upright layout's edges, reference pixels: the clock's top and foot down from the top, the cards'
// top and foot from the middle, the hint's foot and top up from the bottom.
constexpr float kClockTop = 170.0f;
// The 64 is the clock's height, written again where BuildOpening creates the box; the two must
// agree.
constexpr float kClockBottom = kClockTop + 64.0f;
// The upper card's centre lies 180 + kRowGap - 10 above the middle, and half a card more gives its
// top edge, kRowGap + 260. The 10 is the downward shift that BuildCard applies to the upright
// rows.
constexpr float kCardsTop = kCardRow.y + kRowGap + 0.5f * kCardRow.y - 10.0f;
// The same shift counts the other way here: the lowest card's foot is 180 + kRowGap + 10 + 90 =
// kRowGap + 280 below the middle.
constexpr float kCardsBottom = kCardRow.y + kRowGap + 0.5f * kCardRow.y + 10.0f;
constexpr float kHintBottom = 150.0f;
constexpr float kHintTop = kHintBottom + 34.0f;

// Unlike the menu's camera, this one has no fit component: when upright, the germs are placed from
// UI spots instead of the view being widened.
void BuildBackdrop(Scene& scene) {
    auto& sky = scene.CreateObject("sky").AddComponent<SceneSky>();
    sky.sky.top = {0.16f, 0.18f, 0.46f};
    sky.sky.horizon = {0.62f, 0.50f, 0.80f};
    sky.sky.bottom = {0.30f, 0.26f, 0.50f};

    GameObject& cam = scene.CreateObject("openingCamera");
    cam.transform().localPosition = {0.0f, 2.0f, -2.0f};
    cam.AddComponent<Camera>().fieldOfView = 55.0f;
    GameObject& sun = scene.CreateObject("sun");
    sun.transform().localRotation = EulerToQuat(45.0f, -20.0f, 0.0f);
    sun.AddComponent<Light>().ambient = {0.50f, 0.48f, 0.62f};
}

/// The gaps of the portrait layout the germs sit in (reference pixels of the upright layout, inside the
/// safe area): they follow the title, the clock, the cards, the hint and PLAY, whatever the phone's height.
enum Band { kBesideClock, kUnderClock, kUnderCards, kBesidePlay };

// The box has no size in landscape, where the germs use fixed world positions; only the portrait
// placement gives it an area. The anchors stretch with the screen while the offsets stay fixed,
// which is how the gap follows the phone's height.
GameObject& BuildBand(Scene& scene, Transform* ui, Band band) {
    GameObject& box = ui::Box(scene, "germBand", ui, ui::kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    RectPlacement p;
    // The starting case spans the upper half at full width, hung from its top edge. The two bands
    // below the cards replace these anchors.
    p.anchorMin = {0.0f, 0.5f};
    p.anchorMax = {1.0f, 1.0f};
    p.pivot = {0.5f, 1.0f};
    switch (band) {
        case kBesideClock:  // from the title's foot down to the cards' top
            p.anchoredPosition = {0.0f, -kClockTop + 10.0f};
            // The size is added to the anchored half height. On an area 1280 high this gives 640 -
            // 160 - kCardsTop, and starting 160 down, the band's foot lands exactly on the cards'
            // top edge.
            p.sizeDelta = {0.0f, -(kClockTop - 10.0f) - kCardsTop};
            break;
        case kUnderClock:  // from the clock's foot down to the cards' top
            p.anchoredPosition = {0.0f, -kClockBottom};
            // The same sum with the clock's foot at 234: the band is the half height less 234 less
            // kCardsTop, so on a short screen it is the first to run out of room.
            p.sizeDelta = {0.0f, -kClockBottom - kCardsTop};
            break;
        case kUnderCards:  // from the cards' foot down to the hint
            // Measured up from the bottom edge, so the pivot moves to the foot as well. The height
            // is the half height less kCardsBottom less kHintTop, which puts the top at the cards'
            // foot.
            p.anchorMin = {0.0f, 0.0f};
            p.anchorMax = {1.0f, 0.5f};
            p.pivot = {0.5f, 0.0f};
            p.anchoredPosition = {0.0f, kHintTop};
            p.sizeDelta = {0.0f, -kCardsBottom - kHintTop};
            break;
        case kBesidePlay:  // the strip under the hint
            // Both anchors sit on the bottom edge, so nothing stretches vertically and the size
            // below is the height itself.
            p.anchorMin = {0.0f, 0.0f};
            p.anchorMax = {1.0f, 0.0f};
            p.pivot = {0.5f, 0.0f};
            p.anchoredPosition = {0.0f, 0.0f};
            p.sizeDelta = {0.0f, kHintBottom};
            break;
    }
    // Written straight into the rect, because the InPortrait calls here place a box at one anchor
    // point and could not describe an area stretched between two.
    box.GetComponent<ScreenRect>()->portrait = p;
    return box;
}

/// Germs drifting behind the cards, in the colours of several themes; decoration only. Landscape: in the
/// corners and beside the title, clear of the cards and their numbers. Upright: in the layout's gaps.
void BuildGerms(Scene& scene, Transform* ui) {
    const GermLook look = MakeGermLook();
    struct Germ {
        glm::vec3 at;
        float radius;
        int theme, colour, spikes;
        // Upright: the gap, the point in it (fractions) and the offset from there, and the body's diameter,
        // reference pixels.
        Band band;
        // For example, {0, 0.5} with an offset of 105 means 105 pixels in from the band's left
        // edge, at half its height. With a diameter of 110 the body then covers 50 to 160.
        glm::vec2 in, offset;
        float diameter;
    };
    // Theme numbers go up to 5 and colours up to 3, so the palette needs at least six themes with
    // four germ colours each.
    constexpr Germ kGerms[] = {
        {{-10.9f, 7.4f, 14.0f}, 1.1f, 0, 0, 14, kBesideClock, {0.0f, 0.5f}, {105.0f, 0.0f}, 110.0f},
        {{11.3f, 6.3f, 14.0f}, 1.0f, 3, 1, 12, kBesideClock, {1.0f, 0.5f}, {-105.0f, 0.0f}, 104.0f},
        {{-7.9f, 8.3f, 14.0f}, 0.5f, 2, 1, 10, kUnderClock, {0.5f, 0.5f}, {-95.0f, 0.0f}, 54.0f},
        {{7.7f, 7.4f, 14.0f}, 0.5f, 1, 2, 10, kUnderClock, {0.5f, 0.5f}, {95.0f, 0.0f}, 50.0f},
        {{-9.7f, -4.0f, 14.0f}, 1.2f, 5, 0, 12, kUnderCards, {0.5f, 0.5f}, {-170.0f, 0.0f}, 90.0f},
        {{9.7f, -3.8f, 14.0f}, 1.1f, 4, 3, 14, kUnderCards, {0.5f, 0.5f}, {170.0f, 0.0f}, 86.0f},
        {{-12.7f, -2.4f, 14.0f}, 0.6f, 1, 1, 10, kBesidePlay, {0.0f, 0.5f}, {85.0f, 0.0f}, 64.0f},
        {{12.9f, -2.2f, 14.0f}, 0.55f, 2, 3, 8, kBesidePlay, {1.0f, 0.5f}, {-85.0f, 0.0f}, 60.0f}};
    // Indexed by the Band value, so the order here must stay that of the enum.
    Transform* bands[] = {
        &BuildBand(scene, ui, kBesideClock).transform(), &BuildBand(scene, ui, kUnderClock).transform(),
        &BuildBand(scene, ui, kUnderCards).transform(), &BuildBand(scene, ui, kBesidePlay).transform()};
    int i = 0;
    for (const Germ& germ : kGerms) {
        GameObject& spot =
            ui::Box(scene, "germSpot", bands[germ.band], ui::kCentre, {0.0f, 0.0f}, glm::vec2(germ.diameter));
        // The fraction is the anchor in the band and the pivot is the spot's own middle, so the
        // offset moves the germ's centre.
        ui::InPortrait(spot, {germ.in, {0.5f, 0.5f}}, germ.offset, glm::vec2(germ.diameter));
        // Two objects per germ: the outer one belongs to ScreenSpot and the inner one to FloatBob.
        // On a single object both would work on the same transform.
        GameObject& place = scene.CreateObject("decorGerm");
        auto& fit = place.AddComponent<ScreenSpot>();
        fit.spot = spot.Self();
        fit.radius = germ.radius;
        fit.landscape = germ.at;
        GameObject& o = scene.CreateObject("decorVirus", &place.transform());
        const glm::vec4 colour = palette::kThemes[static_cast<std::size_t>(germ.theme)]
                                     .virus[static_cast<std::size_t>(germ.colour)];
        BuildGermModel(scene, &o.transform(), look, MakeSpikedSphere(germ.spikes, 0.24f),
                       MakeMaterial("germ", colour, 0.55f, 0.1f), germ.radius);
        auto& bob = o.AddComponent<FloatBob>();
        // Varied by index so that the germs do not move together: germ 7 gets amplitude 0.3 + 0.1
        // * 1 = 0.4, period 2.4 + 0.5 * 3 = 3.9 and phase 6.3.
        bob.amplitude = 0.3f + 0.1f * static_cast<float>(i % 3);
        bob.period = 2.4f + 0.5f * static_cast<float>(i % 4);
        bob.phase = 0.9f * static_cast<float>(i);
        // No full turn, so the face stays towards the camera.
        bob.spin = 0.0f;
        ++i;
    }
}

// Plain pointers to components in the scene, meant only to carry them from BuildCard to
// BuildCards, which stores lasting handles.
struct CardLabels {
    Label* stats;
    Label* percent;
    Button* button;
};

/// One video offer: its name, the tally, the percentage and the WATCH button.
CardLabels BuildCard(Scene& scene, Transform* ui, float x, const char* title, const char* statsName,
                     const char* percentName, const char* buttonName, const char* percentText,
                     const char* target, glm::vec4 accent, std::function<void()> onWatch) {
    // The landscape x also picks the upright row. For x = -396 the quotient is -1, so the card
    // moves up one row step, 180 + kRowGap, less the shift of 10; the middle card stays at -10 and
    // the right one becomes the lowest.
    GameObject& card = ui::Box(scene, std::string(buttonName) + "Card", ui, ui::kCentre, {x, 10.0f}, kCard);
    // Portrait: a wide row per offer, its tally on the left and WATCH on the right.
    ui::InPortrait(card, ui::kCentre, {0.0f, -x / (kCard.x + kCardGap) * (kCardRow.y + kRowGap) - 10.0f},
                   kCardRow);
    ui::Paint(card, palette::kPanel, kPanelRounding);
    Transform* c = &card.transform();
    Label& name = ui::TextBox(scene, std::string(buttonName) + "Title", c, ui::kTop, {0.0f, -14.0f},
                              {320.0f, 40.0f}, title, kMidFont, accent, TextAlign::Center, true);
    ui::InPortrait(name.gameObject(), ui::kTopLeft, {24.0f, -12.0f}, {320.0f, 40.0f});
    // The target only forms the starting text, such as "0/50"; it is not passed on to the manager
    // here.
    Label& stats =
        ui::TextBox(scene, statsName, c, ui::kTop, {0.0f, -64.0f}, {320.0f, 70.0f},
                    std::string("0/") + target, kTitleFont * 0.7f, palette::kText, TextAlign::Center, true);
    // In the 180-high row the title covers 12 to 52 from the top, the tally 59 to 129 and the
    // percentage 134 to 170, so a larger box in any of them would touch its neighbour.
    ui::InPortrait(stats.gameObject(), ui::kLeft, {24.0f, -4.0f}, {320.0f, 70.0f});
    Label& percent = ui::TextBox(scene, percentName, c, ui::kTop, {0.0f, -140.0f}, {330.0f, 36.0f},
                                 percentText, kSmallFont, palette::kTextSoft, TextAlign::Center, true);
    ui::InPortrait(percent.gameObject(), ui::kBottomLeft, {24.0f, 10.0f}, {330.0f, 36.0f});
    Button& watch = ui::MakeButton(scene, buttonName, c, ui::kBottom, {0.0f, 22.0f}, {260.0f, 72.0f}, "WATCH",
                                   kMidFont, accent, std::move(onWatch));
    ui::InPortrait(watch.gameObject(), ui::kRight, {-24.0f, 0.0f});
    // Greyed out until a video of its group is ready.
    watch.interactable = false;
    return {&stats, &percent, &watch};
}

// The card names, texts and callbacks are fixed per offer; left to right in landscape becomes top
// to bottom when upright.
void BuildCards(Scene& scene, Transform* ui, StartUPManager& manager) {
    const Ref<StartUPManager> m = manager.Self<StartUPManager>();
    const float step = kCard.x + kCardGap;
    const CardLabels one = BuildCard(scene, ui, -step, "VIDEO 1", "video1Stats", "video1Per", "v1",
                                     "Video 1 - 0.0%", "50", palette::kButton, [m] {
                                         if (m) m->WatchV1();
                                     });
    const CardLabels two = BuildCard(scene, ui, 0.0f, "VIDEO 2", "video2Stats", "video2Per", "v2",
                                     "Video 2 - 0.0%", "50", palette::kButtonWarm, [m] {
                                         if (m) m->WatchV2();
                                     });
    const CardLabels rewarded = BuildCard(scene, ui, step, "REWARDED", "rewardVStats", "rewardedVPer", "rV",
                                          "ReawardedVideo - 0.0%", "20", palette::kGreen, [m] {
                                              if (m) m->WatchRV();
                                          });
    manager.video1Stats = one.stats->Self<Label>();
    manager.video1Per = one.percent->Self<Label>();
    // BuildCard leaves the button disabled and nothing in the scene setup enables it, so the
    // manager needs this handle to light it up.
    manager.v1 = one.button->Self<Button>();
    manager.video2Stats = two.stats->Self<Label>();
    manager.video2Per = two.percent->Self<Label>();
    manager.v2 = two.button->Self<Button>();
    manager.rewardVStats = rewarded.stats->Self<Label>();
    manager.rewardedVPer = rewarded.percent->Self<Label>();
    manager.rV = rewarded.button->Self<Button>();
}

void BuildPlay(Scene& scene, Transform* ui, LevelLoader& loader) {
    const Ref<LevelLoader> l = loader.Self<LevelLoader>();
    // The button's top is at kMargin + 8 + 104, which must stay below kHintBottom, 150, to keep
    // clear of the hint.
    Button& play = ui::MakeButton(scene, "playButton", ui, ui::kBottom, {0.0f, kMargin + 8.0f},
                                  {380.0f, 104.0f}, "PLAY", kTitleFont * 0.7f, palette::kButtonPlay, [l] {
                                      // Looked up at the press and not while building, so it finds
                                      // whichever audio manager is in charge by then. With none
                                      // there is no click, but the level still loads.
                                      if (AudioManager* audio = AudioManager::instance.get())
                                          audio->PlayUninterupted(sounds::Click);
                                      if (l) l->LoadLevel("Menu");
                                  });
    auto& beat = play.gameObject().AddComponent<AnimationController>();
    beat.def = anims::Pulse();
    play.gameObject().AddComponent<UiAnimView>();
}

}  // namespace

void BuildOpening(Scene& scene) {
    AddServices(scene);
    BuildBackdrop(scene);

    auto& manager = scene.CreateObject("startUPManager").AddComponent<StartUPManager>();
    scene.CreateObject("quit").AddComponent<Quit>();
    auto& loader = scene.CreateObject("ll").AddComponent<LevelLoader>();

    GameObject& root = ui::FullScreen(scene, "openingUI", nullptr, kOpeningUi);
    // The germ bands hang on this root too, so their heights are measured inside the safe area.
    ui::InsideSafeArea(root);
    Transform* ui = &root.transform();
    Label& title = ui::TextBox(scene, "title", ui, ui::kTop, {0.0f, -26.0f}, {900.0f, 120.0f}, "GERMFALL",
                               kTitleFont * 1.15f, palette::kGold, TextAlign::Center, true);
    // The upright title ends at 40 + 120 = 160, the same line where the kBesideClock band begins
    // (kClockTop - 10).
    ui::InPortrait(title.gameObject(), ui::kTop, {0.0f, -40.0f}, {kPortraitWidth, 120.0f});
    GameObject& clock =
        ui::Box(scene, "timeElapsed", ui, ui::kTopRight, {-kMargin, -kMargin}, {220.0f, 64.0f});
    ui::InPortrait(clock, ui::kTop, {0.0f, -kClockTop});
    ui::Paint(clock, palette::kPanel, kPanelRounding);
    // The text goes on the clock's own box, not into a child.
    Label& time = ui::Text(clock, "Time 0", kMidFont, palette::kText, TextAlign::Center, true);
    manager.timeElapsed = time.Self<Label>();
    BuildCards(scene, ui, manager);
    BuildGerms(scene, ui);
    Label& hint = ui::TextBox(scene, "hint", ui, ui::kBottom, {0.0f, 150.0f}, {900.0f, 34.0f},
                              "A WATCH button lights up when its video is ready", kSmallFont,
                              palette::kTextSoft, TextAlign::Center, false);
    // The height is worked back from the two hint edges, 184 - 150 = 34, so the band above and the
    // label cannot disagree.
    ui::InPortrait(hint.gameObject(), ui::kBottom, {0.0f, kHintBottom},
                   {kPortraitWidth, kHintTop - kHintBottom});
    BuildPlay(scene, ui, loader);
    BuildLoadingScreen(scene, loader, kLoading);
}

}  // namespace gf
