// MenuScene: a sunny backdrop with germs bobbing around the title, the menu panels over it.
#include "content/scenes/MenuScene.h"

#include "content/kit/Animations.h"
#include "content/kit/UiKit.h"
#include "content/models/GermModel.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Services.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "core/AnimatorParams.h"
#include "core/SettingKeys.h"
#include "frontend/LevelLoader.h"
#include "frontend/MenuManager.h"
#include "frontend/Quit.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "views/BoolLabel.h"
#include "views/CameraFit.h"
#include "views/FloatBob.h"
#include "views/SceneSky.h"
#include "views/UiAnimView.h"

namespace gf {

namespace {

using namespace layout;

// Puts together the main menu: a 3D backdrop with bobbing germs, and a UI root carrying the title,
// the stats, the aim slider and the buttons. The manager and the loader are created before the
// panels, because the panel builders take them by reference. Control then runs both ways through
// handles: button and slider callbacks hold a Ref to the manager or loader and test it before
// calling, while the builders store handles to labels, slider and animator in the manager's
// fields.
constexpr int kMenuUi = 10;
// Larger than kMenuUi so that the loading cover lies over the menu while a level loads.
constexpr int kLoading = 50;
// The decoration germs stand this far ahead and reach, spikes and all, this far either side of the middle.
constexpr float kGermsDepth = 12.0f;
// The outermost germ sets this: centre 8.9 plus radius 0.5 gives 9.4, and the remaining 0.9 is
// room for spikes. After moving or enlarging a germ in kGerms, check this value again, as the
// camera fit uses it.
constexpr float kGermsHalfWidth = 10.3f;

// Colours come from the first theme in the table, whichever theme is selected in the shop.
void BuildBackdrop(Scene& scene) {
    const palette::Theme& theme = palette::kThemes[0];
    auto& sky = scene.CreateObject("sky").AddComponent<SceneSky>();
    sky.sky.top = theme.skyTop;
    sky.sky.horizon = theme.skyHorizon;
    sky.sky.bottom = theme.skyBottom;

    GameObject& cam = scene.CreateObject("menuCamera");
    cam.transform().localPosition = {0.0f, 2.0f, -2.0f};
    cam.AddComponent<Camera>().fieldOfView = 55.0f;
    // Upright, the view widens so the germs either side of the title stay in the picture.
    auto& fit = cam.AddComponent<CameraFit>();
    // Keep this equal to the camera's own field above, so the fit starts from the view the camera
    // was given.
    fit.baseFieldOfView = 55.0f;
    fit.halfWidth = kGermsHalfWidth;
    // The camera stands at z = -2, so this is 12 - (-2) = 14. On a 9:21 screen a half width of
    // 10.3 at that distance needs a vertical field of about 2 * atan(10.3 / 14 * 21 / 9) = 119.6
    // degrees, just inside the limit set below.
    fit.distance = kGermsDepth - cam.transform().localPosition.z;
    fit.anchor = {0.0f, cam.transform().localPosition.y, kGermsDepth};
    // Wide enough for a 9:21 phone; the germs stand near the middle of the height, where a wide view
    // stretches least.
    fit.maxFieldOfView = 120.0f;
    GameObject& sun = scene.CreateObject("sun");
    sun.transform().localRotation = EulerToQuat(50.0f, 25.0f, 0.0f);
    sun.AddComponent<Light>().ambient = {0.5f, 0.52f, 0.58f};

    const auto box = MakeBox();
    const auto sphere = MakeSphere(28, 16);
    GameObject& ground = scene.CreateObject("ground");
    // Taking the box as one unit across, half the thickness below zero puts the top face at y = 0,
    // and the depth runs from z = -5, behind the camera, to z = 45.
    ground.transform().localPosition = {0.0f, -0.5f, 20.0f};
    ground.transform().localScale = {80.0f, 1.0f, 50.0f};
    auto& g = ground.AddComponent<MeshRenderer>();
    g.mesh = box;
    g.material = MakeMaterial("ground", theme.ground, 0.1f);
    const MaterialRef hills = MakeMaterial("hills", theme.hills, 0.05f);
    // Both centres lie below the ground's top, so only the upper part of each stretched sphere
    // shows as a hill.
    for (const glm::vec3 at : {glm::vec3{-16.0f, -2.0f, 34.0f}, glm::vec3{12.0f, -3.0f, 40.0f}}) {
        GameObject& hill = scene.CreateObject("hill");
        hill.transform().localPosition = at;
        hill.transform().localScale = {30.0f, 12.0f, 14.0f};
        auto& r = hill.AddComponent<MeshRenderer>();
        r.mesh = sphere;
        r.material = hills;
    }

    // Germs floating around the title; decoration only (no bodies).
    const GermLook look = MakeGermLook();
    // The colour is an index into theme.virus, used without a range check here, so it must stay
    // below that table's size.
    struct Germ {
        glm::vec3 at;
        float radius;
        int colour, spikes;
    };
    // The z values repeat kGermsDepth by hand; change them together, or the camera fit will be
    // worked out for the wrong distance.
    constexpr Germ kGerms[] = {{{-7.6f, 2.8f, 12.0f}, 1.3f, 0, 14}, {{7.8f, 3.6f, 12.0f}, 1.1f, 1, 12},
                               {{-4.6f, 4.6f, 12.0f}, 0.7f, 2, 10}, {{6.4f, 1.2f, 12.0f}, 0.85f, 3, 12},
                               {{8.4f, 5.9f, 12.0f}, 0.55f, 0, 8},  {{-8.9f, 0.6f, 12.0f}, 0.5f, 1, 8}};
    int i = 0;
    for (const Germ& germ : kGerms) {
        GameObject& o = scene.CreateObject("decorVirus");
        o.transform().localPosition = germ.at;
        // Built per germ because the spike count differs from one to the next; only the look is
        // shared.
        const auto mesh = MakeSpikedSphere(germ.spikes, 0.24f);
        const MaterialRef colour =
            MakeMaterial("germ", theme.virus[static_cast<std::size_t>(germ.colour)], 0.55f, 0.08f);
        BuildGermModel(scene, &o.transform(), look, mesh, colour, germ.radius);
        auto& bob = o.AddComponent<FloatBob>();
        // The remainders by 3 and 4 give each germ its own mix, so they never bob in step. Germ 4,
        // for example, gets amplitude 0.25 + 0.08 * 1 = 0.33, period 2.2 + 0.4 * 0 = 2.2 and phase
        // 0.7 * 4 = 2.8.
        bob.amplitude = 0.25f + 0.08f * static_cast<float>(i % 3);
        bob.period = 2.2f + 0.4f * static_cast<float>(i % 4);
        bob.phase = 0.7f * static_cast<float>(i);
        // Small turns back and forth read as lively; a full spin would show the back of the face.
        bob.spin = 0.0f;
        ++i;
    }
}

void BuildStats(Scene& scene, Transform* ui, MenuManager& menu) {
    GameObject& panel = ui::Box(scene, "statsPanel", ui, ui::kTopLeft, {kMargin, -kMargin}, {250.0f, 190.0f});
    // Upright, the panel leaves its corner for the middle, below the subtitle. That ends 186 + 40
    // = 226 under the top edge, so 250 leaves a gap of 24.
    ui::InPortrait(panel, ui::kTop, {0.0f, -250.0f});
    ui::Paint(panel, palette::kPanel, kPanelRounding);
    Transform* p = &panel.transform();
    ui::TextBox(scene, "bestCaption", p, ui::kTop, {0.0f, -12.0f}, {220.0f, 28.0f}, "BEST SCORE",
                kSmallFont * 0.85f, palette::kTextSoft, TextAlign::Center, true);
    Label& best = ui::TextBox(scene, "highScoreText", p, ui::kTop, {0.0f, -42.0f}, {230.0f, 52.0f}, "0",
                              kBigFont, palette::kGold, TextAlign::Center, true);
    ui::TextBox(scene, "gamesCaption", p, ui::kBottom, {0.0f, 62.0f}, {220.0f, 28.0f}, "GAMES PLAYED",
                kSmallFont * 0.85f, palette::kTextSoft, TextAlign::Center, true);
    Label& games = ui::TextBox(scene, "gamePlayedText", p, ui::kBottom, {0.0f, 14.0f}, {230.0f, 46.0f}, "0",
                               kMidFont, palette::kText, TextAlign::Center, true);
    // The manager reaches the two number labels through these handles; the "0" given above is only
    // their starting text.
    menu.highScoreText = best.Self<Label>();
    menu.gamePlayedText = games.Self<Label>();
}

void BuildSensitivity(Scene& scene, Transform* ui, MenuManager& menu) {
    GameObject& panel = ui::Box(scene, "sensiPanel", ui, ui::kBottom, {0.0f, kMargin}, {520.0f, 96.0f});
    // Upright, the panel has to clear the two rows of corner buttons. The upper row ends at
    // kMargin + 86 + 64 = kMargin + 150, and the panel starts at kMargin + 172, which leaves 22.
    ui::InPortrait(panel, ui::kBottom, {0.0f, kMargin + 2.0f * 86.0f});
    ui::Paint(panel, palette::kPanel, kPanelRounding);
    Transform* p = &panel.transform();
    ui::TextBox(scene, "sensiCaption", p, ui::kTopLeft, {24.0f, -8.0f}, {300.0f, 34.0f}, "Aim sensitivity",
                kSmallFont, palette::kTextSoft, TextAlign::Left, true);
    Label& value = ui::TextBox(scene, "sensiText", p, ui::kTopRight, {-24.0f, -6.0f}, {100.0f, 38.0f}, "5",
                               kMidFont, palette::kGold, TextAlign::Right, true);
    Slider& slider = ui::MakeSlider(scene, "sensitivity", p, ui::kBottom, {0.0f, 20.0f}, {460.0f, 24.0f},
                                    keys::kSensitivityMin, keys::kSensitivityMax, true, palette::kButton);
    const Ref<MenuManager> m = menu.Self<MenuManager>();
    // The new value is dropped here and SetSensi is called without it; the manager has its own
    // handle to the slider, stored below.
    slider.onChange.push_back([m](float) {
        if (m) m->SetSensi();
    });
    menu.sensitivity = slider.Self<Slider>();
    menu.sensiText = value.Self<Label>();
}

// The buttons do no work of their own: each callback forwards to the manager, and the two that
// start a level also call the loader.
void BuildButtons(Scene& scene, Transform* ui, MenuManager& menu, LevelLoader& loader) {
    const Ref<MenuManager> m = menu.Self<MenuManager>();
    const Ref<LevelLoader> l = loader.Self<LevelLoader>();
    // The two handles are tested separately, so an empty manager handle costs the click but not
    // the level load.
    Button& play = ui::MakeButton(scene, "playButton", ui, ui::kCentre, {0.0f, -40.0f}, {360.0f, 112.0f},
                                  "PLAY", kTitleFont * 0.75f, palette::kButtonPlay, [m, l] {
                                      if (m) m->Click();
                                      if (l) l->LoadLevel("FPS");
                                  });
    ui::MakeButton(scene, "rangeButton", ui, ui::kCentre, {0.0f, -150.0f}, {260.0f, 64.0f}, "PRACTICE YARD",
                   kSmallFont, palette::kButton, [m, l] {
                       if (m) m->Click();
                       if (l) l->LoadLevel("Range");
                   });
    // The controller and its view both go on the button's own object, the same pairing the mute
    // button uses below.
    auto& beat = play.gameObject().AddComponent<AnimationController>();
    beat.def = anims::Pulse();
    play.gameObject().AddComponent<UiAnimView>();

    Button& mute = ui::MakeButton(scene, "muteAnim", ui, ui::kBottomRight, {-kMargin, kMargin + 86.0f},
                                  {220.0f, 64.0f}, "SOUND ON", kSmallFont, palette::kButton, [m] {
                                      if (m) m->Mute();
                                  });
    auto& muteAnim = mute.gameObject().AddComponent<AnimationController>();
    muteAnim.def = anims::MuteButton();
    mute.gameObject().AddComponent<UiAnimView>();
    auto& caption = mute.gameObject().AddComponent<BoolLabel>();
    // The caption follows the Mute parameter of this button's controller, so the callback above
    // need not touch the text. The starting text "SOUND ON" matches whenFalse, which avoids a
    // change of wording at the start.
    caption.anim = muteAnim.Self<AnimationController>();
    // Relies on MakeButton putting the Label on the button's own object, not on a child.
    caption.label = mute.gameObject().GetComponent<Label>()->Self<Label>();
    caption.parameter = params::Mute;
    caption.whenTrue = "MUTED";
    caption.whenFalse = "SOUND ON";
    // The manager gets the very controller the caption watches, so one parameter serves both the
    // animation and the wording.
    menu.muteAnim = muteAnim.Self<AnimationController>();

    ui::MakeButton(scene, "quitButton", ui, ui::kBottomRight, {-kMargin, kMargin}, {220.0f, 64.0f}, "QUIT",
                   kSmallFont, palette::kWarning, [m] {
                       if (m) m->Quit();
                   });
    ui::MakeButton(scene, "instagramButton", ui, ui::kBottomLeft, {kMargin, kMargin + 86.0f}, {220.0f, 64.0f},
                   "FOLLOW US", kSmallFont, palette::kButtonWarm, [m] {
                       if (m) m->Instagram();
                   });
    ui::MakeButton(scene, "ppButton", ui, ui::kBottomLeft, {kMargin, kMargin}, {220.0f, 64.0f}, "PRIVACY",
                   kSmallFont, palette::kButton, [m] {
                       if (m) m->PP();
                   });
}

}  // namespace

// Services come first, then the manager and loader, then the UI that is wired to them. The loading
// screen needs the same loader that the buttons call, or a press would load without showing its
// cover.
void BuildMenu(Scene& scene) {
    AddServices(scene);
    BuildBackdrop(scene);

    auto& menu = scene.CreateObject("menuManager").AddComponent<MenuManager>();
    scene.CreateObject("quit").AddComponent<Quit>();
    auto& loader = scene.CreateObject("ll").AddComponent<LevelLoader>();

    GameObject& root = ui::FullScreen(scene, "menuUI", nullptr, kMenuUi);
    // Set on the root, so the panels anchored to its edges keep clear of notches and home bars
    // without handling them one by one.
    ui::InsideSafeArea(root);
    Transform* ui = &root.transform();
    Label& title = ui::TextBox(scene, "title", ui, ui::kTop, {0.0f, -36.0f}, {900.0f, 130.0f}, "GERMFALL",
                               kTitleFont * 1.25f, palette::kGold, TextAlign::Center, true);
    ui::InPortrait(title.gameObject(), ui::kTop, {0.0f, -50.0f}, {kPortraitWidth, 130.0f});
    Label& subtitle = ui::TextBox(scene, "subtitle", ui, ui::kTop, {0.0f, -160.0f}, {900.0f, 40.0f},
                                  "Blast the bouncing germs before your ammo runs dry!", kSmallFont * 1.1f,
                                  palette::kText, TextAlign::Center, true);
    // The upright title ends at 50 + 130 = 180 under the top, so 186 leaves 6 between the two
    // lines.
    ui::InPortrait(subtitle.gameObject(), ui::kTop, {0.0f, -186.0f}, {kPortraitWidth, 40.0f});
    BuildStats(scene, ui, menu);
    BuildSensitivity(scene, ui, menu);
    BuildButtons(scene, ui, menu, loader);
    BuildLoadingScreen(scene, loader, kLoading);
}

}  // namespace gf
