// Frame cost of the OpenGL renderer at 1280x720: a field of 100 lit germs under a HUD, beside a bare
// clear-and-present (the floor any frame pays) and an empty frame (sky and overlay only), each without
// multisampling (what a software renderer gets by default) and with 4x.
// Run under Xvfb: LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" ./bench_render
// --screenshot=FILE saves the germ scene as PNG first, for a look.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <random>
#include <string>

#include "platform/backend/GlRenderer.h"
#include "platform/backend/SdlWindow.h"

namespace gf {
namespace {

// GermField picks from these with i % 6, so adding or removing a colour means changing that
// divisor too.
constexpr glm::vec4 kThemeColors[] = {{0.95f, 0.35f, 0.35f, 1}, {0.35f, 0.75f, 0.95f, 1},
                                      {0.55f, 0.9f, 0.35f, 1},  {0.98f, 0.78f, 0.25f, 1},
                                      {0.75f, 0.45f, 0.95f, 1}, {0.98f, 0.55f, 0.8f, 1}};

// One window per sample count, kept open across benchmarks (opening one costs far more than a frame).
SdlWindow* WindowWith(int samples) {
    // The window outlives each call and the caller gets a borrowed pointer, good until a call asks
    // for another sample count.
    static std::unique_ptr<SdlWindow> window;
    static int openSamples = -1;
    static Log log;
    // The window is tested as well as the count: after a failed open the count is already stored,
    // and the null window makes the next call try again.
    if (window && openSamples == samples) return window.get();
    // The old window goes before the new one opens, so two never exist at once.
    window.reset();
    log.SetEcho(false);
    WindowOptions options;
    // With vsync on, a present could wait for the display and the figures would show its refresh
    // rate instead of the frame's cost.
    options.vsync = false;
    options.msaaSamples = samples;
    std::string error;
    window = OpenWindow(options, log, &error);
    if (!window) std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
    openSamples = samples;
    return window.get();
}

// Appends a fixed HUD placed from the screen's edges: at 1280x720 the score panel spans x 20 to
// 300 and y 640 to 700. Panels are appended before the text and shapes laid over them; keep that
// order, as nothing else set here says which lies on top.
void AddHud(RenderFrame& frame, glm::vec2 screen) {
    const float w = screen.x, h = screen.y;
    const glm::vec4 panel{0.1f, 0.12f, 0.2f, 0.55f}, white{1, 1, 1, 1}, gold{1.0f, 0.85f, 0.3f, 1};
    auto rect = [&](glm::vec2 a, glm::vec2 b, glm::vec4 c, float round) {
        frame.ui.push_back({.kind = UiDraw::Kind::Rect, .min = a, .max = b, .color = c, .rounding = round});
    };
    // align is -1 for text starting at a left inset, 1 for text ending at a right inset and 0 for
    // centred text.
    auto text = [&](glm::vec2 a, glm::vec2 b, const char* s, float size, int align, glm::vec4 c) {
        frame.ui.push_back({.kind = UiDraw::Kind::Text,
                            .min = a,
                            .max = b,
                            .color = c,
                            .text = s,
                            .fontSize = size,
                            .align = align,
                            .bold = true});
    };
    rect({20, h - 80}, {300, h - 20}, panel, 14);
    text({36, h - 80}, {300, h - 20}, "SCORE 12840", 34, -1, white);
    rect({w - 260, h - 80}, {w - 20, h - 20}, panel, 14);
    text({w - 250, h - 80}, {w - 36, h - 20}, "2.4K", 34, 1, gold);
    frame.ui.push_back(
        {.kind = UiDraw::Kind::Circle, .min = {w - 250, h - 68}, .max = {w - 214, h - 32}, .color = gold});
    text({w * 0.5f - 200, h - 70}, {w * 0.5f + 200, h - 20}, "LEVEL 12", 44, 0, white);
    rect({w * 0.5f - 220, h - 100}, {w * 0.5f + 220, h - 82}, panel, 9);
    // The fill starts 4 inside the trough, leaving 432 of its 440 units; it covers 276 of them,
    // about 64%. The width is fixed, not worked out from the "37 / 60" label.
    rect({w * 0.5f - 216, h - 97}, {w * 0.5f + 60, h - 85}, {0.4f, 0.9f, 0.4f, 1}, 6);
    text({w * 0.5f - 220, h - 135}, {w * 0.5f + 220, h - 100}, "37 / 60", 24, 0, white);
    rect({20, 20}, {260, 90}, panel, 14);
    text({36, 20}, {260, 90}, "AMMO 214", 34, -1, white);
    rect({w - 110, 20}, {w - 20, 110}, {0.95f, 0.55f, 0.1f, 1}, 20);
    text({w - 110, 20}, {w - 20, 110}, "II", 40, 0, white);
    frame.ui.push_back({.kind = UiDraw::Kind::Circle,
                        .min = {w * 0.5f - 14, h * 0.5f - 14},
                        .max = {w * 0.5f + 14, h * 0.5f + 14},
                        .color = white,
                        .thickness = 3,
                        .filled = false});
    text({0, 24}, {w, 60}, "Drag to aim, hold to fire", 22, 0, {1, 1, 1, 0.85f});
}

// Builds the whole frame once; the caller then draws it repeatedly. The floor and two walls must
// stay the first three meshes, because Animate takes everything from index 3 on to be a germ.
RenderFrame GermField(glm::vec2 screen, int germs, bool numbers, const std::shared_ptr<const Mesh>& germ,
                      const std::shared_ptr<const Mesh>& box) {
    RenderFrame frame;
    frame.camera.position = {0.0f, 3.2f, -11.0f};
    // The field lies towards +z from the camera, and a positive turn about x tips that direction
    // down by 8 degrees.
    frame.camera.rotation = glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));
    frame.light.direction = {0.4f, -0.8f, 0.45f};
    frame.sky.fogDensity = 0.01f;
    frame.meshes.push_back({.mesh = box,
                            .model = glm::scale(glm::translate(glm::mat4(1), {0, -0.25f, 8}), {24, 0.5f, 30}),
                            .color = {0.62f, 0.78f, 0.55f, 1},
                            .specular = 0.05f});
    for (const float x : {-10.5f, 10.5f}) {
        frame.meshes.push_back(
            {.mesh = box,
             .model = glm::scale(glm::translate(glm::mat4(1), {x, 1.5f, 8}), {0.6f, 3.5f, 30}),
             .color = {0.85f, 0.82f, 0.75f, 1},
             .specular = 0.1f});
    }
    // The fixed seed gives the same field on each call, and the numbers branch draws nothing from
    // rng, so runs with and without numbers compare the same germs. Another compiler may evaluate
    // the constructor arguments below in a different order and so lay the field out differently.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < germs; ++i) {
        // Scale runs from 0.6 to 1.7. Centres stay within 9 of the middle, short of the walls at
        // 10.5, and at least half the scale above y = 0.
        const float scale = 0.6f + unit(rng) * 1.1f;
        const glm::vec3 p(-9.0f + unit(rng) * 18.0f, scale * 0.5f + unit(rng) * 5.5f,
                          -2.0f + unit(rng) * 18.0f);
        // The axis has a y of 1 before normalizing, so its length can't be zero.
        const glm::quat spin =
            glm::angleAxis(unit(rng) * 6.28f, glm::normalize(glm::vec3(unit(rng), 1, unit(rng))));
        frame.meshes.push_back(
            {.mesh = germ,
             .model = glm::scale(glm::translate(glm::mat4(1), p) * glm::mat4_cast(spin), glm::vec3(scale)),
             .color = kThemeColors[i % 6],
             .specular = 0.45f});
        if (numbers) {
            // Labels run from 1 to 120: germ 0 shows 1, germ 1 shows 38, germ 4 shows 29 (148 %
            // 120 + 1). As 37 and 120 share no factor, the first 120 germs all differ. Height and
            // depth bias grow with the germ.
            frame.texts.push_back({.position = p,
                                   .text = std::to_string(1 + (i * 37) % 120),
                                   .height = 0.3f * scale,
                                   .occluded = true,
                                   .depthBias = 0.65f * scale});
        }
    }
    frame.lines.push_back(
        {.a = {0.6f, 1.6f, -9.0f}, .b = {1.5f, 3.0f, 6.0f}, .color = {1, 0.95f, 0.5f, 0.9f}, .width = 0.06f});
    // Twelve steps of 0.52 radians nearly close a circle (6.24 of 6.28), radius 0.5, around the
    // far end of the line above. The shape alternates between 0 and 1.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.52f;
        frame.billboards.push_back({.position = {1.5f + std::cos(a) * 0.5f, 3.0f + std::sin(a) * 0.5f, 6.0f},
                                    .size = 0.45f,
                                    .color = {1.0f, 0.8f, 0.3f, 0.9f},
                                    .rotation = a * 40.0f,
                                    .shape = i % 2});
    }
    AddHud(frame, screen);
    return frame;
}

void Animate(RenderFrame& frame, int step) {
    // Nudge every germ so no frame repeats the last exactly.
    const glm::mat4 turn =
        glm::rotate(glm::mat4(1), 0.01f * static_cast<float>(step % 7), glm::vec3(0, 1, 0));
    // Multiplying on the right applies the turn in the germ's own space, so it spins in place; on
    // the left it would swing around the world's origin. The result is stored back, so turns add
    // up from frame to frame.
    for (std::size_t i = 3; i < frame.meshes.size(); ++i)
        frame.meshes[i].model = frame.meshes[i].model * turn;
}

void BM_ClearAndPresent(benchmark::State& state) {
    SdlWindow* window = WindowWith(0);
    if (!window) return state.SkipWithError("no window");
    for (auto _ : state) window->Gl().PresentBlank();
}
// Wall time decides here, since work done on the driver's threads doesn't show in this thread's
// CPU time.
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_EmptyFrame(benchmark::State& state) {
    SdlWindow* window = WindowWith(static_cast<int>(state.range(0)));
    if (!window) return state.SkipWithError("no window");
    const RenderFrame frame;
    for (auto _ : state) window->Renderer().Draw(frame);
    state.counters["msaa"] = window->Gl().Samples();
}
BENCHMARK(BM_EmptyFrame)
    ->ArgName("msaa")
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_GermsAndHud(benchmark::State& state) {
    SdlWindow* window = WindowWith(static_cast<int>(state.range(0)));
    if (!window) return state.SkipWithError("no window");
    // Held here as well as in the frame, because its triangle count is read after the loop.
    const auto germ = MakeSpikedSphere();
    RenderFrame frame = GermField(window->Renderer().ScreenSize(), 100, state.range(1) != 0, germ, MakeBox());
    int step = 0;
    for (auto _ : state) {
        // Animate runs inside the timed loop, so its matrix products are part of the measured
        // frame.
        Animate(frame, ++step);
        window->Renderer().Draw(frame);
    }
    const GlFrameStats& stats = window->Gl().LastFrameStats();
    state.counters["msaa"] = window->Gl().Samples();
    state.counters["draws"] = stats.drawCalls;
    state.counters["tris"] = static_cast<double>(stats.triangles);
    // The factor 100 must match the germ count passed to GermField. This counts germs alone, while
    // tris comes from the renderer's figures for the last frame.
    state.counters["tris_full_detail"] = static_cast<double>(germ->TriangleCount() * 100);
}
// Runs with the same sample count stand together, so in this order WindowWith reopens the window
// only when the count changes.
BENCHMARK(BM_GermsAndHud)
    ->ArgNames({"msaa", "numbers"})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Draws one frame with numbers on and saves it; false means no window or a failed save. The window
// stays open for a later benchmark without multisampling.
bool SaveLook(const std::string& path) {
    SdlWindow* window = WindowWith(0);
    if (!window) return false;
    RenderFrame frame = GermField(window->Renderer().ScreenSize(), 100, true, MakeSpikedSphere(), MakeBox());
    window->Renderer().Draw(frame);
    return window->Renderer().SaveScreenshot(path);
}

}  // namespace
}  // namespace gf

int main(int argc, char** argv) {
    // Set before SaveLook or a benchmark can open a window, as the driver reads it when it starts.
    setenv("LP_NUM_THREADS", "2",
           0);  // the figures are quoted for two llvmpipe threads unless told otherwise
    // Arguments other than the screenshot flag are moved down in place, starting after the program
    // name. With one screenshot flag and one benchmark flag, kept ends at 2. Left in, the
    // screenshot flag would be rejected as unrecognized below.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        constexpr const char* kFlag = "--screenshot=";
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            const char* path = argv[i] + std::strlen(kFlag);
            // A failed screenshot is only reported; the benchmarks still run.
            if (!gf::SaveLook(path)) std::fprintf(stderr, "screenshot failed: %s\n", path);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // Initialize takes out the flags it knows and lowers argc, so whatever remains is unknown and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
