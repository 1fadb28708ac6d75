// GameRig: the game's own scenes on a Bullet world with an in-memory store, and the clocks the benchmarks
// read. Shared by the benchmarks that run real game frames.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "platform/Engine.h"
#include "platform/Window.h"
#include "platform/backend/BulletPhysics.h"
#include "services/AudioManager.h"
#include "support/SharedValues.h"

namespace gf::bench {

/// A fresh program's worth of game: shared values reset, the scene list set, nothing loaded yet.
/// window: null for a headless engine (fixed 1/60 s frames, nothing drawn).
inline std::unique_ptr<Engine> MakeGame(std::uint64_t seed, std::unique_ptr<Window> window = nullptr) {
    ResetSharedValues();
    EngineConfig config;
    config.seed = seed;
    config.headless = window == nullptr;
    config.echoLog = false;
    EngineBackends backends;
    backends.physics = MakeBulletPhysics();
    backends.window = std::move(window);
    auto engine = std::make_unique<Engine>(config, std::move(backends));
    engine->renderEnabled = !config.headless;
    engine->scenes().SetList(GameSceneList());
    return engine;
}

/// Builds the named scene now. False if the list has no such scene.
inline bool LoadNow(Engine& engine, const std::string& name) {
    const int index = engine.scenes().IndexOf(name);
    return index >= 0 && engine.scenes().LoadNow(index);
}

/// Runs frames until the audio manager holds every clip: a game that can be heard makes its sounds on a
/// worker after its first frame, which would otherwise share the cores with what is measured.
inline void WaitForSounds(Engine& engine) {
    while (AudioManager::instance && !AudioManager::instance->clipsReady()) engine.RunFrame();
}

/// Wall time and this thread's CPU time, in seconds. On a shared machine the CPU time is the steadier
/// figure; the wall time is what a player waits.
struct Clocks {
    double wall = 0.0;
    double cpu = 0.0;

    static Clocks Now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
                static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9};
    }
    Clocks operator-(const Clocks& o) const { return {wall - o.wall, cpu - o.cpu}; }
    Clocks& operator+=(const Clocks& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

}  // namespace gf::bench
