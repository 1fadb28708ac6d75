// Boss bomb and boss bomb spawner: hits and growth pace by level, shrinking to a defuse that wins, growth or
// countdown to a blast that loses, nothing after the level has ended; the spawner's waves and payments.
#include <climits>

#include "bosses/BossBomb.h"
#include "bosses/BossBombSpawner.h"
#include "bosses/BossFixture.h"
#include "hazards/BombSpawner.h"
#include "platform/Body.h"

namespace gf::test {
namespace {

// Runs a boss bomb and its spawner on a running level and checks what they leave behind: sizes,
// the level result in telemetry, stored keys, sounds, score, ammo and copies of marker templates.
// A test builds the level first, because the object under test needs its game manager, then adds
// the object and lets one frame start it. From there it either calls methods directly or lets game
// time run. Markers stand in for bombs, balloons and effects, so that counting copies by name
// shows what was spawned.
class BossBombTest : public BossTest {
protected:
    /// A boss bomb of uniform scale on the running level, started. By default a time bomb with a long fuse,
    /// so only hits change its size.
    Ref<BossBomb> AddBossBomb(GameScene& g, float scale, bool timeBomb = true, int timeT = 100,
                              float timer = 1.0f) {
        GameObject& root = Make("bossBomb");
        root.tag = "Bomb";
        root.transform().localPosition = {1.0f, 4.0f, 15.0f};
        root.transform().localScale = glm::vec3(scale);
        auto& bomb = root.AddComponent<BossBomb>();
        bomb.gameManager = g.gm;
        bomb.timeBomb = timeBomb;
        bomb.timeT = timeT;
        bomb.timer = timer;
        bomb.destroyed = Marker("bossBombDefused");
        bomb.blast = Marker("bossBombBlast");
        // The fields above must be set before this frame, which starts the component: starting
        // reads the level, may replace the timer and, for a growing bomb, already takes the first
        // step.
        Frames(1);
        // A Ref rather than a plain reference, since a test may outlive the bomb and check that
        // the Ref has become empty.
        return bomb.Self<BossBomb>();
    }
};

// One stored level index (0-based) with the values expected once the bomb has started: the hits
// from full size to defuse, and the seconds per step.
struct ToughnessCase {
    int level;
    int maxNo;
    float timer;
};

// The cases sit on both sides of each threshold, such as 9 and 10 or 149 and 150. From index 150
// the hit count is the level index itself, up to INT_MAX, and the template's timer is kept again.
TEST_F(BossBombTest, HitsAndGrowthPaceFollowTheLevel) {
    // The template's own timer here is 1.7 s; the levels that keep it show 1.7.
    const ToughnessCase cases[] = {
        {-1, 20, 1.7f},   {4, 20, 1.7f},    {9, 20, 1.7f},    {10, 30, 0.7f},
        {29, 30, 0.7f},   {30, 80, 0.6f},   {49, 80, 0.6f},   {50, 120, 0.5f},
        {79, 120, 0.5f},  {80, 130, 0.4f},  {99, 130, 0.4f},  {100, 150, 0.3f},
        {149, 150, 0.3f}, {150, 150, 1.7f}, {160, 160, 1.7f}, {INT_MAX, INT_MAX, 1.7f},
    };
    for (const ToughnessCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level index " << c.level);
        Restart(1234);
        GameScene g = Level(c.level);
        const Ref<BossBomb> bomb = AddBossBomb(g, 1.0f, true, 100, 1.7f);
        EXPECT_EQ(bomb->levelNo, c.level);
        EXPECT_EQ(bomb->maxNo, c.maxNo);
        EXPECT_FLOAT_EQ(bomb->timer, c.timer);
        // 1.5 is the span from the largest scale, 2.0, to the smallest, 0.5, so maxNo hits cover
        // it: 1.5 / 20 = 0.075 per hit.
        EXPECT_FLOAT_EQ(bomb->decreaser, 1.5f / static_cast<float>(c.maxNo));
    }
}

TEST_F(BossBombTest, AtLevelFiveTwentyHitsTakeItFromMaxSizeToADefuseThatWins) {
    GameScene g = Level(4);
    // A value other than zero, so that either a decrement or a reset by the defuse would show.
    BombSpawner::noOfBomb = 2;
    const Ref<BossBomb> bomb = AddBossBomb(g, 2.0f);
    ASSERT_FLOAT_EQ(bomb->decreaser, 0.075f);
    const glm::vec3 at = bomb->transform().position();

    // 19 hits take off 19 * 0.075 = 1.425, leaving 2.0 - 1.425 = 0.575, one hit above the smallest
    // size.
    for (int i = 0; i < 19; ++i) bomb->Hitted();
    EXPECT_NEAR(bomb->transform().localScale.x, 0.575f, 1e-4f);
    EXPECT_NEAR(bomb->transform().localScale.z, 0.575f, 1e-4f);
    EXPECT_TRUE(g.gm->active);
    EXPECT_FALSE(bomb->gameObject().removing());

    bomb->Hitted();
    EXPECT_FALSE(g.gm->active);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "won");
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 1);
    EXPECT_EQ(g.Played("BombDestroy"), 1);
    ASSERT_EQ(Count("bossBombDefused"), 1);
    EXPECT_EQ(Copies("bossBombDefused")[0]->transform().position(), at);
    // No frame has run since the last hit, so the object is only marked for removal and the Ref
    // can still be read.
    EXPECT_TRUE(bomb->gameObject().removing());
    EXPECT_EQ(BombSpawner::noOfBomb, 2) << "no spawner count is touched";
}

TEST_F(BossBombTest, AHitAtMinSizeDefusesWithoutShrinking) {
    GameScene g = Level(4);
    const Ref<BossBomb> bomb = AddBossBomb(g, 0.5f);
    bomb->Hitted();
    EXPECT_FLOAT_EQ(bomb->transform().localScale.x, 0.5f);
    EXPECT_FALSE(g.gm->active);
    EXPECT_EQ(Count("bossBombDefused"), 1);
}

// At this level the 1 s timer is kept. The scale goes from 1.7 to 1.8 on start, then to 1.9 and
// 2.0. Reaching 2.0 does not set it off; the step after that does. The extra 0.05 s puts each
// check just past a step.
TEST_F(BossBombTest, AGrowingBossBombGrowsATenthPerStepAndGoesOffAtMaxSize) {
    GameScene g = Level(4);
    const Ref<BossBomb> bomb = AddBossBomb(g, 1.7f, false);
    // The first step comes at once as it starts.
    EXPECT_NEAR(bomb->transform().localScale.x, 1.8f, 1e-4f);
    RunFor(1.05);
    EXPECT_NEAR(bomb->transform().localScale.x, 1.9f, 1e-4f);
    EXPECT_NEAR(bomb->transform().localScale.y, 1.9f, 1e-4f);
    RunFor(1.0);
    EXPECT_NEAR(bomb->transform().localScale.x, 2.0f, 1e-4f);
    EXPECT_TRUE(g.gm->active);

    RunFor(1.0);
    EXPECT_FALSE(g.gm->active);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "lost");
    EXPECT_EQ(g.Played("Blast"), 1);
    EXPECT_EQ(Count("bossBombBlast"), 1);
    EXPECT_FALSE(bomb);
}

TEST_F(BossBombTest, ATimeBossBombGoesOffWhenItsCountReachesZero) {
    GameScene g = Level(4);
    const Ref<BossBomb> bomb = AddBossBomb(g, 1.0f, true, 3);
    // Unlike growth, the count does not drop on start: after 2.9 s it has gone from 3 to 2 to 1,
    // and the third second ends it.
    RunFor(2.9);
    EXPECT_TRUE(g.gm->active);
    EXPECT_EQ(bomb->timeT, 1);
    RunFor(0.2);
    EXPECT_FALSE(g.gm->active);
    EXPECT_EQ(Count("bossBombBlast"), 1);
}

TEST_F(BossBombTest, DefusedAfterTheLevelEndedItChangesNothingButItCanStillGoOff) {
    GameScene g = Level(4);
    // At scale 0.5 a single hit would defuse it on a running level, so the checks below show that
    // the ended level alone prevents it.
    const Ref<BossBomb> bomb = AddBossBomb(g, 0.5f, true, 2);
    g.gm->GameOver();
    bomb->Hitted();
    bomb->DestroyBomb();
    EXPECT_FALSE(bomb->gameObject().removing());
    EXPECT_EQ(Count("bossBombDefused"), 0);
    EXPECT_EQ(g.Played("BombDestroy"), 0);
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 0);
    ASSERT_EQ(LevelsEnded(), 1);

    // Its fuse still runs out: it explodes, and the lost level stays lost.
    RunFor(2.1);
    EXPECT_EQ(Count("bossBombBlast"), 1);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "lost");
}

// Built by hand because the bomb needs a Body to move. The expected speed is 0.02 * 60 = 1.2, and
// a contact with an object tagged "Right" flips its sign through the multiplier.
TEST_F(BossBombTest, ItRunsSidewaysAtConstantSpeedAndTurnsAtTheWalls) {
    GameScene g = Level(4);
    GameObject& root = Make("bossBomb");
    auto& body = root.AddComponent<Body>();
    auto& bomb = root.AddComponent<BossBomb>();
    bomb.gameManager = g.gm;
    bomb.timeBomb = true;
    bomb.rb = body.Self<Body>();
    bomb.velocity = 60;
    Frames(2);
    EXPECT_NEAR(body.velocity().x, 0.02f * 60.0f, 1e-5f);

    GameObject& wall = Make("wall");
    wall.tag = "Right";
    Contact c;
    c.other = &wall;
    bomb.OnContact(c);
    EXPECT_EQ(bomb.multiplier, -1);
    // The contact only changes the multiplier; frames must run before the body's velocity follows.
    Frames(2);
    EXPECT_NEAR(body.velocity().x, -0.02f * 60.0f, 1e-5f);
}

class BossBombSpawnerTest : public BossTest {
protected:
    /// A boss bomb spawner on the running level, started. Its bombs are markers "bombA" and "bombB", its
    /// balloon "balloon".
    Ref<BossBombSpawner> AddSpawner(GameScene& g, bool bbS = true) {
        GameObject& root = Make("bossBombSpawner");
        auto& spawner = root.AddComponent<BossBombSpawner>();
        spawner.bbS = bbS;
        spawner.gameManager = g.gm;
        spawner.poses = {Point("pose0", {-4.5f, 11.0f, 15.0f}), Point("pose1", {4.5f, 11.0f, 15.0f}),
                         Point("pose2", {0.0f, -10.0f, 15.0f})};
        spawner.bombs = {Marker("bombA"), Marker("bombB")};
        spawner.ballon = Marker("balloon");
        // The first wave is released within this frame, so positions, templates and game manager
        // have to be assigned before it.
        Frames(1);
        return spawner.Self<BossBombSpawner>();
    }
};

TEST_F(BossBombSpawnerTest, TheBaseWaitFollowsTheStoredLevelItself) {
    const struct {
        int level;
        float wait;
    } cases[] = {{4, 5.0f},  {19, 5.0f}, {20, 3.5f}, {39, 3.5f},
                 {40, 2.5f}, {59, 2.5f}, {60, 1.0f}, {INT_MAX, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level index " << c.level);
        Restart(1234);
        // A leftover count from earlier play, which the spawner's start has to clear.
        BossBombSpawner::noOfBomb = 7;
        GameScene g = Level(c.level);
        const Ref<BossBombSpawner> spawner = AddSpawner(g);
        EXPECT_EQ(spawner->levelNo, c.level);
        EXPECT_FLOAT_EQ(spawner->timeBtwBomb, c.wait);
        EXPECT_EQ(BossBombSpawner::noOfBomb, 0);
    }
}

TEST_F(BossBombSpawnerTest, AtLevelFiveEveryWavePaysAndBringsTwoOfTheFirstBombAndNoBalloon) {
    GameScene g = Level(4);
    GameManager::currScore = 500;
    Weapon::ammo = 40;
    const Ref<BossBombSpawner> spawner = AddSpawner(g);

    // The first wave comes at once.
    EXPECT_EQ(Weapon::ammo, 50);
    EXPECT_EQ(GameManager::currScore, 510);
    EXPECT_EQ(Count("bombA"), 2);

    RunFor(120.0);
    // Each wave pays 10 ammo and nothing here fires, so ammo gives the number of waves. With waits
    // of 5 to 11 s, 120 s allow 1 + 10 = 11 to 1 + 24 = 25 waves, counting the immediate one.
    const int waves = (Weapon::ammo - 40) / 10;
    // Each wave waits 5 s plus 0 to 6 s.
    EXPECT_GE(waves, 1 + 120 / 11);
    EXPECT_LE(waves, 1 + 120 / 5);
    EXPECT_EQ(GameManager::currScore, 500 + 10 * waves);
    EXPECT_EQ(Count("bombA"), 2 * waves);
    EXPECT_EQ(Count("bombB"), 0);
    EXPECT_EQ(Count("balloon"), 0);
    for (GameObject* b : Copies("bombA")) {
        // Only the first two positions may be used for these bombs; the third has x = 0 and would
        // fail.
        const float x = b->transform().position().x;
        EXPECT_TRUE(x == -4.5f || x == 4.5f) << x;
    }

    g.gm->GameOver();
    const int ammo = Weapon::ammo;
    // Longer than the longest wait of 11 s, so a wave still pending when the level ended would
    // have shown up.
    RunFor(30.0);
    EXPECT_EQ(Weapon::ammo, ammo);
    EXPECT_EQ(Count("bombA"), 2 * waves);
}

TEST_F(BossBombSpawnerTest, BalloonBombsComeOnlyWhileAllowed) {
    for (const bool bbS : {true, false}) {
        SCOPED_TRACE(bbS ? "balloons allowed" : "no balloons");
        Restart(99);
        GameScene g = Level(10);
        AddSpawner(g, bbS);
        RunFor(300.0);
        // Counts from zero ammo, unlike the test above, which sets 40 first.
        const int waves = Weapon::ammo / 10;
        // Enough waves that a random choice never turning up would point to a broken rule rather
        // than to chance.
        ASSERT_GT(waves, 20);
        if (bbS)
            EXPECT_GT(Count("balloon"), 0);
        else
            EXPECT_EQ(Count("balloon"), 0);
        // Past level index 5 both templates come, one wave in four of them doubled.
        EXPECT_GT(Count("bombB"), 0);
        // With one wave in four doubled, 40 waves bring about 50 bombs, so the total lies strictly
        // between one and two per wave.
        EXPECT_GT(Count("bombA") + Count("bombB"), waves);
        EXPECT_LT(Count("bombA") + Count("bombB"), 2 * waves);
    }
}

}  // namespace
}  // namespace gf::test
