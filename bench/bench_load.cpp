// Loading the game scene: a level reload ("FPS" to "FPS", as a restart or the next level does), beside
// the first load of a fresh program (which also synthesises every sound) and the sound synthesis alone.
//
// BM_ReloadNow builds the scene at once (Scenes::LoadNow); BM_ReloadToFirstFrame asks for the load as the
// game does (Scenes::Load), runs the frame at whose end the scene is replaced, and the new scene's first
// frame (its start calls), headless with nothing drawn; BM_ReloadToFirstFrameWindowed the same in a window,
// the first frame drawn. goal_ms is the limit for a reload.
#include <benchmark/benchmark.h>

#include "GameRig.h"
#include "content/sound/SoundBank.h"
#include "platform/backend/GlRenderer.h"
#include "platform/backend/SdlWindow.h"

namespace gf {
namespace {

constexpr double kGoalReloadMs = 30.0;

void BM_ReloadNow(benchmark::State& state) {
    auto engine = bench::MakeGame(3);
    bench::LoadNow(*engine, "FPS");
    engine->RunFrame();
    for (auto _ : state) {
        bench::LoadNow(*engine, "FPS");
        state.PauseTiming();
        engine->RunFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(engine->scene().ObjectCount());
    state.counters["goal_ms"] = kGoalReloadMs;
}
BENCHMARK(BM_ReloadNow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReloadToFirstFrame(benchmark::State& state) {
    auto engine = bench::MakeGame(3);
    bench::LoadNow(*engine, "FPS");
    engine->RunFrame();
    for (auto _ : state) {
        engine->scenes().Load("FPS");
        engine->RunFrame();  // replaced at the end of this frame
        engine->RunFrame();  // the new level's first frame
    }
    state.counters["goal_ms"] = kGoalReloadMs;
}
BENCHMARK(BM_ReloadToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same reload in a window: the new level's first frame drawn, its meshes and texts uploaded to GL,
// and swapped (no vsync). draw_ms is that frame's drawing alone. Needs a display (xvfb-run).
void BM_ReloadToFirstFrameWindowed(benchmark::State& state) {
    Log log;
    log.SetEcho(false);
    WindowOptions options;
    options.vsync = false;
    options.sceneScale = 1.0f;  // the first frame after a load is drawn at full size
    std::string error;
    auto owned = OpenWindow(options, log, &error);
    if (!owned) return state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
    SdlWindow* window = owned.get();
    auto engine = bench::MakeGame(3, std::move(owned));
    bench::LoadNow(*engine, "FPS");
    engine->RunFrame();
    bench::WaitForSounds(*engine);
    double drawMs = 0.0;
    for (auto _ : state) {
        engine->scenes().Load("FPS");
        engine->RunFrame();  // replaced at the end of this frame
        engine->RunFrame();  // the new level's first frame, drawn
        drawMs += window->Gl().LastFrameStats().drawMs;
    }
    state.counters["draw_ms"] = state.iterations() ? drawMs / static_cast<double>(state.iterations()) : 0.0;
    state.counters["goal_ms"] = kGoalReloadMs;
}
BENCHMARK(BM_ReloadToFirstFrameWindowed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A fresh program's first load: the audio manager synthesises every sound once, here.
void BM_FirstLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = bench::MakeGame(3);
        state.ResumeTiming();
        bench::LoadNow(*engine, "FPS");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SynthesiseSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeGameSounds());
}
BENCHMARK(BM_SynthesiseSounds)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace gf

BENCHMARK_MAIN();
