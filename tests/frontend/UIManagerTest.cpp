// Interim death screen: what it shows, the restart and the click sound.
#include <memory>

#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "level/SettingKeys.h"
#include "platform/AudioSource.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

class UIManagerTest : public EngineTest {
protected:
    UIManagerTest() {
        AudioManager::ResetShared();
        GameManager::ResetShared();
        engine->scenes().SetList(
            {{"Menu", [](Scene&) {}}, {"FPS", [](Scene& s) { s.CreateObject("fpsThing"); }}});
        scene().Build([&](Scene& s) {
            auto& am = s.CreateObject("AudioManager").AddComponent<AudioManager>();
            Sound click;
            click.name = "Click";
            auto clip = std::make_shared<AudioClip>();
            clip->samples.assign(100, 0);
            click.clip = clip;
            am.sounds = {click};
            ui = s.CreateObject("uIManager").AddComponent<UIManager>().Self<UIManager>();
            ui->mainUI = s.CreateObject("mainUI").Self();
            ui->deadPanel = s.CreateObject("deadUI").Self();
            ui->deadPanel->SetActive(false);
            ui->levelText = s.CreateObject("levelName").AddComponent<Label>().Self<Label>();
            ui->scoreText = s.CreateObject("scoreText").AddComponent<Label>().Self<Label>();
            ui->highScoreText = s.CreateObject("highScoreText").AddComponent<Label>().Self<Label>();
        });
        Frames(1);
    }
    ~UIManagerTest() override { AudioManager::ResetShared(); }

    Ref<UIManager> ui;
};

struct DeadCase {
    int levelNo, lastScore, highScore;
    const char *level, *score, *high;
};

class DeadScreenTest : public UIManagerTest, public ::testing::WithParamInterface<DeadCase> {};

TEST_P(DeadScreenTest, ShowsLevelScoreAndHighScore) {
    const DeadCase& c = GetParam();
    engine->settings().SetInt(keys::LevelNo, c.levelNo);
    engine->settings().SetInt(keys::LastScore, c.lastScore);
    engine->settings().SetInt(keys::HighScore, c.highScore);
    ui->ShowDeadUI();
    EXPECT_FALSE(ui->mainUI->activeSelf());
    EXPECT_TRUE(ui->deadPanel->activeSelf());
    EXPECT_EQ(ui->levelText->text, c.level);
    EXPECT_EQ(ui->scoreText->text, c.score);
    EXPECT_EQ(ui->highScoreText->text, c.high);
}

INSTANTIATE_TEST_SUITE_P(Values, DeadScreenTest,
                         ::testing::Values(DeadCase{0, 0, 0, "Level 1", "SCORE 0", "0"},
                                           DeadCase{6, 10001, 10000, "Level 7", "SCORE 10001", "10000"},
                                           DeadCase{6, 20, 10001, "Level 7", "SCORE 20", "10.001K"},
                                           DeadCase{2147483647, 5, 5, "Level 2147483648", "SCORE 5", "5"}));

TEST_F(UIManagerTest, RestartLoadsTheGameSceneAfresh) {
    ui->RestartScene();
    Frames(1);
    EXPECT_EQ(engine->scenes().activeName(), "FPS");
    EXPECT_FALSE(ui);
}

TEST_F(UIManagerTest, ClickPlaysEvenAfterAGameOver) {
    GameManager::aMActive = false;
    ui->Click();
    EXPECT_EQ(AudioManager::instance->sounds[0].source->timesPlayed(), 1);
    ui->ShowRewardPanel();  // placeholder: nothing happens yet
}

}  // namespace
}  // namespace gf::test
