// A game-scene frame at peak load, logic and physics (no drawing), beside bare Bullet stepping the same
// bodies with the same bounce logic (BulletMirrorScene).
//
// The load (PeakLoad.h): the first boss level (the spawner boss on its path, its virus stream running) with
// `viruses` more viruses from the stream's templates, all sizes, bouncing in the lane; with hazards = 1 also
// ten time bombs and a homing-missile salvo (three missiles, two seconds apart), and the gun firing all the
// while. Each of the nine iterations builds the scene afresh, warms up for four seconds (the salvo starts
// at once), copies the bodies into the bare world, and plays kFrames frames untimed, noting per frame which
// bodies came (copied as they are at the end of that frame) and which went; a body whose shapes or gravity
// changed (a germ gliding in over the wall) goes and comes again. A second build of the same
// seeded scene then times kFrames frames of ours, and the bare world times the same frames (the steps each
// of our frames took, counted in the rehearsal), adding and removing its bodies at the frames ours did, and
// casting the same rays: the gun's aiming ray each frame and one per shot fired, from its muzzle along the
// camera's view. The rehearsal also notes where each missile was as each step began and the pose of every
// shape without a body (the boss's trigger follows the boss) at each frame's end: the bare world puts its
// copies there, so its missiles take the game's paths without homing and its boss trigger sweeps the lane
// as ours does. Time is CPU time. There is no game code in the bare world.
//
// Counters, medians over the iterations: ours_ms and bare_ms the frames' CPU time, x_bare ours over the bare
// one (measured back to back); wall_ms our frame's wall time. max_ms is our slowest frame (wall), bodies the
// bodies copied, bodies_end ours after the frames and bare_bodies_end the bare world's (the two match when
// the recording and the timed build played alike), came and went the bodies added and removed during the
// frames, shots_per_frame the shots fired (each one more ray in
// both worlds), steps the physics steps of the measured frames (the same in both worlds, or the run fails),
// pairs and bare_pairs the contact pairs (Bullet's manifolds) per step in each world (within 15 % of each
// other, or the run fails), goal_ms and goal_x_bare the limits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "GameRig.h"
#include "PeakLoad.h"
#include "content/tuning/Layout.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "platform/Scene.h"
#include "weapons/HommingMissile.h"
#include "weapons/Weapon.h"
#include "worlds/BulletMirrorScene.h"

namespace gf {
namespace {

constexpr int kWarmUpFrames = 240;
constexpr int kFrames = 600;
constexpr double kGoalFrameMs = 16.7 * 0.02;
constexpr double kGoalTimesBare = 1.3;
// How far the two worlds' contact pairs, summed over the steps, may differ (a fraction of ours).
constexpr double kPairsTolerance = 0.15;
// Virus and Bomb push with these multiples of their force fields (landing, side wall).
constexpr float kLandingScale = 100.0f;
constexpr float kSideScale = 50.0f;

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

// Counts our physics steps, so the bare world takes the same steps in each frame, and the contact pairs in
// the world as each step begins (the contact work), so the two worlds can be compared. Started after the
// other components, it may tick after some of them: nothing a tick does changes the pairs or a placement.
struct StepWatch : Component {
    long long steps = 0;
    long long pairs = 0;
    std::function<void()> onTick;  // in the rehearsal: notes where the missiles are
    void OnPhysicsTick() override {
        ++steps;
        pairs += static_cast<long long>(engine().physics().ContactPairs());
        if (onTick) onTick();
    }
};

// A missile's place before one of our steps and the velocity it flew with in it, for the bare world to
// set on its copy: its missiles take the same paths without any homing of their own.
struct MissileSteer {
    int step = 0;  // within the frame
    std::size_t id = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
};

// A shape without a body moved by game code in one of our frames (the boss's trigger follows the boss),
// for the bare world to move the same way.
struct StaticMove {
    std::size_t index = 0;  // MirrorStaticsOf's
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The bodies that came and went in each of our frames, ready for the bare world. Ids are the bare world's:
// it numbers its bodies in the order they are added, starting with the copy it was built from.
struct BodyFrame {
    std::vector<std::size_t> removed;
    std::vector<MirrorBody> added;
    std::vector<MissileSteer> steers;
    std::vector<StaticMove> moved;  // at the frame's end
    int steps = 0;                  // physics steps our frame took
};

std::vector<BodyFrame> RecordBodies(Engine& engine, float step) {
    struct Tracked {
        const Body* body;                // compared, never read: it may be gone
        std::shared_ptr<Liveness> life;  // held, so a later object cannot take over its identity
        std::size_t id;
        // A germ gliding in has no shape and no gravity until it is over the field; when either changes
        // the bare world makes the body afresh, as ours rebuilds it.
        std::size_t shapes;
        bool gravity;
    };
    Scene& scene = engine.scene();
    std::vector<Tracked> tracked;
    std::size_t nextId = 0;
    for (const auto& [body, copy] : MirrorBodiesOf(scene, Bouncers(scene, step)))
        tracked.push_back({body, body->gameObject().life(), nextId++, copy.shapes.size(), copy.useGravity});
    std::vector<BodyFrame> frames(kFrames);
    // Where each missile is as each step begins (its placement then is the last step's outcome; the turn
    // asked for in this step's tick is not applied yet) and after the frame's last one.
    struct Place {
        std::size_t id;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<std::vector<Place>> places;
    const auto note = [&] {
        std::vector<Place>& now = places.emplace_back();
        for (const HommingMissile* m : scene.FindAll<HommingMissile>()) {
            const Body* body = m->RocketRgb.get();
            if (!body) continue;
            for (const Tracked& t : tracked)
                if (t.body == body && t.life == body->gameObject().life()) {
                    const Transform& pose = body->transform();
                    now.push_back({t.id, pose.position(), pose.rotation()});
                }
        }
    };
    struct Still {
        const Collider* shape;
        std::shared_ptr<Liveness> life;
        std::pair<glm::vec3, glm::quat> pose;
    };
    std::vector<Still> statics;
    for (const Collider* c : MirrorStaticsOf(scene))
        statics.push_back({c, c->gameObject().life(), MirrorPoseOf(*c)});
    StepWatch& watch = scene.CreateObject("stepWatch").AddComponent<StepWatch>();
    watch.onTick = note;
    for (BodyFrame& frame : frames) {
        const long long before = watch.steps;
        places.clear();
        engine.RunFrame();
        frame.steps = static_cast<int>(watch.steps - before);
        note();
        for (std::size_t i = 0; i < statics.size(); ++i) {
            Still& still = statics[i];
            if (!still.life->alive) continue;
            const std::pair<glm::vec3, glm::quat> pose = MirrorPoseOf(*still.shape);
            if (pose == still.pose) continue;
            still.pose = pose;
            frame.moved.push_back({i, pose.first, pose.second});
        }
        // Step s began at places[s] and ended at places[s + 1]: the missile was put at the first with the
        // second's heading (the turn is handed over with the pose) and flew the difference.
        for (std::size_t s = 0; s + 1 < places.size(); ++s)
            for (const Place& from : places[s])
                for (const Place& to : places[s + 1])
                    if (to.id == from.id)
                        frame.steers.push_back({static_cast<int>(s), from.id, from.position, to.rotation,
                                                (to.position - from.position) / step});
        std::vector<std::pair<const Body*, MirrorBody>> now = MirrorBodiesOf(scene, Bouncers(scene, step));
        const auto same = [](const Tracked& t, const std::pair<const Body*, MirrorBody>& n) {
            return t.body == n.first && t.life == n.first->gameObject().life() &&
                   t.shapes == n.second.shapes.size() && t.gravity == n.second.useGravity;
        };
        std::erase_if(tracked, [&](const Tracked& t) {
            const bool stays = std::any_of(now.begin(), now.end(), [&](const auto& n) { return same(t, n); });
            if (!stays) frame.removed.push_back(t.id);
            return !stays;
        });
        for (auto& n : now) {
            if (std::any_of(tracked.begin(), tracked.end(), [&](const Tracked& t) { return same(t, n); }))
                continue;
            tracked.push_back({n.first, n.first->gameObject().life(), nextId++, n.second.shapes.size(),
                               n.second.useGravity});
            frame.added.push_back(std::move(n.second));
        }
    }
    watch.onTick = nullptr;
    return frames;
}

struct Timed {
    bench::Clocks total;
    double slowest = 0.0;  // wall seconds of the slowest frame
};

// Kept out of line so a profiler can collect just the measured frames (callgrind --toggle-collect). The
// CPU clock is read once around the loop: reading it costs a system call, which per frame would weigh on
// our figure and not on the bare one.
[[gnu::noinline]] Timed RunOurFrames(Engine& engine) {
    Timed t;
    const bench::Clocks start = bench::Clocks::Now();
    auto last = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
        engine.RunFrame();
        const auto now = std::chrono::steady_clock::now();
        t.slowest = std::max(t.slowest, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    t.total = bench::Clocks::Now() - start;
    return t;
}

// The rays our frames cast: the weapon's aiming ray every frame, and one more for each shot.
struct GunRays {
    glm::vec3 origin = layout::kCameraPosition;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    float range = 100.0f;
    int shots = 0;  // during the measured frames
};

GunRays AimOf(const Scene& scene) {
    GunRays rays;
    const Weapon* weapon = scene.FindFirst<Weapon>();
    if (!weapon || !weapon->fpsCam) return rays;
    const auto gun = static_cast<std::size_t>(weapon->gunNo);
    if (gun < weapon->bulletPoses.size() && weapon->bulletPoses[gun])
        rays.origin = weapon->bulletPoses[gun]->transform().position();
    rays.direction = weapon->fpsCam->transform().forward();
    rays.range = weapon->range;
    return rays;
}

int ShotsSoFar(const Scene& scene) {
    const Weapon* weapon = scene.FindFirst<Weapon>();
    return weapon ? weapon->shots : 0;
}

// The same frames in the bare world: as many physics steps in each as ours took, as many rays along the
// gun's line as ours cast (the aiming ray each frame, the shots spread evenly over the frames), and at each
// frame's end the bodies ours lost and gained in it.
[[gnu::noinline]] bench::Clocks RunBareFrames(BulletMirrorScene& mirror, float step, const GunRays& rays,
                                              const std::vector<BodyFrame>& bodies, long long& steps,
                                              long long& pairs) {
    int hits = 0;
    steps = pairs = 0;
    const bench::Clocks start = bench::Clocks::Now();
    for (int f = 0; f < kFrames; ++f) {
        const BodyFrame& changed = bodies[static_cast<std::size_t>(f)];
        auto steer = changed.steers.begin();
        for (int s = 0; s < changed.steps; ++s) {
            for (; steer != changed.steers.end() && steer->step == s; ++steer)
                mirror.SteerBody(steer->id, steer->position, steer->rotation, steer->velocity);
            pairs += static_cast<long long>(mirror.ContactPairs());
            mirror.Step(step);
        }
        steps += changed.steps;
        hits += mirror.CastRay(rays.origin, rays.direction, rays.range);
        for (int s = f * rays.shots / kFrames; s < (f + 1) * rays.shots / kFrames; ++s)
            hits += mirror.CastRay(rays.origin, rays.direction, rays.range);
        for (const StaticMove& m : changed.moved) mirror.MoveStatic(m.index, m.position, m.rotation);
        for (const std::size_t id : changed.removed) mirror.RemoveBody(id);
        for (const MirrorBody& body : changed.added) mirror.AddBody(body);
    }
    const bench::Clocks took = bench::Clocks::Now() - start;
    benchmark::DoNotOptimize(hits);
    return took;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : 0.5 * (v[mid - 1] + v[mid]);
}

void BM_PeakLoadFrame(benchmark::State& state) {
    const int viruses = static_cast<int>(state.range(0));
    const bool hazards = state.range(1) != 0;
    // Per iteration, so a burst of load from elsewhere on the machine spoils one sample, not the figure.
    std::vector<double> oursMs, bareMs, ratios, wallMs;
    double slowest = 0.0, shotsPerFrame = 0.0, pairsPerStep = 0.0, barePairsPerStep = 0.0;
    long long steps = 0;
    std::size_t bodies = 0, bodiesAtEnd = 0, bareBodiesAtEnd = 0, virusesAtStart = 0, came = 0, went = 0;
    for (auto _ : state) {
        std::unique_ptr<BulletMirrorScene> mirror;
        std::vector<BodyFrame> bodyFrames;
        {
            bench::PeakLoad rehearsal =
                bench::BuildPeakLoad(bench::MakeGame(3), viruses, hazards, kWarmUpFrames);
            Engine& engine = *rehearsal.engine;
            const float step = engine.time().stepLength;
            const std::vector<MirrorBouncer> bouncers = Bouncers(engine.scene(), step);
            mirror = std::make_unique<BulletMirrorScene>(engine.scene(), engine.physics().gravity, bouncers);
            bodyFrames = RecordBodies(engine, step);
        }
        // Copied afresh once the rehearsal's world is gone: the twin reads its script from blocks of its
        // own instead of ones scattered among the rehearsal's freed objects.
        bodyFrames = std::vector<BodyFrame>(bodyFrames);
        came = went = 0;
        for (const BodyFrame& f : bodyFrames) {
            came += f.added.size();
            went += f.removed.size();
        }
        bench::PeakLoad load = bench::BuildPeakLoad(bench::MakeGame(3), viruses, hazards, kWarmUpFrames);
        Engine& engine = *load.engine;
        const float step = engine.time().stepLength;
        bodies = mirror->BodyCount();
        const std::vector<Virus*> germs = engine.scene().FindAll<Virus>();
        virusesAtStart = germs.size();
        // The germs asked for bounce in the lane (ones gliding in from the boss's stream may not have their
        // ball yet): a germ without its shape would fall through the ground and leave nothing to collide.
        if (std::count_if(germs.begin(), germs.end(), [](const Virus* v) {
                return v->circleCollider && v->circleCollider->handle();
            }) < viruses)
            state.SkipWithError("germs of the load are in the physics world without their shapes");

        GunRays rays = AimOf(engine.scene());
        const int shotsBefore = ShotsSoFar(engine.scene());
        StepWatch& watch = engine.scene().CreateObject("stepWatch").AddComponent<StepWatch>();
        const Timed run = RunOurFrames(engine);
        rays.shots = ShotsSoFar(engine.scene()) - shotsBefore;
        shotsPerFrame = static_cast<double>(rays.shots) / kFrames;
        bodiesAtEnd = engine.scene().FindAll<Body>().size();
        long long bareSteps = 0, barePairs = 0;
        const bench::Clocks bare = RunBareFrames(*mirror, step, rays, bodyFrames, bareSteps, barePairs);
        steps = watch.steps;
        if (bareSteps != steps) state.SkipWithError("the bare world took another number of physics steps");
        pairsPerStep = static_cast<double>(watch.pairs) / static_cast<double>(std::max(1LL, steps));
        barePairsPerStep = static_cast<double>(barePairs) / static_cast<double>(std::max(1LL, steps));
        // The hand-written bounce lands and turns a step apart from the game's now and then; a larger gap
        // means the bare world does other contact work than ours (a shape left behind or missing).
        if (std::abs(static_cast<double>(barePairs - watch.pairs)) >
            kPairsTolerance * static_cast<double>(std::max(1LL, watch.pairs)))
            state.SkipWithError("the bare world worked out contacts for another number of pairs than ours");
        bareBodiesAtEnd = mirror->BodyCount();
        slowest = std::max(slowest, run.slowest);
        oursMs.push_back(run.total.cpu / kFrames * 1e3);
        bareMs.push_back(bare.cpu / kFrames * 1e3);
        wallMs.push_back(run.total.wall / kFrames * 1e3);
        ratios.push_back(bare.cpu > 0.0 ? run.total.cpu / bare.cpu : 0.0);
        state.SetIterationTime(run.total.cpu / kFrames);
    }
    state.counters["ours_ms"] = Median(oursMs);
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["x_bare"] = Median(ratios);
    state.counters["wall_ms"] = Median(wallMs);
    state.counters["max_ms"] = slowest * 1e3;
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["bodies_end"] = static_cast<double>(bodiesAtEnd);
    state.counters["bare_bodies_end"] = static_cast<double>(bareBodiesAtEnd);
    state.counters["came"] = static_cast<double>(came);
    state.counters["went"] = static_cast<double>(went);
    state.counters["viruses"] = static_cast<double>(virusesAtStart);
    state.counters["shots_per_frame"] = shotsPerFrame;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["pairs"] = pairsPerStep;
    state.counters["bare_pairs"] = barePairsPerStep;
    state.counters["goal_ms"] = kGoalFrameMs;
    state.counters["goal_x_bare"] = kGoalTimesBare;
}
BENCHMARK(BM_PeakLoadFrame)
    ->ArgNames({"viruses", "hazards"})
    ->Args({0, 0})
    ->Args({10, 0})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({150, 0})
    ->Args({200, 0})
    ->Args({50, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
