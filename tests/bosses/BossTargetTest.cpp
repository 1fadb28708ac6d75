// The pilot's boss target: nothing without a boss, the robot or the virus it is about to swallow, the most
// urgent bomb, the spawner boss one frame ahead.
#include "bosses/BossBomb.h"
#include "bosses/BossFixture.h"
#include "bosses/BossTarget.h"
#include "bosses/RoboBoss.h"
#include "bosses/SpawnerBoss.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "platform/Ui.h"

namespace gf::test {
namespace {

// The bosses and hazards here are set up by hand, without a running level. No test steps the
// engine after creating them, so the timers and sizes stay exactly as written while BossTarget is
// asked repeatedly.
class BossTargetTest : public BossTest {
protected:
    // A few frames pass before any object exists, so the engine's clock has advanced when the
    // spawner boss's lead is computed from it.
    BossTargetTest() { Frames(3); }

    // Position and scale are set before the component is added, so the component meets the object
    // already in place.
    template <class T>
    T& At(const std::string& name, const glm::vec3& position, float scale = 1.0f) {
        GameObject& o = Make(name);
        o.transform().localPosition = position;
        o.transform().localScale = glm::vec3(scale);
        return o.AddComponent<T>();
    }
    Bomb& TimeBomb(int timeT, const glm::vec3& at) {
        Bomb& b = At<Bomb>("bomb", at);
        b.timeBomb = true;
        b.timeT = timeT;
        return b;
    }
    // With a timer of 1 s per growth step, the number of steps left to the maximum size reads
    // directly as seconds left.
    BossBomb& GrowingBossBomb(float scale, const glm::vec3& at) {
        BossBomb& b = At<BossBomb>("bossBomb", at, scale);
        b.timeBomb = false;
        b.timer = 1.0f;
        return b;
    }
    // Gliding is expressed by a disabled shape, not by a flag. The virus must also hold the shape
    // in `circleCollider`, through which a test can switch it off later.
    Virus& VirusAt(const glm::vec3& at, bool gliding = false) {
        Virus& v = At<Virus>("virus", at);
        auto& shape = v.gameObject().AddComponent<SphereShape>();
        shape.SetShapeEnabled(!gliding);
        v.circleCollider = shape.Self<SphereShape>();
        return v;
    }
};

TEST_F(BossTargetTest, WithoutABossThereIsNoBossTarget) {
    EXPECT_FALSE(BossTarget(scene()));
    TimeBomb(2, {1.0f, 2.0f, 15.0f});
    VirusAt({0.0f, 1.0f, 15.0f});
    EXPECT_FALSE(BossTarget(scene())) << "a normal level's bombs are the pilot's own business";
}

TEST_F(BossTargetTest, TheSpawnerBossIsLedOneFrameAndGivesWayToABombAboutToGoOff) {
    SpawnerBoss& boss = At<SpawnerBoss>("spawnerBoss", {0.0f, 5.0f, 15.0f});
    boss.pointA = {-3.0f, 5.0f, 15.0f};
    boss.pointB = {3.0f, 5.0f, 15.0f};
    const Time& t = engine->time();
    // The sum is made in double, the precision of the clock. The position is then compared
    // exactly, so the expected point has to come from the same path function at the same instant.
    const glm::vec3 ahead = boss.PathPoint(t.clock + static_cast<double>(t.frameTime));
    ASSERT_TRUE(BossTarget(scene()));
    EXPECT_EQ(*BossTarget(scene()), ahead);

    Bomb& fresh = TimeBomb(9, {2.0f, 3.0f, 15.0f});
    EXPECT_EQ(*BossTarget(scene()), ahead) << "a bomb with time to spare waits";
    Bomb& urgent = TimeBomb(4, {-2.0f, 3.0f, 15.0f});
    EXPECT_EQ(*BossTarget(scene()), urgent.transform().position());
    // At scale 1.6 with steps of 0.2, this bomb reaches its maximum of 2.0 after two steps.
    Bomb& growing = At<Bomb>("growingBomb", {5.0f, 2.0f, 15.0f}, 1.6f);
    growing.timeBomb = false;
    growing.timer = 1.0f;
    // Two growth steps of 0.2 from its maximum: 2 s left, sooner than the time bomb's 4.
    EXPECT_EQ(*BossTarget(scene()), growing.transform().position());
    (void)fresh;
}

TEST_F(BossTargetTest, InABossBombFightTheBombThatGoesOffFirstIsShot) {
    BossBomb& boss = GrowingBossBomb(1.3f, {0.0f, 4.0f, 15.0f});
    EXPECT_EQ(*BossTarget(scene()), boss.transform().position())
        << "the only boss, however much time is left";
    Bomb& bomb = TimeBomb(3, {4.0f, 6.0f, 15.0f});
    // 7 growth steps of 0.1 left on the boss bomb against 3 s on the bomb.
    EXPECT_EQ(*BossTarget(scene()), bomb.transform().position());
    // At 1.9 a single step of 0.1 remains, so the boss bomb has 1 s left against the time bomb's 3
    // and takes the target back.
    boss.transform().localScale = glm::vec3(1.9f);
    EXPECT_EQ(*BossTarget(scene()), boss.transform().position());
}

TEST_F(BossTargetTest, TheRobotIsShotUntilItsBarIsFullThenTheVirusAboutToBeSwallowed) {
    RoboBoss& robot = At<RoboBoss>("roboBoss", {0.0f, 1.5f, 15.0f}, 1.4f);
    auto& bar = Make("roboSlider").AddComponent<Slider>();
    bar.SetMin(0.5f);
    bar.SetMax(2.0f);
    bar.SetValue(1.4f);
    robot.roboSlider = bar.Self<Slider>();
    const glm::vec3 at = robot.transform().position();
    Virus& near = VirusAt({2.5f, 1.0f, 15.0f});
    VirusAt({9.0f, 1.0f, 15.0f});
    EXPECT_EQ(*BossTarget(scene()), at);

    // Only the slider changes while the robot's scale stays at 1.4, which shows that the full bar,
    // not the size, turns the pilot to the virus.
    bar.SetValue(2.0f);
    EXPECT_EQ(*BossTarget(scene()), near.transform().position());
    // The virus at x = 9 still has its shape enabled, yet the target falls back to the robot: that
    // one is too far away to be about to be swallowed.
    near.circleCollider->SetShapeEnabled(false);
    EXPECT_EQ(*BossTarget(scene()), at) << "a gliding virus can be neither shot nor swallowed";
}

}  // namespace
}  // namespace gf::test
