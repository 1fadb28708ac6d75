// Scene loader: loading screen, the real-time half second, the time-scale reset and the progress display.
#include <algorithm>
#include <string>
#include <vector>

#include "frontend/LevelLoader.h"
#include "platform/Ui.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Drives the scene loader frame by frame from a small menu scene to a scene named FPS. The fixture
// registers both scenes, loads the first and wires the loader to a loading screen, an object
// group, a slider and a label, with the first two switched off so that their activation can be
// observed. One frame then runs before a test calls LoadLevel. The tests follow the load through
// the engine's clocks and through references that become empty once the menu scene is replaced.
class LevelLoaderTest : public EngineTest {
protected:
    LevelLoaderTest() {
        engine->scenes().SetList(
            {{"Menu", [](Scene&) {}}, {"FPS", [](Scene& s) { s.CreateObject("fpsThing"); }}});
        engine->scenes().LoadNow(0);
        engine->scenes().backgroundFrames = 12;
        scene().Build([&](Scene& s) {
            loader = s.CreateObject("ll").AddComponent<LevelLoader>().Self<LevelLoader>();
            loadingScreen = s.CreateObject("loadingScreen").Self();
            loadingScreen->SetActive(false);
            allObjects = s.CreateObject("allObjects").Self();
            allObjects->SetActive(false);
            slider = s.CreateObject("slider").AddComponent<Slider>().Self<Slider>();
            progressText = s.CreateObject("progressText").AddComponent<Label>().Self<Label>();
            loader->loadingScreen = loadingScreen;
            loader->allObjects = allObjects;
            loader->slider = slider;
            loader->progressText = progressText;
        });
        Frames(1);
    }

    Ref<LevelLoader> loader;
    Ref<GameObject> loadingScreen, allObjects;
    Ref<Slider> slider;
    Ref<Label> progressText;
};

TEST_F(LevelLoaderTest, LoadsBehindTheLoadingScreenAndShowsTheProgress) {
    engine->time().timeScale = 0.0f;  // left while paused
    loader->LoadLevel("FPS");
    EXPECT_TRUE(loadingScreen->activeSelf());
    const double start = engine->time().realClock;
    while (!allObjects->activeSelf()) Frames(1);
    // Game time stands still at scale 0, so only a wait on the real clock can end here.
    EXPECT_NEAR(engine->time().realClock - start, 0.5, 1e-6);
    EXPECT_EQ(engine->time().timeScale, 1.0f);

    // The bar's last value is written in the frame the new scene takes over, so it is seen through the
    // slider's change handler; the label is read between frames.
    std::vector<float> values;
    slider->onChange.push_back([&values](float v) { values.push_back(v); });
    std::vector<std::string> texts;
    // The label belongs to the old scene, so its reference turns empty when the new scene takes
    // over, and that ends the loop. Only changes of text are kept.
    while (progressText) {
        if (texts.empty() || texts.back() != progressText->text) {
            texts.push_back(progressText->text);
            if (texts.back() == "50%") {
                EXPECT_FLOAT_EQ(slider->value(), 0.5f);
            }
        }
        Frames(1);
    }
    EXPECT_EQ(engine->scenes().activeName(), "FPS");
    EXPECT_NE(scene().Find("fpsThing"), nullptr);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "0%");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "50%"), texts.end());
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(LevelLoaderTest, UnknownSceneIsReportedAndNothingIsReplaced) {
    loader->LoadLevel("Nowhere");
    // At 60 frames a second this is one second, well past the half-second wait, so a late scene
    // change would show.
    Frames(60);
    EXPECT_TRUE(engine->log().Contains("Scene Nowhere not found"));
    EXPECT_EQ(engine->scenes().activeName(), "Menu");
    // A live reference proves that the menu's objects were not torn down.
    EXPECT_TRUE(loader);
}

}  // namespace
}  // namespace gf::test
