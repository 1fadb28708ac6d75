// A game-scene frame at peak load, logic and physics (no drawing), beside bare Bullet stepping the same
// bodies with the same bounce logic (BulletMirrorScene).
//
// The load: the FPS scene with `viruses` viruses from its own templates, all sizes, bouncing in the lane;
// with hazards = 1 also ten time bombs and a homing-missile salvo (three missiles, two seconds apart),
// and the gun firing all the while. The level's own spawners are switched off so the load stays what is
// named here. Each of the five iterations builds the scene afresh, warms up for four seconds (the salvo starts at
// once), copies the bodies into the bare world, then times kFrames frames of ours and of the bare world
// (the same 1/60 s frames, 0.02 s steps, and one aiming ray per frame). Time is our frame's CPU time.
//
// Counters: bare_ms is the bare world's frame, x_bare ours over it; max_ms our slowest frame; wall_ms our
// frame's wall time; bodies the bodies copied; goal_ms and goal_x_bare the limits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "GameRig.h"
#include "content/HazardTemplates.h"
#include "content/HazardTuning.h"
#include "content/Layout.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/backend/BulletMirrorScene.h"
#include "weapons/MissileSpawner.h"
#include "weapons/Weapon.h"

namespace gf {
namespace {

constexpr int kBombs = 10;
constexpr int kWarmUpFrames = 240;
constexpr int kFrames = 600;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kGoalFrameMs = 16.7 * 0.02;
constexpr double kGoalTimesBare = 1.3;
// Virus and Bomb push with these multiples of their force fields (landing, side wall).
constexpr float kLandingScale = 100.0f;
constexpr float kSideScale = 50.0f;

glm::vec3 Slot(int i) {
    // Eight to a row across the lane, rows stacked upwards; they settle into bouncing within a second.
    return {-7.0f + static_cast<float>(i % 8) * 2.0f, 1.5f + static_cast<float>(i / 8) * 2.6f, layout::kLaneZ};
}

struct PeakLoad {
    std::unique_ptr<Engine> engine;
    HazardTemplates hazards;
};

/// The scene at the start of the timed frames.
PeakLoad Build(int viruses, bool hazards) {
    PeakLoad load{bench::MakeGame(3), {}};
    Engine& engine = *load.engine;
    bench::LoadNow(engine, "FPS");
    engine.RunFrame();
    Scene& scene = engine.scene();
    GameManager* gm = scene.FindFirst<GameManager>();
    LevelSpawner* spawner = scene.FindFirst<LevelSpawner>();
    if (!gm || !spawner) return load;
    const std::vector<TemplateRef> sizes = spawner->leftViruses;
    if (gm->normalSpawners) gm->normalSpawners->SetActive(false);

    for (int i = 0; i < viruses && !sizes.empty(); ++i) {
        GameObject& o = scene.Spawn(*sizes[static_cast<std::size_t>(i) % sizes.size()], Slot(i));
        if (Virus* v = o.GetComponent<Virus>()) {
            // Spawned inside the field: no glide in through the wall.
            v->starter = false;
            v->multiplier = i % 2 ? 1 : -1;
        }
    }
    if (hazards) {
        load.hazards = MakeHazardTemplates();
        for (int i = 0; i < kBombs && !load.hazards.bombs.empty(); ++i) {
            GameObject& o = scene.Spawn(*load.hazards.bombs[0], Slot(viruses + i) + glm::vec3(0.5f, 0.0f, 0.0f));
            if (Bomb* b = o.GetComponent<Bomb>()) {
                b->timeT = 1000000;  // ticks on, never goes off while measured
                b->multiplier = i % 2 ? -1 : 1;
            }
        }
        // The scene's own missile spawner where it has one.
        MissileSpawner* missiles = scene.FindFirst<MissileSpawner>();
        if (!missiles) {
            GameObject& o = scene.CreateObject("missileSpawner");
            o.transform().SetPosition(hazard_tuning::kMissileLaunch);
            missiles = &o.AddComponent<MissileSpawner>();
            missiles->missile = load.hazards.missile;
        }
        gm->Begin(missiles->SpawnMissiles());
    }
    // The finger holds the trigger down; the magazine never runs dry while measured.
    Weapon::ammo = 1000000;
    engine.input().PointerDown(engine.renderer().ScreenSize() * glm::vec2(0.5f, 0.42f));
    for (int f = 0; f < kWarmUpFrames; ++f) engine.RunFrame();
    return load;
}

std::vector<MirrorBouncer> Bouncers(const Scene& scene, float step) {
    std::vector<MirrorBouncer> out;
    for (const Virus* v : scene.FindAll<Virus>())
        out.push_back({&v->gameObject(), step * v->velocity, v->multiplier, v->collisionForce * kLandingScale,
                       v->sideCollisionForce * kSideScale});
    for (const Bomb* b : scene.FindAll<Bomb>())
        out.push_back({&b->gameObject(), step * static_cast<float>(b->velocity), b->multiplier,
                       b->collisionForce * kLandingScale, b->sideCollisionForce * kSideScale});
    return out;
}

void BM_PeakLoadFrame(benchmark::State& state) {
    const int viruses = static_cast<int>(state.range(0));
    const bool hazards = state.range(1) != 0;
    bench::Clocks ours, bare;
    double slowest = 0.0;
    std::size_t bodies = 0, virusesAtStart = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        PeakLoad load = Build(viruses, hazards);
        Engine& engine = *load.engine;
        const float step = engine.time().stepLength;
        const std::vector<MirrorBouncer> bouncers = Bouncers(engine.scene(), step);
        BulletMirrorScene mirror(engine.scene(), engine.physics().gravity, bouncers);
        bodies = mirror.BodyCount();
        virusesAtStart = engine.scene().FindAll<Virus>().size();

        bench::Clocks run;
        for (int f = 0; f < kFrames; ++f) {
            const bench::Clocks start = bench::Clocks::Now();
            engine.RunFrame();
            const bench::Clocks took = bench::Clocks::Now() - start;
            run += took;
            slowest = std::max(slowest, took.cpu);
        }
        ours += run;

        // The same frames in the bare world: the accumulator, the steps, one aiming ray each.
        const glm::vec3 eye = layout::kCameraPosition;
        double backlog = 0.0;
        int hits = 0;
        const bench::Clocks start = bench::Clocks::Now();
        for (int f = 0; f < kFrames; ++f) {
            backlog += kFrame;
            while (backlog + 1e-6 >= step) {
                mirror.Step(step);
                backlog -= step;
            }
            hits += mirror.CastRay(eye, {0.0f, 0.0f, 1.0f}, 100.0f);
        }
        bare += bench::Clocks::Now() - start;
        benchmark::DoNotOptimize(hits);
        state.SetIterationTime(run.cpu / kFrames);
        ++runs;
    }
    const double frames = static_cast<double>(runs) * kFrames;
    state.counters["bare_ms"] = bare.cpu / frames * 1e3;
    state.counters["x_bare"] = bare.cpu > 0.0 ? ours.cpu / bare.cpu : 0.0;
    state.counters["wall_ms"] = ours.wall / frames * 1e3;
    state.counters["max_ms"] = slowest * 1e3;
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["viruses"] = static_cast<double>(virusesAtStart);
    state.counters["goal_ms"] = kGoalFrameMs;
    state.counters["goal_x_bare"] = kGoalTimesBare;
}
BENCHMARK(BM_PeakLoadFrame)
    ->ArgNames({"viruses", "hazards"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({50, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
