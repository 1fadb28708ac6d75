// The real game scene drawn at 1280x720: whole frames (logic, physics, picture and swap) beside a bare
// clear-and-swap in the same window, the floor any frame pays.
//
// Scenes: the pilot playing level one (scene 0: 9 s into the level, the lightest), the peak load of
// bench_frame (scene 1: the level 5 boss with 50 more viruses, ten bombs, a missile salvo, the gun firing),
// the pilot at level 8 (scene 2: 12 s in, bombs out, the missile power-up's salvo flying) and at the
// level 10 boss (scene 3: 8 s in). The warm-up runs without drawing; then each frame drawn is a fixed
// 1/60 s of game time. On a software renderer the scene's scale drops while frames are too slow
// (counter `scale`); GF_SCENE_SCALE=1 holds it at full size, 0.5 at half.
// Run under Xvfb with two llvmpipe threads (the figures are quoted for that):
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_scene_render
// Counters: fps from the wall time, draws and tris of the last frame, goal_fps the limit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "GameRig.h"
#include "PeakLoad.h"
#include "autoplay/Pilot.h"
#include "core/SettingKeys.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "platform/Presentation.h"
#include "platform/RenderFrame.h"
#include "platform/Scene.h"
#include "platform/backend/GlRenderer.h"
#include "platform/backend/SdlWindow.h"

namespace gf {
namespace {

constexpr double kGoalFps = 60.0;

// CPU time of every thread of the process (ours and llvmpipe's rasterisers), in seconds.
double ProcessCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
constexpr int kPilotWarmUpFrames = 9 * 60;
constexpr int kPeakWarmUpFrames = 240;
constexpr int kDrawnWarmUpFrames = 300;

std::unique_ptr<SdlWindow> Open() {
    static Log log;
    log.SetEcho(false);
    WindowOptions options;
    options.vsync = false;  // measure the frame, not the display's pace
    if (const char* scale = std::getenv("GF_SCENE_SCALE")) options.sceneScale = std::strtof(scale, nullptr);
    std::string error;
    auto window = OpenWindow(options, log, &error);
    if (!window) std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
    return window;
}

// The pilot playing a level (stored number: the level shown less one), undrawn for warmUpFrames; drawing
// is switched back on by the caller.
void PlayLevel(Engine& engine, int storedLevel, int warmUpFrames) {
    GameObject& pilot = engine.scene().CreateObject("pilot");
    pilot.keepAcrossLoads = true;
    pilot.AddComponent<Pilot>();
    engine.renderEnabled = false;
    engine.settings().SetInt(keys::LevelNo, storedLevel);
    engine.settings().SetInt(keys::BossLevelNo, 0);
    bench::LoadNow(engine, "FPS");
    for (int f = 0; f < warmUpFrames; ++f) engine.RunFrame();
}

void PlayToMidLevel(Engine& engine) {
    PlayLevel(engine, 0, kPilotWarmUpFrames);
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
    // The drawn warm-up below is part of the game time before the timed frames start.
    switch (state.range(0)) {
        case 0:
            PlayLevel(*engine, 0, kPilotWarmUpFrames - kDrawnWarmUpFrames);
            break;
        case 2:
            // Level 8, 12 s in: its bombs out, and the missile power-up's salvo just begun (below).
            PlayLevel(*engine, 7, 12 * 60 - kDrawnWarmUpFrames);
            break;
        case 3:
            PlayLevel(*engine, 9, 8 * 60 - kDrawnWarmUpFrames);
            break;  // level 10, a boss level, 8 s in
        default:
            break;
    }
    if (state.range(0) == 1) {
        load = bench::BuildPeakLoad(std::move(engine), 50, true, kPeakWarmUpFrames);
    } else {
        engine->renderEnabled = true;
        load.engine = std::move(engine);
    }
    Engine& e = *load.engine;
    // The sound clips are made on a worker after the first frames; timing waits until it is done.
    bench::WaitForSounds(e);
    // Drawn frames before timing, so the scene's scale has found its level (its first frames compile
    // llvmpipe's shader variants and are slow).
    for (int f = 0; f < kDrawnWarmUpFrames; ++f) e.RunFrame();
    if (state.range(0) == 2) {
        if (GameManager* gm = e.scene().FindFirst<GameManager>()) gm->MissilePowerUp();
    }
    const double cpuStart = ProcessCpu();
    const bench::Clocks start = bench::Clocks::Now();
    double drawMs = 0.0;  // the renderer's own figure, which its scale follows
    // GF_FRAME_LOG=prefix: every timed frame's end (steady clock, s), wall time, CPU of this thread and of
    // the whole process, draw time, scale, draws and triangles as prefix<scene>.tsv, to see how a slow run
    // differs from a fast one.
    std::FILE* frameLog = nullptr;
    if (const char* log = std::getenv("GF_FRAME_LOG"))
        frameLog = std::fopen((std::string(log) + std::to_string(state.range(0)) + ".tsv").c_str(), "w");
    if (frameLog)
        std::fputs("t_s\twall_ms\tmain_cpu_ms\tall_cpu_ms\tdraw_ms\tscale\tdraws\ttris\n", frameLog);
    bench::Clocks last = bench::Clocks::Now();
    double lastCpu = ProcessCpu();
    for (auto _ : state) {
        e.RunFrame();
        const GlFrameStats& frameStats = window->Gl().LastFrameStats();
        drawMs += frameStats.drawMs;
        if (frameLog) {
            const bench::Clocks now = bench::Clocks::Now();
            const bench::Clocks took = now - last;
            const double nowCpu = ProcessCpu();
            std::fprintf(frameLog, "%.4f\t%.3f\t%.3f\t%.3f\t%.3f\t%.2f\t%d\t%lld\n", now.wall,
                         1e3 * took.wall, 1e3 * took.cpu, 1e3 * (nowCpu - lastCpu), frameStats.drawMs,
                         frameStats.sceneScale, frameStats.drawCalls, frameStats.triangles);
            last = now;
            lastCpu = nowCpu;
        }
    }
    if (frameLog) std::fclose(frameLog);
    const double wall = (bench::Clocks::Now() - start).wall;
    const double cpu = ProcessCpu() - cpuStart;
    const GlFrameStats& stats = window->Gl().LastFrameStats();
    // GF_SHOT=prefix: the last frame of each scene saved as prefix<scene>.png, to look at.
    if (const char* shot = std::getenv("GF_SHOT"))
        window->Gl().SaveScreenshot(std::string(shot) + std::to_string(state.range(0)) + ".png");
    state.counters["fps"] = wall > 0.0 ? static_cast<double>(state.iterations()) / wall : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["tris"] = static_cast<double>(stats.triangles);
    state.counters["instances"] = stats.meshInstances;
    state.counters["objects"] = static_cast<double>(e.scene().ObjectCount());
    state.counters["bombs"] = static_cast<double>(e.scene().FindAll<Bomb>().size());
    state.counters["viruses"] = static_cast<double>(e.scene().FindAll<Virus>().size());
    state.counters["scale"] = stats.sceneScale;
    state.counters["draw_ms"] =
        drawMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["all_cpu_ms"] =
        1e3 * cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["goal_fps"] = kGoalFps;
}
BENCHMARK(BM_GameSceneFrame)
    ->ArgName("scene")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Where a frame's time goes: one captured frame drawn again with only some of its lists. scene: 0 the
// pilot's level 1 as above, 1 the peak load. part: 0 everything, 1 no UI, 2 meshes only, 3 UI only, 4 nothing
// but the clear and swap.
void BM_GameScenePart(benchmark::State& state) {
    auto owned = Open();
    if (!owned) return state.SkipWithError("no window (run under xvfb-run)");
    SdlWindow* window = owned.get();
    std::unique_ptr<Engine> engine = bench::MakeGame(3, std::move(owned));
    bench::PeakLoad load;
    if (state.range(0) == 1) {
        load = bench::BuildPeakLoad(std::move(engine), 50, true, kPeakWarmUpFrames);
    } else {
        PlayToMidLevel(*engine);
        load.engine = std::move(engine);
    }
    RenderFrame frame = load.engine->presentation().BuildFrame();
    const int part = static_cast<int>(state.range(1));
    if (part == 1 || part == 4) frame.ui.clear();
    if (part == 2 || part == 3 || part == 4) {
        frame.lines.clear();
        frame.billboards.clear();
        frame.texts.clear();
    }
    if (part == 3 || part == 4) frame.meshes.clear();
    const double cpuStart = ProcessCpu();
    const bench::Clocks start = bench::Clocks::Now();
    for (auto _ : state) window->Renderer().Draw(frame);
    const double wall = (bench::Clocks::Now() - start).wall;
    const double cpu = ProcessCpu() - cpuStart;
    state.counters["fps"] = wall > 0.0 ? static_cast<double>(state.iterations()) / wall : 0.0;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["billboards"] = static_cast<double>(frame.billboards.size());
    state.counters["texts"] = static_cast<double>(frame.texts.size());
    state.counters["ui"] = static_cast<double>(frame.ui.size());
    state.counters["all_cpu_ms"] =
        1e3 * cpu / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_GameScenePart)
    ->ArgNames({"scene", "part"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})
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
