// What the app does with window events between frames: the pause on focus loss and F12 screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/WindowActions.h"
#include "content/scenes/GameScenes.h"
#include "level/GameManager.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "support/RunBinary.h"

namespace gf::test {
namespace {

class WindowActionsTest : public EngineTest {
protected:
    void SetUp() override {
        engine->scenes().SetList(GameSceneList());
        engine->scenes().LoadNow(engine->scenes().IndexOf("FPS"));
        RunFor(1.0);
        gm = scene().FindFirst<GameManager>();
        ASSERT_TRUE(gm);
    }
    // One frame whose window input is changed by edit, then the app's handling of it.
    void FrameWith(const std::function<void(InputFrame&)>& edit) {
        engine->inputHook = [&](InputFrame& f, double&) { edit(f); };
        engine->RunFrame();
        engine->inputHook = nullptr;
        HandleWindowActions(*engine, dataDir.path());
    }
    GameManager* gm = nullptr;
    TempDir dataDir;
};

TEST_F(WindowActionsTest, LosingFocusPausesARunningLevelAndNothingElse) {
    FrameWith([](InputFrame& f) { f.focusGained = true; });
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    FrameWith([](InputFrame& f) { f.focusLost = true; });
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    gm->ResumeGame();

    // A level that has ended is left to its closing sequence.
    gm->active = false;
    FrameWith([](InputFrame& f) { f.focusLost = true; });
    EXPECT_EQ(engine->time().timeScale, 1.0f);
}

TEST_F(WindowActionsTest, F12SavesIntoTheDataDirOrSaysWhyNot) {
    const auto screenshotLines = [&] {
        std::vector<std::string> found;
        for (const LogLine& l : engine->log().Lines())
            if (l.text.find("screenshot") != std::string::npos) found.push_back(l.text);
        return found;
    };
    FrameWith([](InputFrame& f) { f.keysHeld.push_back(Key::F12); });  // held, not pressed
    EXPECT_TRUE(screenshotLines().empty());
    FrameWith([](InputFrame& f) { f.keysPressed.push_back(Key::F12); });
    // Headless nothing is drawn, so the press is answered with the reason.
    const auto lines = screenshotLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(dataDir.path() + "/screenshot-"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("headless runs draw nothing"), std::string::npos) << lines[0];
}

TEST(ScreenshotPathTest, ASecondShotInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    const long long t = 1700000000;
    const std::filesystem::path first = FreeScreenshotPath(dir.path(), t);
    EXPECT_EQ(first.parent_path(), dir.path());
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(first.filename().string().rfind("screenshot-", 0), 0u);
    std::ofstream(first) << "png";
    const std::filesystem::path second = FreeScreenshotPath(dir.path(), t);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
}

}  // namespace
}  // namespace gf::test
