// Virus on a Bullet world: the start push, the bounce on the ground, the turn at the walls and the glide-in.
#include <gtest/gtest.h>

#include "hazards/Virus.h"
#include "support/PhysicsFixture.h"
#include "support/SharedValues.h"

namespace gf::test {
namespace {

class VirusPhysicsTest : public PhysicsTest {
protected:
    VirusPhysicsTest() { ResetSharedValues(); }
    ~VirusPhysicsTest() override { ResetSharedValues(); }

    /// A virus ball of mass 1 at `at`, started unless told otherwise.
    Virus& SpawnVirus(glm::vec3 at, bool starter, glm::vec3 collisionForce, bool start = true) {
        Virus* virus = nullptr;
        scene().Build([&](Scene&) {
            GameObject& o = Ball("virus", at, 0.5f, 0.0f, "Virus");
            Virus& v = o.AddComponent<Virus>();
            v.rb = BodyOf(o).Self<Body>();
            v.circleCollider = o.GetComponent<SphereShape>()->Self<SphereShape>();
            v.starter = starter;
            v.collisionForce = collisionForce;
            v.minNumber = 10;
            v.maxNumber = 11;
            virus = &v;
        });
        if (start) Frames(1);
        return *virus;
    }
};

TEST_F(VirusPhysicsTest, TheStartPushIsSixtyTimesTheCollisionForceForOneStep) {
    physics().gravity = {0.0f, 0.0f, 0.0f};
    Virus& v = SpawnVirus({0.0f, 10.0f, 0.0f}, false, {0.0f, 2.0f, 0.0f});
    Steps(1);
    // 2 x 60 N on 1 kg for 0.02 s; the sideways speed is the per-tick one.
    EXPECT_NEAR(v.rb->velocity().y, 2.4f, 1e-3f);
    EXPECT_NEAR(v.rb->velocity().x, 1.0f, 1e-3f);
    Steps(5);
    EXPECT_NEAR(v.rb->velocity().y, 2.4f, 1e-3f);  // once only
}

TEST_F(VirusPhysicsTest, EveryLandingPushesItBackUp) {
    Ground();
    Virus& v = SpawnVirus({0.0f, 1.5f, 0.0f}, false, {0.0f, 4.0f, 0.0f});
    // Falls, lands, and leaves the ground upwards at about 4 x 100 x 0.02 = 8 units per second.
    float fastestUp = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        fastestUp = std::max(fastestUp, v.rb->velocity().y);
    }
    EXPECT_GT(fastestUp, 6.0f);
    EXPECT_GT(v.transform().position().y, 0.6f);
}

TEST_F(VirusPhysicsTest, ASideWallTurnsItAround) {
    physics().gravity = {0.0f, 0.0f, 0.0f};
    StaticBox("right", {2.0f, 5.0f, 0.0f}, {1.0f, 10.0f, 4.0f}, "Right");
    Virus& v = SpawnVirus({0.0f, 5.0f, 0.0f}, false, {0.0f, 0.0f, 0.0f});
    v.velocity = 500.0f;  // 10 units per second towards the wall
    for (int i = 0; i < 100 && v.multiplier == 1; ++i) Steps(1);
    ASSERT_EQ(v.multiplier, -1);
    const float atTurn = v.transform().position().x;
    Steps(20);
    EXPECT_LT(v.transform().position().x, atTurn - 1.0f);
    EXPECT_NEAR(v.rb->velocity().x, -10.0f, 1e-3f);
}

TEST_F(VirusPhysicsTest, AGlidingStarterNeitherFallsNorTouches) {
    Ground();
    StaticBox("right", {4.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, "Right");
    Virus& v = SpawnVirus({0.0f, 2.0f, 0.0f}, true, {0.0f, 0.0f, 0.0f});
    // 0.7 s at 10 units per second crosses the wall at x = 4 without turning, at the same height.
    Steps(35);
    EXPECT_FALSE(v.setVel);
    EXPECT_EQ(v.multiplier, 1);
    EXPECT_NEAR(v.transform().position().y, 2.0f, 1e-3f);
    EXPECT_GT(v.transform().position().x, 5.0f);
    // Once the glide is over it falls.
    Steps(60);
    EXPECT_TRUE(v.setVel);
    EXPECT_LT(v.transform().position().y, 1.9f);
}

// Released beyond a side wall, a starter is spawned in one frame and starts after the next frame's physics:
// nothing may reach it in between, or it bursts out there. A child (no glide) is in play at once.
TEST_F(VirusPhysicsTest, AStarterIsOutOfReachFromItsSpawnUntilItsGlideIsOver) {
    for (const bool starter : {true, false}) {
        SCOPED_TRACE(starter ? "a starter" : "a child");
        Virus& v = SpawnVirus({0.0f, 2.0f, 0.0f}, starter, {0.0f, 0.0f, 0.0f}, false);
        ASSERT_FALSE(v.started());
        RayHit hit;
        const bool reached = physics().CastRay({0.0f, 2.0f, -5.0f}, {0.0f, 0.0f, 1.0f}, 10.0f, hit);
        EXPECT_EQ(reached, !starter);
        if (starter) {
            RunFor(1.6);  // the longest glide is 1.5 s
            EXPECT_TRUE(v.setVel);
            EXPECT_TRUE(v.circleCollider->shapeEnabled());
        }
        scene().Remove(v.gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace gf::test
