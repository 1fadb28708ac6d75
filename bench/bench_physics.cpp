// The physics part of a frame with bouncing balls (the virus pattern) beside bare Bullet stepping the same
// bodies: our sync, write-back, contact events and ray cast against the limit.
//
// One iteration is one physics step: every OnPhysicsTick (each ball sets its horizontal speed), the step,
// the begun contacts dispatched (walls turn a ball, landings push it up), and one ray cast down the middle.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Body.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/backend/BulletPhysics.h"
#include "worlds/BulletReferenceScene.h"

namespace {

using gf::BounceLayout;

struct Bouncer : gf::Component {
    gf::Ref<gf::Body> body;
    float multiplier = 1.0f;
    void OnStart() override { body = gameObject().GetRef<gf::Body>(); }
    void OnPhysicsTick() override {
        body->SetVelocity({BounceLayout::kSpeed * multiplier, body->velocity().y, 0.0f});
    }
    void OnContact(const gf::Contact& c) override {
        const std::string& tag = c.other->tag;
        if (tag == "Left")
            multiplier = 1.0f;
        else if (tag == "Right")
            multiplier = -1.0f;
        else if (tag == "Ground")
            body->AddForce({0.0f, BounceLayout::kPush, 0.0f});
    }
};

std::unique_ptr<gf::Engine> MakeScene(int balls) {
    gf::EngineConfig config;
    config.echoLog = false;
    gf::EngineBackends backends;
    backends.physics = gf::MakeBulletPhysics();
    auto engine = std::make_unique<gf::Engine>(config, std::move(backends));
    engine->renderEnabled = false;
    gf::Scene& scene = engine->scene();
    scene.Build([&](gf::Scene& s) {
        const auto box = [&](const char* name, const char* tag, glm::vec3 at, glm::vec3 size, float bounce) {
            gf::GameObject& o = s.CreateObject(name);
            o.tag = tag;
            o.transform().localPosition = at;
            auto& shape = o.AddComponent<gf::BoxShape>();
            shape.size = size;
            shape.bounciness = bounce;
        };
        const float wallX = BounceLayout::kWallInnerX + 0.5f;
        const glm::vec3 wall(1.0f, BounceLayout::kWallHeight, BounceLayout::kDepth);
        box("ground", "Ground", {0, -0.5f, 0}, {2 * BounceLayout::kGroundHalfWidth, 1, BounceLayout::kDepth},
            BounceLayout::kBounciness);
        box("left", "Left", {-wallX, BounceLayout::kWallHeight / 2, 0}, wall, 0.0f);
        box("right", "Right", {wallX, BounceLayout::kWallHeight / 2, 0}, wall, 0.0f);
        for (int i = 0; i < balls; ++i) {
            gf::GameObject& o = s.CreateObject("virus");
            o.tag = "Virus";
            o.transform().localPosition = BounceLayout::BallPosition(i);
            auto& sphere = o.AddComponent<gf::SphereShape>();
            sphere.radius = BounceLayout::kRadius;
            sphere.bounciness = BounceLayout::kBounciness;
            // The field is a plane: nothing drifts off the ground's depth.
            o.AddComponent<gf::Body>().freezePosition.z = true;
            o.AddComponent<Bouncer>();
        }
    });
    return engine;
}

constexpr int kWarmUpSteps = 100;

void StepOurs(gf::Engine& engine, benchmark::State* state) {
    gf::RayHit hit;
    engine.scene().RunPhysicsTicks();
    engine.physics().Step(engine.time().stepLength);
    engine.physics().DispatchEvents();
    const bool hitSomething = engine.physics().CastRay(BounceLayout::kRayOrigin, BounceLayout::kRayDirection,
                                                       gf::kUnlimitedRay, hit);
    if (state) benchmark::DoNotOptimize(hitSomething);
}

void BM_PhysicsStepOurs(benchmark::State& state) {
    auto engine = MakeScene(static_cast<int>(state.range(0)));
    engine->RunFrame();  // start calls
    for (int i = 0; i < kWarmUpSteps; ++i) StepOurs(*engine, nullptr);
    for (auto _ : state) StepOurs(*engine, &state);
    state.counters["bodies"] = static_cast<double>(state.range(0));
}

void BM_PhysicsStepBareBullet(benchmark::State& state) {
    gf::BulletReferenceScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    for (auto _ : state) benchmark::DoNotOptimize(scene.Step());
    state.counters["bodies"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_PhysicsStepBareBullet)->Arg(3)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepOurs)->Arg(3)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
