// Body on the Bullet world: pushes, gravity, locks, drag, kinematic and scripted moves, and no world.
#include <gtest/gtest.h>

#include <vector>

#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

// Pushes in its first physics tick and reads the velocities one step later.
struct OneStepPush : Component {
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 velocityBefore{0.0f}, velocityAfter{0.0f};
    glm::vec3 spinBefore{0.0f}, spinAfter{0.0f};
    int ticks = 0;
    void OnPhysicsTick() override {
        Body& body = *gameObject().GetComponent<Body>();
        if (ticks == 0) {
            velocityBefore = body.velocity();
            spinBefore = body.angularVelocity();
            body.AddForce(force);
            body.AddTorque(torque);
        } else if (ticks == 1) {
            velocityAfter = body.velocity();
            spinAfter = body.angularVelocity();
        }
        ++ticks;
    }
};

void ExpectNearVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " axis " << i;
}

TEST_F(PhysicsTest, APushChangesVelocityByForceTimesStepOverMass) {
    struct Case {
        float mass;
        glm::vec3 start;
        glm::vec3 force;
        glm::vec3 torque;
        glm::bvec3 freezePosition;
        glm::bvec3 freezeRotation;
    };
    const std::vector<Case> cases = {
        {1.0f, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {false, false, false}, {false, false, false}},
        {2.5f, {1, -2, 3}, {0, 5, -3}, {0, 0, 0}, {false, false, false}, {false, false, false}},
        {0.2f, {0, 0, 0}, {1, 2, 3}, {0, 0.1f, 0}, {false, false, false}, {false, false, false}},
        {4.0f, {0.5f, 0, 0}, {-8, 0, 40}, {1, 0, -2}, {false, false, false}, {false, false, false}},
        // Locked axes take nothing.
        {1.0f, {0, 0, 0}, {10, 10, 0}, {0, 0, 3}, {true, false, false}, {false, false, true}},
    };
    const float step = engine->time().stepLength;
    ASSERT_FLOAT_EQ(step, 0.02f);
    std::vector<OneStepPush*> pushers;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Far apart, in empty space, so only the push acts.
        GameObject& o = Ball("ball" + std::to_string(i), {static_cast<float>(i) * 10.0f, 0, 0});
        Body& body = BodyOf(o);
        body.mass = c.mass;
        body.angularDrag = 0.0f;
        body.SetUseGravity(false);
        body.freezePosition = c.freezePosition;
        body.freezeRotation = c.freezeRotation;
        body.SetVelocity(c.start);
        auto& p = o.AddComponent<OneStepPush>();
        p.force = c.force;
        p.torque = c.torque;
        pushers.push_back(&p);
    }
    Steps(3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const Case& c = cases[i];
        const OneStepPush& p = *pushers[i];
        const glm::vec3 free(!c.freezePosition.x, !c.freezePosition.y, !c.freezePosition.z);
        const glm::vec3 freeSpin(!c.freezeRotation.x, !c.freezeRotation.y, !c.freezeRotation.z);
        ExpectNearVec(p.velocityBefore, c.start * free, 1e-6f, "start velocity");
        ExpectNearVec(p.velocityAfter - p.velocityBefore, c.force * step / c.mass * free, 1e-5f,
                      "velocity change");
        // A solid ball of radius 0.5: inertia 2/5 m r^2 about every axis.
        const float inertia = 0.4f * c.mass * 0.25f;
        ExpectNearVec(p.spinAfter - p.spinBefore, c.torque * step / inertia * freeSpin, 1e-4f, "spin change");
    }
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseItAndNotLockedAxes) {
    GameObject& falling = Ball("falling", {0, 10, 0});
    GameObject& floating = Ball("floating", {5, 10, 0});
    BodyOf(floating).SetUseGravity(false);
    GameObject& locked = Ball("locked", {10, 10, 0});
    BodyOf(locked).freezePosition = {false, true, false};
    const int n = 25;
    Steps(n);
    // Each step adds gravity x step to the velocity, then moves by the new velocity.
    EXPECT_NEAR(BodyOf(falling).velocity().y, -9.81f * 0.02f * n, 1e-3f);
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 9.81f * 0.02f * 0.02f * n * (n + 1) / 2, 1e-3f);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(BodyOf(floating).velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(locked.transform().position().y, 10.0f);

    // Switched on later, it falls from then on.
    BodyOf(floating).SetUseGravity(true);
    Steps(5);
    EXPECT_NEAR(BodyOf(floating).velocity().y, -9.81f * 0.02f * 5, 1e-3f);
}

// Spins its body at chosen ticks and notes the spin after each tick.
struct SpinAt : Component {
    std::vector<std::pair<int, glm::vec3>> spins;  // tick, spin set then
    std::vector<glm::vec3> seen;                   // the spin each tick found
    int ticks = 0;
    void OnPhysicsTick() override {
        Body& body = *gameObject().GetComponent<Body>();
        seen.push_back(body.angularVelocity());
        for (const auto& [tick, spin] : spins)
            if (tick == ticks) body.SetAngularVelocity(spin);
        ++ticks;
    }
};

TEST_F(PhysicsTest, AnUnevenBodyTurningFreelyWobblesWhenEverItStartsTurning) {
    // A free box of three different sides keeps its angular momentum, not its spin: the spin drifts step by
    // step. It must whether the box turned from the start, started after resting, or stopped and started
    // again.
    struct Case {
        const char* name;
        std::vector<std::pair<int, glm::vec3>> spins;
        int lastSpin;  // the tick of the last spin set
    };
    const glm::vec3 spin{1.5f, 2.0f, 0.5f};
    const std::vector<Case> cases = {
        {"from the start", {{0, spin}}, 0},
        {"after resting", {{6, spin}}, 6},
        {"stopped and started again", {{0, spin}, {4, glm::vec3(0.0f)}, {9, spin}}, 9},
    };
    std::vector<SpinAt*> spinners;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        GameObject& o = Make("box" + std::to_string(i));
        o.transform().localPosition = {static_cast<float>(i) * 20.0f, 0.0f, 0.0f};
        o.AddComponent<BoxShape>().size = {1.0f, 2.0f, 4.0f};
        Body& body = o.AddComponent<Body>();
        body.angularDrag = 0.0f;
        body.SetUseGravity(false);
        auto& s = o.AddComponent<SpinAt>();
        s.spins = cases[i].spins;
        spinners.push_back(&s);
    }
    // A box that cannot turn stays still whatever it is told.
    GameObject& locked = Make("locked");
    locked.transform().localPosition = {-20.0f, 0.0f, 0.0f};
    locked.AddComponent<BoxShape>().size = {1.0f, 2.0f, 4.0f};
    Body& lockedBody = locked.AddComponent<Body>();
    lockedBody.SetUseGravity(false);
    lockedBody.freezeRotation = glm::bvec3(true);
    auto& lockedSpin = locked.AddComponent<SpinAt>();
    lockedSpin.spins = {{3, spin}};
    Steps(30);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::vector<glm::vec3>& seen = spinners[i]->seen;
        const auto first = static_cast<std::size_t>(cases[i].lastSpin + 1);
        ASSERT_GT(seen.size(), first + 15);
        EXPECT_NEAR(seen[first].x, spin.x, 0.05f);  // one step after the spin was set
        EXPECT_GT(glm::length(seen[first + 15] - seen[first]), 0.05f);
    }
    for (const glm::vec3& s : lockedSpin.seen) EXPECT_EQ(s, glm::vec3(0.0f));
}

TEST_F(PhysicsTest, DragScalesVelocityEachStep) {
    GameObject& o = Ball("ball", {0, 0, 0});
    Body& body = BodyOf(o);
    body.SetUseGravity(false);
    body.drag = 2.0f;
    body.SetVelocity({4, 0, 0});
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 4.0f / (1.0f + 2.0f * 0.02f), 1e-4f);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 4.0f / std::pow(1.0f + 2.0f * 0.02f, 2.0f), 1e-4f);
}

// Slides a kinematic box along x with MovePosition every physics tick.
struct Slide : Component {
    float speed = 2.0f;
    void OnPhysicsTick() override {
        Body& body = *gameObject().GetComponent<Body>();
        body.MovePosition(transform().position() + glm::vec3(speed * time().frameTime, 0, 0));
    }
};

TEST_F(PhysicsTest, KinematicBodyIgnoresGravityAndPushesWhatItSweepsInto) {
    Ground();
    GameObject& pusher = Make("pusher");
    pusher.transform().localPosition = {-2, 0.5f, 0};
    pusher.AddComponent<BoxShape>();
    Body& kinematic = pusher.AddComponent<Body>();
    kinematic.isKinematic = true;
    pusher.AddComponent<Slide>();
    GameObject& ball = Ball("ball", {0, 0.5f, 0});

    RunFor(1.5);
    // Swept 3 units at 2 per second, untouched by gravity or the ball.
    EXPECT_NEAR(pusher.transform().position().x, -2.0f + 2.0f * 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f);
    EXPECT_GT(ball.transform().position().x, pusher.transform().position().x + 0.9f);
    EXPECT_GT(BodyOf(ball).velocity().x, 0.5f);
}

TEST_F(PhysicsTest, TransformSetByCodeMovesTheBody) {
    // A rising balloon: code sets its position every frame and physics must follow, not fight.
    GameObject& balloon = Ball("balloon", {0, 0, 0});
    BodyOf(balloon).SetUseGravity(false);
    struct Rise : Component {
        void OnFrame() override { transform().localPosition.y += 3.0f * time().frameTime; }
    };
    balloon.AddComponent<Rise>();
    auto& log = balloon.AddComponent<ContactLog>();
    GameObject& ceiling = StaticBox("ceiling", {0, 5.5f, 0}, {4, 1, 4}, "Ceiling");
    ceiling.GetComponent<BoxShape>()->SetTrigger(true);

    RunFor(1.0);
    EXPECT_NEAR(balloon.transform().position().y, 3.0f, 0.1f);
    RayHit hit;
    ASSERT_TRUE(physics().CastRay({-5, balloon.transform().position().y, 0}, {1, 0, 0}, 10.0f, hit));
    EXPECT_EQ(hit.object, &balloon);
    EXPECT_TRUE(log.triggers.empty());
    RunFor(1.0);
    // Reached the ceiling: noticed although code, not physics, moved it there.
    ASSERT_EQ(log.triggers.size(), 1u);
    EXPECT_EQ(log.triggers[0], ceiling.GetComponent<BoxShape>());
}

TEST_F(PhysicsTest, MovePositionPlacesADynamicBodyAndKeepsItsVelocity) {
    GameObject& o = Ball("ball", {0, 0, 0});
    Body& body = BodyOf(o);
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Steps(1);
    body.MovePosition({5, 5, 5});
    body.MoveRotation(EulerToQuat(0, 90, 0));
    Steps(1);
    EXPECT_NEAR(o.transform().position().x, 5.0f + 0.02f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(o.transform().eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, NoPhysicsStepsWhileTimeStands) {
    GameObject& o = Ball("ball", {0, 10, 0});
    engine->time().timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(counter_->steps, 0);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10.0f);
    engine->time().timeScale = 1.0f;
    Steps(1);
    EXPECT_LT(o.transform().position().y, 10.0f);
}

TEST_F(EngineTest, BodyWithoutAWorldKeepsWhatItIsTold) {
    GameObject& o = Make("ball");
    auto& sphere = o.AddComponent<SphereShape>();
    Body& body = o.AddComponent<Body>();
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0, 1, 0});
    body.AddForce({5, 0, 0});
    body.AddTorque({0, 0, 1});
    body.MovePosition({1, 1, 1});
    body.MoveRotation(EulerToQuat(0, 45, 0));
    sphere.SetShapeEnabled(false);
    sphere.SetShapeEnabled(true);
    sphere.SetTrigger(true);
    Frames(10);
    EXPECT_EQ(body.velocity(), glm::vec3(1, 2, 3));
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0, 1, 0));
    EXPECT_EQ(sphere.attachedBody(), &body);
    EXPECT_EQ(&sphere.eventObject(), &o);
    RayHit hit;
    EXPECT_FALSE(engine->physics().CastRay({0, 5, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    scene().Remove(o);
    Frames(1);
}

}  // namespace
}  // namespace gf::test
