// Game manager level ends: game over, level complete with its timed sequence and coin prize, the watch for
// the full bar, the guards against a second end, saturation and the level-end records.
#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "core/SettingKeys.h"
#include "level/GameSceneFixture.h"
#include "platform/Format.h"
#include "support/CaseNames.h"
#include "support/DrawChecks.h"

namespace gf::test {
namespace {

// Shared start for the end tests. Store values must be set before Start(), because the scene start
// reads them, for example the running score. Shared statics such as currScore are set after it,
// because the scene start overwrites them.
class GameManagerEndTest : public GameSceneTest {
protected:
    /// The game scene plus a scene list whose "FPS" entry leaves a marker, to see the level loaded again.
    GameScene Start() {
        // The "FPS" entry builds just the marker, not a game, so a reloaded scene cannot be
        // mistaken for the one made by BuildGame().
        engine->scenes().SetList(
            {{"Menu", [](Scene&) {}}, {"FPS", [](Scene& s) { s.CreateObject("nextAttempt"); }}});
        GameScene g = BuildGame();
        Frames(1);
        return g;
    }
    int Records() const { return static_cast<int>(engine->telemetry().levels.size()); }
};

TEST_F(GameManagerEndTest, GameOverStoresTheSeriesAndShowsTheDeathScreenAfterOneSecond) {
    store().SetInt(keys::HighScore, 100);
    store().SetInt(keys::GamesPlayed, 3);
    store().SetInt(keys::TotallCoins, 77);
    // The store counts completed levels, so 2 means that level 3 is being played; the record and
    // the death screen both show 3.
    store().SetInt(keys::LevelNo, 2);
    store().SetInt(keys::CurrScore, 500);
    GameScene g = Start();
    RunFor(2.0);
    // Taken before the end, since the record must hold the time at which the game was lost.
    const double clock = engine->time().clock;
    g.gm->GameOver();

    EXPECT_FALSE(g.gm->active);
    EXPECT_FALSE(GameManager::aMActive);
    EXPECT_EQ(store().GetInt(keys::GamesPlayed), 4);
    EXPECT_EQ(store().GetInt(keys::HighScore), 500);
    EXPECT_EQ(g.gm->newHS->text, "New Best");
    EXPECT_TRUE(g.gm->hsAnim->GetBool("NewHS"));
    EXPECT_EQ(store().GetInt(keys::LastScore), 500);
    // The running score is cleared for the next series, while the last score keeps the 500.
    EXPECT_EQ(store().GetInt(keys::CurrScore), 0);
    EXPECT_EQ(engine->telemetry().soundsStarted["Complete"], 1);
    EXPECT_EQ(g.camera->anim->TriggerCount("LS"), 1);
    EXPECT_TRUE(engine->log().Contains("hota"));

    ASSERT_EQ(Records(), 1);
    const LevelEndRecord& r = engine->telemetry().levels[0];
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.result, "lost");
    EXPECT_EQ(r.score, 500);
    EXPECT_EQ(r.coins, 77);
    EXPECT_NEAR(r.gameTime, clock, 1e-9);  // the scene started at clock 0

    // 0.9 s and then 0.1 s enclose the one second delay: nothing may change before it, and the
    // panels must have swapped when it is over.
    RunFor(0.9);
    EXPECT_FALSE(g.deadPanel->activeSelf());
    EXPECT_TRUE(g.mainUI->activeSelf());
    RunFor(0.1);
    EXPECT_TRUE(g.deadPanel->activeSelf());
    EXPECT_FALSE(g.mainUI->activeSelf());
    EXPECT_EQ(g.ui->levelName->text, "Level 3");
    EXPECT_EQ(g.ui->scoreText->text, "SCORE 500");
    EXPECT_EQ(g.ui->highScoreText->text, "500");

    // A repeated game over is ignored.
    g.gm->GameOver();
    EXPECT_EQ(store().GetInt(keys::GamesPlayed), 4);
    EXPECT_EQ(engine->telemetry().soundsStarted["Complete"], 1);
    EXPECT_EQ(Records(), 1);
}

// A score below the best leaves the best score, its label and its animation alone, but is still
// stored as the last score.
TEST_F(GameManagerEndTest, GameOverBelowTheHighScoreKeepsItAndSaysNothing) {
    store().SetInt(keys::HighScore, 1000);
    store().SetInt(keys::CurrScore, 500);
    GameScene g = Start();
    g.gm->GameOver();
    EXPECT_EQ(store().GetInt(keys::HighScore), 1000);
    EXPECT_EQ(g.gm->newHS->text, "");
    EXPECT_FALSE(g.gm->hsAnim->GetBool("NewHS"));
    EXPECT_EQ(store().GetInt(keys::LastScore), 500);
}

TEST_F(GameManagerEndTest, GameOverSilencesGamePlaySoundsButNotTheGameOverSound) {
    GameScene g = Start();
    g.gm->GameOver();
    // Asked for after the end, when aMActive is already false, so it must not start. The count for
    // "Complete" shows that the end sound itself came through.
    AudioManager::instance->Play("Blast");
    EXPECT_EQ(g.Played("Blast"), 0);
    EXPECT_EQ(g.Played("Complete"), 1);
}

TEST_F(GameManagerEndTest, LevelCompleteSequenceAdvancesTheLevelPaysAndReloadsOnTime) {
    // The scene start raises this to 3, so the 0 checked below is a reset made by the win.
    store().SetInt(keys::Stuck, 2);
    store().SetInt(keys::TotallCoins, 50);
    store().SetInt(keys::HighScore, 100);
    GameScene g = Start();
    // Set after the scene start, which would replace it with the stored score. The win writes it
    // to both the running and the high score.
    GameManager::currScore = 300;
    g.gm->LevelComplete();

    EXPECT_FALSE(g.gm->active);
    EXPECT_EQ(store().GetInt(keys::Stuck), 0);
    EXPECT_EQ(store().GetInt(keys::HighScore), 300);
    EXPECT_EQ(store().GetInt(keys::CurrScore), 300);
    // A win stores a new high score but, unlike a game over, does not announce it.
    EXPECT_EQ(g.gm->newHS->text, "");
    EXPECT_FALSE(g.mainUI->activeSelf());
    EXPECT_EQ(g.camera->anim->TriggerCount("MS"), 1);
    EXPECT_TRUE(g.gm->finishPanel->activeSelf());
    EXPECT_EQ(g.gm->finishLevelText->text, "Level 1");
    EXPECT_EQ(g.Played("Finish"), 1);
    ASSERT_EQ(Records(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "won");
    // The record is written at once, before the level number advances and before the prize is
    // paid, hence level 1 and 50 coins.
    EXPECT_EQ(engine->telemetry().levels[0].level, 1);
    EXPECT_EQ(engine->telemetry().levels[0].score, 300);
    EXPECT_EQ(engine->telemetry().levels[0].coins, 50);

    // Times from the win: the level advances at 1 s, the label follows at 2 s, the coins are paid
    // at 3 s, the loading screen appears at 6.5 s and the scene is loaded again by 8.5 s. Most
    // steps are checked 0.1 s early and again when due.
    RunFor(0.9);
    EXPECT_EQ(store().GetInt(keys::LevelNo), 0);
    RunFor(0.1);
    EXPECT_EQ(store().GetInt(keys::LevelNo), 1);
    EXPECT_EQ(g.Played("Victory"), 1);
    EXPECT_TRUE(engine->log().Contains("Restart"));
    EXPECT_EQ(g.gm->finishLevelText->text, "Level 1");
    RunFor(1.0);
    EXPECT_EQ(g.gm->finishLevelText->text, "Level 2");

    RunFor(0.9);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 50);
    EXPECT_EQ(g.Played("PUCoin"), 0);
    RunFor(0.1);
    // The prize is random, so the test reads the drawn amount and checks its range, then uses it
    // to check the total and the label.
    const int won = g.gm->tempCoin;
    EXPECT_GE(won, 100);
    EXPECT_LT(won, 500);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 50 + won);
    EXPECT_EQ(g.gm->finishCoinText->text, FormatInt(won));
    EXPECT_EQ(g.Played("PUCoin"), 1);

    RunFor(3.4);
    EXPECT_FALSE(g.loadingScreen->activeSelf());
    RunFor(0.1);
    EXPECT_TRUE(g.loadingScreen->activeSelf());
    RunFor(2.0);
    EXPECT_EQ(engine->scenes().activeName(), "FPS");
    EXPECT_NE(scene().Find("nextAttempt"), nullptr);
    // The reference turns false once the old scene and its game manager are gone, so g.gm must not
    // be used after the reload.
    EXPECT_FALSE(g.gm);
}

TEST_F(GameManagerEndTest, BossLevelCompleteMovesOnToTheNextBossLayout) {
    // 4 completed levels make this level 5, a multiple of 5 and so a boss level.
    store().SetInt(keys::LevelNo, 4);
    store().SetInt(keys::BossLevelNo, 2);
    GameScene g = Start();
    // A boss level starts with the time scale at 0; the win is called after that pause.
    RunUntilTimeRuns();
    g.gm->LevelComplete();
    EXPECT_EQ(store().GetInt(keys::BossLevel), 0);
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 3);
}

struct CoinCase {
    int storedLevel;  // before the win; the prize is drawn by this + 1
    // Ends of the prize range. The sequence test above treats the upper end as excluded: from 100
    // up to, but not including, 500.
    int lo, hi;
};

void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << "StoredLevel" << c.storedLevel;
}

class LevelCoinsTest : public GameSceneTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(LevelCoinsTest, PrizeIsDrawnFromTheRangeOfTheLevelsCompleted) {
    std::vector<int> prizes;
    // A single draw could only show that a prize lies inside the range. A restart with another
    // seed for each draw gives 25 prizes to judge how the range is covered.
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        Restart(seed);
        store().SetInt(keys::LevelNo, GetParam().storedLevel);
        GameScene g = BuildGame();
        Frames(1);
        RunUntilTimeRuns();  // boss levels pause first
        g.gm->LevelComplete();
        RunFor(3.0);
        prizes.push_back(g.gm->tempCoin);
        // Total and prize match because each run begins without coins and pays once.
        EXPECT_EQ(store().GetInt(keys::TotallCoins), g.gm->tempCoin);
    }
    EXPECT_TRUE(CoversRange(prizes, GetParam().lo, GetParam().hi));
}

// The cases sit on both sides of each step: 8 + 1 = 9 still pays from the first range, 9 + 1 = 10
// from the second, and the same holds at 20 and 30. 5000 shows that the last range has no upper
// level.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCoinsTest,
                         ::testing::Values(CoinCase{8, 100, 500}, CoinCase{9, 500, 1500},
                                           CoinCase{18, 500, 1500}, CoinCase{19, 750, 2000},
                                           CoinCase{28, 750, 2000}, CoinCase{29, 1000, 5000},
                                           CoinCase{5000, 1000, 5000}),
                         PrintedName());

TEST_F(GameManagerEndTest, StoredCountersSaturateAtTheTopOfTheIntRange) {
    store().SetInt(keys::LevelNo, INT_MAX);
    store().SetInt(keys::BossLevel, 1);
    store().SetInt(keys::BossLevelNo, INT_MAX);
    // Only 10 below the top, while the prize here is at least 1000, so a plain addition would
    // overflow; the total must stop at INT_MAX.
    store().SetInt(keys::TotallCoins, INT_MAX - 10);
    GameScene g = Start();
    RunUntilTimeRuns();
    g.gm->LevelComplete();
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), INT_MAX);
    // The record holds the level as an int and stops at INT_MAX, whereas the label below shows the
    // true sum, 2147483648.
    EXPECT_EQ(engine->telemetry().levels.at(0).level, INT_MAX);
    RunFor(3.0);
    EXPECT_EQ(store().GetInt(keys::LevelNo), INT_MAX);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), INT_MAX);
    EXPECT_EQ(g.gm->finishLevelText->text, "Level 2147483648");
    EXPECT_GE(g.gm->tempCoin, 1000);

    // A game over counts the attempt through a different counter, so it needs a scene of its own.
    GameScene lost = BuildGame();
    store().SetInt(keys::GamesPlayed, INT_MAX);
    lost.gm->GameOver();
    EXPECT_EQ(store().GetInt(keys::GamesPlayed), INT_MAX);
}

// Winning the last level the game plays keeps the stored level (never backwards, never past the last), pays
// as any win does, and says so once per win.
TEST_F(GameManagerEndTest, WinningTheLastLevelPlaysItAgain) {
    constexpr int kLast = 10;
    const struct {
        const char* name;
        int stored, after;
        bool lastSaid;
    } cases[] = {
        {"the level before the last", kLast - 1, kLast, false},
        {"the last level", kLast, kLast, true},
        {"a stored level past the last one", kLast + 2, kLast + 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(1);
        store().SetInt(keys::LevelNo, c.stored);
        store().SetInt(keys::TotallCoins, 0);
        GameScene g = Start();
        // Set after the scene start but before the win, which is where the limit is applied.
        g.gm->lastLevelNo = kLast;
        RunUntilTimeRuns();
        g.gm->LevelComplete();
        RunFor(3.0);
        EXPECT_EQ(store().GetInt(keys::LevelNo), c.after);
        EXPECT_EQ(store().GetInt(keys::Stuck), 0);
        // The label is one above the stored level: 9 advances to 10 and shows "Level 11", 10 stays
        // and shows "Level 11" too, 12 stays and shows "Level 13".
        EXPECT_EQ(g.gm->finishLevelText->text, "Level " + std::to_string(c.after + 1));
        EXPECT_GE(g.gm->tempCoin, 100);
        EXPECT_EQ(store().GetInt(keys::TotallCoins), g.gm->tempCoin);
        // Built from the level just played. For the stored 9 this is the text for level 10, which
        // must not be in the log.
        const std::string said =
            "Level " + std::to_string(c.stored + 1) + " is the last level; it is played again";
        EXPECT_EQ(engine->log().Contains(said), c.lastSaid);
    }
}

TEST_F(GameManagerEndTest, LevelCompletesAtTheFirstFrameAfterTheRepeatingCallFillsTheBar) {
    GameScene g = Start();
    // CheckLC is the watch for the full bar. The test runs it on the spawner, since BuildGame()
    // alone does not start it here.
    g.spawner->Begin(g.gm->CheckLC());
    GameManager::sliderValue = 5.0f;
    // -1 means that the bar is not full yet; from 0 on it counts the frames since then.
    int framesAfterFill = -1;
    // The limit of 120 frames, about 2 s, keeps the loop finite if the level never completes.
    for (int i = 0; i < 120 && g.gm->active; ++i) {
        Frames(1);
        // Counting comes before the detection below, so the frame that fills the bar counts as 0
        // and the one after it as 1.
        if (framesAfterFill >= 0) ++framesAfterFill;
        if (framesAfterFill < 0 && g.gm->levelSlider->value() == 5.0f) {
            framesAfterFill = 0;
            EXPECT_TRUE(g.gm->active) << "the watch tests before the repeating call in a frame";
            EXPECT_NEAR(engine->time().clock, 0.3, 1e-6);
        }
    }
    EXPECT_FALSE(g.gm->active);
    EXPECT_EQ(framesAfterFill, 1);
    EXPECT_EQ(store().GetInt(keys::Stuck), 0);
}

TEST_F(GameManagerEndTest, WatchEndsWithoutEffectAfterAGameOver) {
    GameScene g = Start();
    g.spawner->Begin(g.gm->CheckLC());
    g.gm->GameOver();
    GameManager::sliderValue = 5.0f;
    // Long enough for a win to have advanced the level, which happens 1 s after it. Stuck keeps
    // the 1 from the scene start, since only a win resets it.
    RunFor(3.0);
    EXPECT_EQ(store().GetInt(keys::LevelNo), 0);
    EXPECT_EQ(store().GetInt(keys::Stuck), 1);
    ASSERT_EQ(Records(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "lost");
}

TEST_F(GameManagerEndTest, GameOverAfterLevelCompleteChangesNothing) {
    store().SetInt(keys::CurrScore, 40);
    GameScene g = Start();
    g.gm->LevelComplete();
    g.gm->GameOver();
    EXPECT_TRUE(GameManager::aMActive);
    EXPECT_EQ(store().GetInt(keys::GamesPlayed), 0);
    EXPECT_EQ(store().GetInt(keys::CurrScore), 40);
    // Find tells a value that was never written from a stored 0, which GetInt would not.
    EXPECT_FALSE(store().Find(keys::LastScore).has_value());
    EXPECT_EQ(g.Played("Complete"), 0);
    EXPECT_EQ(g.camera->anim->TriggerCount("LS"), 0);
    // Goes past the one second after which a game over would show the death screen. The one record
    // is that of the win.
    RunFor(1.5);
    EXPECT_FALSE(g.deadPanel->activeSelf());
    EXPECT_EQ(Records(), 1);
}

TEST_F(GameManagerEndTest, SecondLevelCompleteNeitherAdvancesTwiceNorPaysTwice) {
    GameScene g = Start();
    g.gm->LevelComplete();
    // The second call falls inside the running sequence, before the level advances at 1 s.
    RunFor(0.5);
    g.gm->LevelComplete();
    // At 4.5 s a second sequence would have paid as well, at 3.5 s, yet the reload has not begun,
    // so g.gm is still valid.
    RunFor(4.0);
    EXPECT_EQ(store().GetInt(keys::LevelNo), 1);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), g.gm->tempCoin);
    EXPECT_EQ(g.Played("Finish"), 1);
    EXPECT_EQ(g.Played("PUCoin"), 1);
    EXPECT_EQ(Records(), 1);
}

TEST_F(GameManagerEndTest, LevelEndRecordCarriesTheWeaponsCounters) {
    GameScene g = BuildGame([this](GameScene& s) { s.gm->weapon = AddOn<Weapon>(scene(), "weapon"); });
    Frames(1);
    // The counters are set after the scene has started, so the record must take them at the moment
    // the level ends.
    g.gm->weapon->shots = 7;
    g.gm->weapon->hits = 3;
    g.gm->GameOver();
    ASSERT_EQ(Records(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].shots, 7);
    EXPECT_EQ(engine->telemetry().levels[0].hits, 3);
}

}  // namespace
}  // namespace gf::test
