// LoadingScreen: cover, title, bar and percentage.
#include "content/scenes/LoadingScreen.h"

#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "content/kit/UiKit.h"
#include "frontend/LevelLoader.h"

namespace gf {

// Builds the loading cover and hands its parts to the level loader: the screen, the bar, the
// percentage label and a separate group object. The bar runs from 0 to 1, so it takes progress as
// a fraction. The caller picks the draw order; the game scene passes its highest, above the pause
// panel.
void BuildLoadingScreen(Scene& scene, LevelLoader& loader, int order) {
    GameObject& screen = ui::FullScreen(scene, "loadingScreen", nullptr, order);
    ui::Blocker(screen, palette::kPanelSolid);
    Transform* s = &screen.transform();
    ui::TextBox(scene, "loadingTitle", s, ui::kCentre, {0.0f, 90.0f}, {800.0f, 110.0f}, "GERMFALL",
                layout::kTitleFont, palette::kGold, TextAlign::Center, true);
    ui::TextBox(scene, "loadingCaption", s, ui::kCentre, {0.0f, 10.0f}, {600.0f, 40.0f}, "Loading...",
                layout::kMidFont, palette::kTextSoft);
    Slider& bar = ui::MakeSlider(scene, "slider", s, ui::kCentre, {0.0f, -50.0f}, {520.0f, 26.0f}, 0.0f, 1.0f,
                                 false, palette::kProgressFill);
    Label& percent = ui::TextBox(scene, "progressText", s, ui::kCentre, {0.0f, -100.0f}, {300.0f, 40.0f},
                                 "0%", layout::kMidFont, palette::kText, TextAlign::Center, true);
    screen.SetActive(false);

    // An empty root object, inactive like the screen. Nothing is put under it here; it gives the
    // loader's allObjects something to refer to.
    GameObject& group = scene.CreateObject("allObjects");
    group.SetActive(false);

    loader.loadingScreen = screen.Self();
    loader.allObjects = group.Self();
    loader.slider = bar.Self<Slider>();
    loader.progressText = percent.Self<Label>();
}

}  // namespace gf
