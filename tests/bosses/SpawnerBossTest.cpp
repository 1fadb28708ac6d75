// Spawner boss: health and wave pace by level, the path, the waves, the hits with the one recovery and its
// extra wave, and hits after the level has ended.
#include <climits>

#include "bosses/BossFixture.h"
#include "bosses/SpawnerBoss.h"
#include "platform/AnimationController.h"
#include "platform/ParticleEffect.h"
#include "platform/Ui.h"

namespace gf::test {
namespace {

// Hits are made by calling Hitted directly, while the waves and the path run on engine time, so a
// test can check either without disturbing the other.
class SpawnerBossTest : public BossTest {
protected:
    struct Rig {
        Ref<SpawnerBoss> boss;
        Ref<Slider> bar;
        Ref<ParticleEffect> wave;
        Ref<AnimationController> anim;
        Ref<GameObject> spawnPos;
    };

    /// A spawner boss on the running level, started. Its waves are two markers, "waveA" then "waveB".
    Rig AddBoss(GameScene& g) {
        Rig r;
        GameObject& root = Make("spawnerBoss");
        auto& boss = root.AddComponent<SpawnerBoss>();
        r.boss = boss.Self<SpawnerBoss>();
        boss.gameManager = g.gm;
        boss.pointA = {-4.0f, 5.0f, 15.0f};
        boss.pointB = {4.0f, 5.0f, 15.0f};
        boss.bombs = {Marker("waveA"), Marker("waveB")};
        boss.blastParticle = Marker("bossBlast");
        r.bar = boss.spawnerSlider = Make("spawnerSlider").AddComponent<Slider>().Self<Slider>();
        GameObject& model = scene().CreateObject("model", &root.transform());
        r.anim = boss.anim = model.AddComponent<AnimationController>().Self<AnimationController>();
        auto& wave = scene().CreateObject("spawnParticle", &root.transform()).AddComponent<ParticleEffect>();
        // With automatic play off, a playing effect proves that a wave has begun.
        wave.settings.playOnStart = false;
        r.wave = boss.spawnParticle = wave.Self<ParticleEffect>();
        // Hangs under the boss, so waves drop from wherever it is.
        GameObject& spawn = scene().CreateObject("spawnPos", &root.transform());
        spawn.transform().localPosition = {0.0f, -1.0f, 0.0f};
        r.spawnPos = boss.spawnPos = spawn.Self();
        Frames(1);
        return r;
    }

    /// x offsets of the live copies of a wave marker from the spawn point.
    std::vector<float> Offsets(const std::string& name, const Rig& r) {
        std::vector<float> out;
        for (GameObject* o : Copies(name))
            out.push_back(o->transform().position().x - r.spawnPos->transform().position().x);
        return out;
    }
};

struct PaceCase {
    int level;
    float thresholdLimit;
    float health;
};

TEST_F(SpawnerBossTest, HealthAndWavePaceFollowTheLevel) {
    // From index 150 on, health is the level index plus 15: 150 gives 165 and 154 gives 169. For
    // the largest int that sum would overflow, so health stops at the largest int instead.
    const PaceCase cases[] = {
        {-3, 10.0f, 40.0f},  {4, 10.0f, 40.0f},
        {19, 10.0f, 40.0f},  {20, 7.5f, 80.0f},
        {39, 7.5f, 80.0f},   {40, 5.0f, 100.0f},
        {59, 5.0f, 100.0f},  {60, 5.0f, 120.0f},
        {119, 5.0f, 120.0f}, {120, 5.0f, 150.0f},
        {149, 5.0f, 150.0f}, {150, 2.0f, 165.0f},
        {154, 2.0f, 169.0f}, {INT_MAX, 2.0f, static_cast<float>(INT_MAX)},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level index " << c.level);
        Restart(1234);
        GameScene g = Level(c.level);
        const Rig r = AddBoss(g);
        EXPECT_EQ(r.boss->levelNo, c.level);
        EXPECT_FLOAT_EQ(r.boss->thresholdLimit, c.thresholdLimit);
        EXPECT_FLOAT_EQ(r.boss->maxHealth, c.health);
        EXPECT_FLOAT_EQ(r.boss->currHealth, c.health);
        EXPECT_FLOAT_EQ(r.bar->maxValue, c.health);
        EXPECT_FLOAT_EQ(r.bar->value(), c.health);
    }
}

TEST_F(SpawnerBossTest, AtLevelFiveItTakesSixtyHitsWithOneRecoveryAndAnExtraWave) {
    GameScene g = Level(4);
    const Rig r = AddBoss(g);
    // The stored turn starts at 0, so the win at the end must be what moves it to 1.
    store().SetInt(keys::BossLevelNo, 0);

    // Each hit costs one point: 40 - 29 = 11, the last value above the quarter at which the boss
    // recovers.
    for (int i = 0; i < 29; ++i) r.boss->Hitted();
    EXPECT_FLOAT_EQ(r.boss->currHealth, 11.0f);
    EXPECT_FALSE(r.boss->done);
    EXPECT_EQ(Count("waveA") + Count("waveB"), 0);
    EXPECT_FALSE(r.wave->playing());

    // The hit to 10 of 40 (25 %) brings it back to 30 and releases a whole wave at once.
    r.boss->Hitted();
    EXPECT_FLOAT_EQ(r.boss->currHealth, 30.0f);
    EXPECT_TRUE(r.boss->done);
    EXPECT_FLOAT_EQ(r.bar->value(), 30.0f);
    EXPECT_EQ(Count("waveA"), 1);
    EXPECT_EQ(Count("waveB"), 1);
    EXPECT_TRUE(r.wave->playing());
    for (const std::string name : {"waveA", "waveB"})
        for (float dx : Offsets(name, r)) {
            // A whole number from -2 to 1, measured through float positions.
            EXPECT_NEAR(dx, std::round(dx), 1e-4f) << name;
            EXPECT_GE(std::round(dx), -2.0f) << name;
            EXPECT_LE(std::round(dx), 1.0f) << name;
        }

    // From 30 these hits lead down to 1 and pass 10 again on the way. `done` is already set, so
    // there is no second recovery and no further wave. In total it takes 30 + 30 = 60 hits.
    for (int i = 0; i < 29; ++i) r.boss->Hitted();
    EXPECT_FLOAT_EQ(r.boss->currHealth, 1.0f);
    EXPECT_TRUE(g.gm->active);
    EXPECT_EQ(Count("waveA"), 1) << "the recovery comes once";

    const glm::vec3 at = r.boss->transform().position();
    r.boss->Hitted();
    EXPECT_FALSE(g.gm->active);
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 1);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "won");
    ASSERT_EQ(Count("bossBlast"), 1);
    EXPECT_EQ(Copies("bossBlast")[0]->transform().position(), at);
    EXPECT_TRUE(r.boss->gameObject().removing());
    EXPECT_EQ(g.Played("Land4"), 60);
    EXPECT_EQ(g.Played("BombDestroy"), 1);
    EXPECT_EQ(r.anim->TriggerCount("Hit"), 60);
    Frames(1);
    EXPECT_FALSE(r.boss);
}

TEST_F(SpawnerBossTest, AHitAfterTheLevelEndedChangesNothing) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "after a win" : "after a loss");
        Restart(1234);
        GameScene g = Level(4);
        const Rig r = AddBoss(g);
        // Stops at 11, one hit short of the recovery, so even a single hit wrongly accepted after
        // the end would show in the health, in `done` and in the waves.
        for (int i = 0; i < 29; ++i) r.boss->Hitted();
        if (won)
            g.gm->LevelComplete();
        else
            g.gm->GameOver();
        // Read after the level has ended, because a win itself may move the stored turn; only
        // changes made by the later hits count.
        const int bossLevelNo = store().GetInt(keys::BossLevelNo);

        for (int i = 0; i < 20; ++i) r.boss->Hitted();
        EXPECT_FLOAT_EQ(r.boss->currHealth, 11.0f);
        EXPECT_FALSE(r.boss->done);
        EXPECT_EQ(Count("waveA"), 0);
        EXPECT_FALSE(r.boss->gameObject().removing());
        EXPECT_EQ(g.Played("Land4"), 29);
        EXPECT_EQ(r.anim->TriggerCount("Hit"), 29);
        EXPECT_EQ(LevelsEnded(), 1);
        EXPECT_EQ(store().GetInt(keys::BossLevelNo), bossLevelNo);
    }
}

TEST_F(SpawnerBossTest, WavesComeEveryIntervalAndOneBegunIsFinishedAfterTheLevelEnds) {
    // Level index 154 has the shortest interval, 2 s, which keeps the timeline brief: "waveA" at 2
    // s, "waveB" at 2.5 s, and the next "waveA" at 2.5 + 0.5 + 2 = 5 s.
    GameScene g = Level(154);
    const Rig r = AddBoss(g);
    ASSERT_FLOAT_EQ(r.boss->thresholdLimit, 2.0f);

    RunFor(1.9);
    EXPECT_EQ(Count("waveA"), 0);
    RunFor(0.2);
    EXPECT_EQ(Count("waveA"), 1);
    EXPECT_EQ(Count("waveB"), 0);
    EXPECT_TRUE(r.wave->playing());
    RunFor(0.5);
    EXPECT_EQ(Count("waveB"), 1);

    // The next wave: 0.5 s after the last copy, then the interval.
    RunFor(2.3);  // 4.9 s
    EXPECT_EQ(Count("waveA"), 1);
    RunFor(0.2);
    EXPECT_EQ(Count("waveA"), 2);
    // The level ends at about 5.1 s, between the two copies of the second wave. The remaining
    // "waveB", due at 5.5 s, must still drop.
    g.gm->GameOver();
    RunFor(0.5);
    EXPECT_EQ(Count("waveB"), 2);
    // Six seconds is longer than a full cycle of about 3 s, so a third wave would have shown by
    // now if the end of the level did not stop new ones.
    RunFor(6.0);
    EXPECT_EQ(Count("waveA"), 2);
    EXPECT_EQ(Count("waveB"), 2);
}

TEST_F(SpawnerBossTest, ItSweepsBetweenThePathEndsOnceASecond) {
    GameScene g = Level(4);
    const Rig r = AddBoss(g);
    const glm::vec3 a = r.boss->pointA, b = r.boss->pointB;
    // The path runs from A to B in one second and back in the next, repeating every 2 s. At 3.75 s
    // the boss is 1.75 s into its cycle, on the way back, a quarter of the way from A.
    const struct {
        double clock;
        float t;
    } points[] = {{0.0, 0.0f}, {0.25, 0.25f}, {1.0, 1.0f}, {1.5, 0.5f}, {2.0, 0.0f}, {3.75, 0.25f}};
    for (const auto& p : points) {
        const glm::vec3 want = a + (b - a) * p.t;
        const glm::vec3 got = r.boss->PathPoint(p.clock);
        EXPECT_NEAR(got.x, want.x, 1e-4f) << p.clock;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << p.clock;
    }
    RunFor(0.3);
    // Exact equality holds because the position is computed from the clock each frame, not added
    // up from small steps that could drift.
    EXPECT_EQ(r.boss->transform().position(), r.boss->PathPoint(engine->time().clock));
    EXPECT_FLOAT_EQ(r.bar->value(), r.boss->currHealth);
}

}  // namespace
}  // namespace gf::test
