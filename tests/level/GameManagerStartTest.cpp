// Game manager set-up: scene start, level start, the skip-level offer, boss levels and the level music.
#include <climits>
#include <ostream>

#include "level/GameSceneFixture.h"
#include "core/SettingKeys.h"
#include "support/CaseNames.h"

namespace gf::test {
namespace {

using GameManagerStartTest = GameSceneTest;

TEST_F(GameManagerStartTest, FreshStoreStartsLevelOneAsANormalLevel) {
    // A value other than 60 proves that the scene start sets the frame rate.
    engine->time().targetFrameRate = 30;
    Weapon::ammo = 42;
    GameScene g = BuildGame();
    // The attempt is counted during the scene start, before the first frame; the labels are
    // checked after that frame.
    EXPECT_EQ(store().GetInt(keys::Stuck), 1);
    EXPECT_EQ(engine->time().targetFrameRate, 60);
    Frames(1);

    EXPECT_EQ(store().GetInt(keys::BossLevel), 0);
    EXPECT_EQ(g.gm->levelNoText->text, "Level 1");
    EXPECT_EQ(g.gm->scoreText->text, "0");
    EXPECT_EQ(g.gm->ammoText->text, "42");
    EXPECT_TRUE(g.gm->tutorailUI->activeSelf());
    EXPECT_FALSE(g.gm->nISkipLevel->activeSelf());
    EXPECT_TRUE(g.gm->normalSpawners->activeSelf());
    EXPECT_FALSE(g.gm->blM->activeSelf());
    EXPECT_FALSE(g.gm->bossLevelUI->activeSelf());
    EXPECT_FLOAT_EQ(g.gtc->cameraSpeed, 5.0f);
    // The bar's maximum is the quota of 5 balls for level one.
    EXPECT_FLOAT_EQ(g.gm->levelSlider->maxValue, 5.0f);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_TRUE(GameManager::aMActive);
    EXPECT_TRUE(g.gm->active);
}

TEST_F(GameManagerStartTest, StoredProgressAndStaleSharedValuesAreTakenOverAtSceneStart) {
    store().SetInt(keys::CurrScore, 12345);
    store().SetFloat(keys::Sensitivity, 7.5f);
    store().SetInt(keys::GamesPlayed, 2);
    store().SetInt(keys::LevelNo, 6);
    store().SetInt(keys::Stuck, 1);
    // What a lost level leaves behind.
    GameManager::sliderValue = 3.0f;
    GameManager::addScore = true;
    GameManager::aMActive = false;
    GameManager::currScore = 999;

    GameScene g = BuildGame();
    EXPECT_EQ(store().GetInt(keys::Stuck), 2);
    // The stored score wins over the stale 999 left in memory.
    EXPECT_EQ(GameManager::currScore, 12345);
    EXPECT_FLOAT_EQ(GameManager::sliderValue, 0.0f);
    EXPECT_FALSE(GameManager::addScore);
    EXPECT_TRUE(GameManager::aMActive);
    EXPECT_EQ(g.gm->scoreText->text, "12.345K");
    EXPECT_FLOAT_EQ(g.gtc->cameraSpeed, 7.5f);
    Frames(2);

    // Shows that the stale addScore was dropped and not played as a new score.
    EXPECT_EQ(g.gm->scoreAnim->TriggerCount("Add"), 0);
    EXPECT_EQ(g.gm->levelNoText->text, "Level 7");
    EXPECT_FALSE(g.gm->tutorailUI->activeSelf());
    // The bar's maximum is the quota the spawner drew for this level.
    EXPECT_FLOAT_EQ(g.gm->levelSlider->maxValue, static_cast<float>(g.spawner->maxNoOfBalls));
    EXPECT_GE(g.spawner->maxNoOfBalls, 5);
    EXPECT_LE(g.spawner->maxNoOfBalls, 7);
}

// Offered from the fourth attempt on: a stored 3 becomes 4 at the scene start, a stored 2 becomes
// 3.
struct SkipCase {
    int storedStuck;  // before the scene starts, which adds 1
    bool offered;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << "Stuck" << c.storedStuck;
}

class SkipOfferTest : public GameSceneTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipOfferTest, FourthAttemptShowsTheSkipOfferForFiveSeconds) {
    store().SetInt(keys::Stuck, GetParam().storedStuck);
    GameScene g = BuildGame();
    // The references are kept so that their turning false shows the objects destroyed; an inactive
    // object would still read as true.
    const Ref<GameObject> offer = g.gm->nISkipLevel;
    const Ref<GameObject> button = g.gm->skipLevel;
    EXPECT_EQ(offer->activeSelf(), GetParam().offered);
    // No rewarded video is ready, so the button itself stays hidden.
    EXPECT_FALSE(button->activeSelf());
    RunFor(4.9);
    EXPECT_TRUE(offer);
    EXPECT_TRUE(button);
    RunFor(0.1);
    EXPECT_FALSE(button);
    // The button is destroyed after 5 s in both cases. The offer itself goes only when it was
    // shown; otherwise it stays, inactive.
    EXPECT_EQ(static_cast<bool>(offer), !GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Attempts, SkipOfferTest, ::testing::Values(SkipCase{2, false}, SkipCase{3, true}),
                         PrintedName());

TEST_F(GameManagerStartTest, BossLevelStandsStillForTwoRealSecondsWithoutRepeatingCalls) {
    store().SetInt(keys::LevelNo, 4);
    // Becomes 4 at the scene start, so the skip offer and the boss pause meet in one scene.
    store().SetInt(keys::Stuck, 3);
    store().SetInt(keys::TotallCoins, 7);
    GameScene g = BuildGame();
    EXPECT_EQ(store().GetInt(keys::BossLevel), 1);
    EXPECT_FALSE(g.gm->normalSpawners->activeSelf());
    EXPECT_TRUE(g.gm->bossLevelUI->activeSelf());
    EXPECT_TRUE(g.gm->blM->activeSelf());
    EXPECT_TRUE(g.gm->nISkipLevel->activeSelf());

    Frames(1);
    ASSERT_EQ(engine->time().timeScale, 0.0f);
    // The pause has to be measured on the real clock, because the game clock stands still while
    // the time scale is 0.
    const double pauseStart = engine->time().realClock;
    const double clockAtPause = engine->time().clock;
    RunUntilTimeRuns();
    // The end of the pause is noticed only at a frame, so one and a half frames of tolerance are
    // allowed.
    EXPECT_NEAR(engine->time().realClock - pauseStart, 2.0, 1.5 / 60.0);
    EXPECT_DOUBLE_EQ(engine->time().clock, clockAtPause);
    // The coin label is written by the first repeating call only: none ran during the pause.
    EXPECT_EQ(g.gm->coinText->text, "");

    const Ref<ParticleEffect> effect = g.gm->bossLevel;
    const Ref<GameObject> offer = g.gm->nISkipLevel;
    // Far enough past the pause for the first repeating call to have written the coins, but short
    // of the 0.5 s at which the effect is destroyed.
    RunFor(0.45);
    EXPECT_TRUE(effect);
    EXPECT_EQ(g.gm->coinText->text, "7");
    RunFor(0.05);
    EXPECT_FALSE(effect);
    // 3 s after the pause, earlier than the 5 s from the scene start.
    RunFor(2.45);
    EXPECT_TRUE(offer);
    RunFor(0.05);
    EXPECT_FALSE(offer);
}

TEST_F(GameManagerStartTest, LargestStoredLevelNumberNeitherOverflowsTheLabelNorTheBossTest) {
    // The level shown is the stored number plus one, which no longer fits an int here, so the sum
    // needs a wider type. The attempt counter stays at its top value instead.
    store().SetInt(keys::LevelNo, INT_MAX);
    store().SetInt(keys::Stuck, INT_MAX);
    GameScene g = BuildGame();
    EXPECT_EQ(store().GetInt(keys::Stuck), INT_MAX);
    // 2147483648 is no multiple of 5.
    EXPECT_EQ(store().GetInt(keys::BossLevel), 0);
    Frames(1);
    EXPECT_EQ(g.gm->levelNoText->text, "Level 2147483648");
}

TEST_F(GameManagerStartTest, LevelMusicRunsOnWithinAThemeGroupAndRestartsWhenTheGroupChanges) {
    // Each load of "FPS" builds a whole game, so the music has to carry over from one scene to the
    // next.
    engine->scenes().SetList({{"FPS", [this](Scene&) { BuildGame(); }}});
    struct Step {
        int theme;
        // Starts counted since the first step, not per step. Theme 1 adds none because theme 0
        // already plays "Loop1"; theme 4 starts it a second time after "Loop2" has played.
        int loop1Starts, loop2Starts;
    };
    // Themes 0, 1 and 4 play "Loop1", the others "Loop2".
    const Step steps[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 1}, {3, 1, 1}, {4, 2, 1}, {5, 2, 2}};
    bool first = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.theme);
        store().SetInt(keys::Theme, step.theme);
        if (first)
            engine->scenes().LoadNow(0);
        else
            engine->scenes().Load("FPS");
        first = false;
        Frames(2);
        AudioManager& audio = *AudioManager::instance;
        const bool one = step.theme < 2 || step.theme == 4;
        EXPECT_EQ(audio.loop1Playing, one);
        EXPECT_EQ(audio.loop2Playing, !one);
        // The scenes are built inside the scene list, which drops their GameScene. This empty one
        // gets just the audio manager, which is what Played and FindSound work on here.
        GameScene g;
        g.audio = AudioManager::instance;
        EXPECT_EQ(g.Played("Loop1"), step.loop1Starts);
        EXPECT_EQ(g.Played("Loop2"), step.loop2Starts);
        EXPECT_EQ(g.FindSound("Loop1")->source->playing(), one);
        EXPECT_EQ(g.FindSound("Loop2")->source->playing(), !one);
    }
}

TEST_F(GameManagerStartTest, LevelStartStopsTheMenuMusic) {
    GameScene g = BuildGame();
    Frames(1);
    AudioManager::instance->PlayUninterupted("MainMenu");
    ASSERT_TRUE(g.FindSound("MainMenu")->source->playing());
    // A second level start while the menu music plays. The assertion before it makes sure that
    // there was something to stop.
    BuildGame();
    Frames(1);
    EXPECT_FALSE(g.FindSound("MainMenu")->source->playing());
}

}  // namespace
}  // namespace gf::test
