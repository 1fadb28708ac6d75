// Virus motion: the constant sideways speed, the starter's glide-in and the pushes on landings and walls.
#include <gtest/gtest.h>

#include "support/SharedValues.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

class VirusMotionTest : public EngineTest {
protected:
    VirusMotionTest() { ResetSharedValues(); }
    ~VirusMotionTest() override { ResetSharedValues(); }

    Virus& Build(bool starter, int multiplier = 1) {
        Virus* virus = nullptr;
        scene().Build([&](Scene& s) {
            GameObject& o = s.CreateObject("virus");
            o.tag = "Virus";
            Body& body = o.AddComponent<Body>();
            SphereShape& shape = o.AddComponent<SphereShape>();
            Virus& v = o.AddComponent<Virus>();
            v.rb = body.Self<Body>();
            v.circleCollider = shape.Self<SphereShape>();
            v.starter = starter;
            v.multiplier = multiplier;
            v.minNumber = 10;
            v.maxNumber = 11;
            virus = &v;
        });
        return *virus;
    }
};

TEST_F(VirusMotionTest, EachPhysicsTickSetsTheSidewaysSpeedAndHoldsDepth) {
    Virus& v = Build(false, -1);
    Frames(1);
    v.rb->SetVelocity({7.0f, -3.0f, 2.0f});
    Frames(2);
    // step x multiplier x velocity = 0.02 x -1 x 50; the vertical motion is left alone.
    const glm::vec3 vel = v.rb->velocity();
    EXPECT_FLOAT_EQ(vel.x, -1.0f);
    EXPECT_FLOAT_EQ(vel.y, -3.0f);
    EXPECT_FLOAT_EQ(vel.z, 0.0f);
}

TEST_F(VirusMotionTest, AStarterGlidesInUntouchableAndWeightlessThenJoinsTheBounce) {
    Virus& v = Build(true, -1);
    Frames(1);
    EXPECT_FALSE(v.setVel);
    EXPECT_FALSE(v.circleCollider->shapeEnabled());
    EXPECT_FALSE(v.rb->useGravity());
    EXPECT_EQ(v.rb->velocity(), glm::vec3(-10.0f, 0.0f, 0.0f));

    const double began = engine->time().clock;
    while (!v.setVel && engine->time().clock - began < 2.0) {
        // The glide is left alone by the per-tick speed.
        EXPECT_EQ(v.rb->velocity(), glm::vec3(-10.0f, 0.0f, 0.0f));
        Frames(1);
    }
    ASSERT_TRUE(v.setVel);
    const double glide = engine->time().clock - began;
    EXPECT_GE(glide, 0.8 - 1e-6);
    EXPECT_LE(glide, 1.5 + 1.0 / 60.0);
    EXPECT_TRUE(v.circleCollider->shapeEnabled());
    EXPECT_TRUE(v.rb->useGravity());
    // The hand-over speed is glide time x multiplier x 10, until the next tick takes over.
    EXPECT_LE(v.rb->velocity().x, -8.0f);
    EXPECT_GE(v.rb->velocity().x, -15.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(v.rb->velocity().x, -1.0f);
}

}  // namespace
}  // namespace gf::test
