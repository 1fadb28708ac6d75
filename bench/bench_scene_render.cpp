// The real game scene drawn at 1280x720: whole frames (logic, physics, picture and swap) beside a bare
// clear-and-swap in the same window, the floor any frame pays.
//
// Scenes: the pilot playing level one from its start (scene 0: viewed mid-level, 9 s into the level), and
// the peak load of bench_frame (scene 1: 50 viruses, ten bombs, a missile salvo, the gun firing). The
// warm-up runs without drawing; then kFrames frames are drawn, each a fixed 1/60 s of game time.
// Run under Xvfb with two llvmpipe threads (the figures are quoted for that):
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_scene_render
// Counters: fps from the wall time, draws and tris of the last frame, goal_fps the limit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "GameRig.h"
#include "PeakLoad.h"
#include "autoplay/Pilot.h"
#include "platform/Presentation.h"
#include "platform/RenderFrame.h"
#include "platform/Scene.h"
#include "platform/backend/GlRenderer.h"
#include "platform/backend/SdlWindow.h"

namespace gf {
namespace {

constexpr double kGoalFps = 60.0;
constexpr int kPilotWarmUpFrames = 9 * 60;
constexpr int kPeakWarmUpFrames = 240;

std::unique_ptr<SdlWindow> Open() {
    static Log log;
    log.SetEcho(false);
    WindowOptions options;
    options.vsync = false;  // measure the frame, not the display's pace
    std::string error;
    auto window = OpenWindow(options, log, &error);
    if (!window) std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
    return window;
}

// The pilot's level, played undrawn up to mid-level; drawing is switched back on by the caller.
void PlayToMidLevel(Engine& engine) {
    GameObject& pilot = engine.scene().CreateObject("pilot");
    pilot.keepAcrossLoads = true;
    pilot.AddComponent<Pilot>();
    engine.renderEnabled = false;
    bench::LoadNow(engine, "FPS");
    for (int f = 0; f < kPilotWarmUpFrames; ++f) engine.RunFrame();
}

void BM_ClearAndSwap(benchmark::State& state) {
    auto window = Open();
    if (!window) return state.SkipWithError("no window (run under xvfb-run)");
    const bench::Clocks start = bench::Clocks::Now();
    for (auto _ : state) window->Gl().PresentBlank();
    const double wall = (bench::Clocks::Now() - start).wall;
    state.counters["fps"] = wall > 0.0 ? static_cast<double>(state.iterations()) / wall : 0.0;
    state.counters["goal_fps"] = kGoalFps;
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_GameSceneFrame(benchmark::State& state) {
    auto owned = Open();
    if (!owned) return state.SkipWithError("no window (run under xvfb-run)");
    SdlWindow* window = owned.get();  // the engine owns it from here
    std::unique_ptr<Engine> engine = bench::MakeGame(3, std::move(owned));
    bench::PeakLoad load;
    if (state.range(0) == 0) {
        PlayToMidLevel(*engine);
        engine->renderEnabled = true;
        load.engine = std::move(engine);
    } else {
        load = bench::BuildPeakLoad(std::move(engine), 50, true, kPeakWarmUpFrames);
    }
    Engine& e = *load.engine;
    const bench::Clocks start = bench::Clocks::Now();
    for (auto _ : state) e.RunFrame();
    const double wall = (bench::Clocks::Now() - start).wall;
    const GlFrameStats& stats = window->Gl().LastFrameStats();
    state.counters["fps"] = wall > 0.0 ? static_cast<double>(state.iterations()) / wall : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["tris"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.meshInstances;
    state.counters["objects"] = static_cast<double>(e.scene().ObjectCount());
    state.counters["goal_fps"] = kGoalFps;
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgName("scene")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Where a frame's time goes: one captured frame of the pilot's level drawn again with only some of its
// lists. part: 0 everything, 1 no UI, 2 meshes only, 3 UI only, 4 nothing but the clear and swap.
void BM_GameScenePart(benchmark::State& state) {
    auto owned = Open();
    if (!owned) return state.SkipWithError("no window (run under xvfb-run)");
    SdlWindow* window = owned.get();
    std::unique_ptr<Engine> engine = bench::MakeGame(3, std::move(owned));
    PlayToMidLevel(*engine);
    RenderFrame frame = engine->presentation().BuildFrame();
    const int part = static_cast<int>(state.range(0));
    if (part == 1 || part == 4) frame.ui.clear();
    if (part == 2 || part == 3 || part == 4) {
        frame.lines.clear();
        frame.billboards.clear();
        frame.texts.clear();
    }
    if (part == 3 || part == 4) frame.meshes.clear();
    const bench::Clocks start = bench::Clocks::Now();
    for (auto _ : state) window->Renderer().Draw(frame);
    const double wall = (bench::Clocks::Now() - start).wall;
    state.counters["fps"] = wall > 0.0 ? static_cast<double>(state.iterations()) / wall : 0.0;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["billboards"] = static_cast<double>(frame.billboards.size());
    state.counters["texts"] = static_cast<double>(frame.texts.size());
    state.counters["ui"] = static_cast<double>(frame.ui.size());
}
BENCHMARK(BM_GameScenePart)
    ->ArgName("part")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace gf

int main(int argc, char** argv) {
    setenv("LP_NUM_THREADS", "2",
           0);  // the figures are quoted for two llvmpipe threads unless told otherwise
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
