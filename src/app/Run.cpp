#include "app/Run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "app/FrameTimes.h"
#include "app/InputSession.h"
#include "app/Report.h"
#include "app/SettingsTool.h"
#include "app/WebHooks.h"
#include "app/WindowActions.h"
#include "autoplay/Pilot.h"
#include "content/scenes/GameScenes.h"
#include "content/tuning/LevelLimit.h"
#include "core/SettingKeys.h"
#include "core/StoredLevel.h"
#include "platform/Engine.h"
#include "platform/SteadyNow.h"
#include "platform/backend/BulletPhysics.h"
#include "platform/backend/OpenAlAudioBackend.h"
#include "platform/backend/SdlWindow.h"
#include "platform/backend/SqliteSettingsStore.h"
#include "platform/backend/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace gf {

namespace {

#if defined(__EMSCRIPTEN__)
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

struct OpenedStore {
    std::unique_ptr<SettingsStore> store;
    int exitCode = 0;
};

std::string DataDir(const Options& o) {
    return o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
}

OpenedStore OpenStore(const Options& o, Log& log, StoreAccess access) {
    OpenResult r = OpenSqliteSettings(DataDir(o), log, access);
    if (!r.store && kInBrowser && o.command == Command::Play) {
        // A page has no one to read an exit code: it says so once and plays on without saving.
        log.Warning("store: " + r.error);
        web::ShowNotice("progress will not be saved: " + r.error);
        return {MakeMemorySettings(), 0};
    }
    if (!r.store) {
        std::cerr << "germfall: " << r.error << '\n';
        return {nullptr, 2};
    }
    return {std::move(r.store), 0};
}

// Ctrl-C or a polite kill: the loop ends at the next frame and the game closes as from its window, storing
// the last frame's writes. A second signal takes the default way out.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
    std::signal(signal, SIG_DFL);
}

void StopOnSignals() {
    stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool StopConditionMet(const Options& o, Engine& e) {
    if (e.app().quitRequested || stopSignal != 0) return true;
    if (o.frames > 0 && e.time().frameCount >= o.frames) return true;
    if (o.seconds > 0 && e.time().clock + 1e-9 >= o.seconds) return true;
    return false;
}

}  // namespace

int RunSettings(const Options& o) {
    Log log;
    // list and get change nothing, so they also run beside a game that holds the data dir.
    const bool reads = o.command == Command::SettingsList || o.command == Command::SettingsGet;
    OpenedStore opened = OpenStore(o, log, reads ? StoreAccess::Read : StoreAccess::Write);
    if (!opened.store) return opened.exitCode;
    Settings settings(std::move(opened.store), &log);
    int code = RunSettingsCommand(o, settings, std::cout, std::cerr);
    if (!settings.Close()) {
        std::cerr << "germfall: " << settings.UnsavedReport() << '\n';
        if (code == 0) code = 1;
    }
    return code;
}

namespace {

// One run of the game from its first frame to its last; the desktop loops over Step, the browser calls it
// once per animation frame.
struct GameRun {
    Options options;
    InputSession session;
    Log log;
    std::unique_ptr<Engine> engine;
    std::filesystem::path dataDir;
    std::chrono::steady_clock::time_point last;
    std::chrono::steady_clock::time_point frameEnd;  // of the last frame run
    long long framesRun = 0;
    FrameTimes frameTimes;
};

void SayError(const std::string& line) {
    std::cerr << line << '\n';
    web::ShowError(line);
}

// Opens the store, the window and the engine and loads the first scene; null with the exit code on failure.
std::unique_ptr<GameRun> StartGame(const Options& o, int& code) {
    auto run = std::make_unique<GameRun>();
    run->options = o;
    InputSession& session = run->session;
    Log& log = run->log;
    // A recording that cannot be played is refused before anything else is opened.
    if (std::string error; !session.LoadReplay(o, &error)) {
        SayError("germfall: " + error);
        code = 2;
        return nullptr;
    }
    OpenedStore opened = OpenStore(o, log, StoreAccess::Write);
    if (!opened.store) {
        code = opened.exitCode;
        return nullptr;
    }
    web::MarkStart("store");
    StopOnSignals();

    EngineBackends backends;
    backends.log = &log;
    backends.settings = std::move(opened.store);
    backends.settingTypes = keys::KnownType;
    backends.physics = MakeBulletPhysics();
    if (!o.headless) {
        WindowOptions wo;
        wo.width = o.windowWidth;
        wo.height = o.windowHeight;
        std::string error;
        backends.window = OpenWindow(wo, log, &error);
        if (!backends.window) {
            SayError("germfall: cannot open a window (" + error + "); try --headless");
            code = 1;
            return nullptr;
        }
        web::MarkStart("window");
        backends.audio = OpenAudio(log);
        web::MarkStart("audio");
    }

    EngineConfig config;
    config.headless = o.headless;
    config.ads = session.Ads(o);
    config.headlessScreen = {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    config.seed = session.Seed(
        o, static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    run->engine = std::make_unique<Engine>(config, std::move(backends));
    web::MarkStart("engine");
    Engine& engine = *run->engine;
    engine.renderer().SetSafeArea({o.safeArea[0], o.safeArea[1], o.safeArea[2], o.safeArea[3]});
    // Headless runs draw nothing unless a picture is wanted.
    engine.renderEnabled = !o.headless;

    KeepStoredLevelPlayable(engine.settings(), engine.log(), tuning::MaxLevelNo());
    engine.scenes().SetList(GameSceneList());
    const std::string& scene = session.Scene(o);
    const int first = scene.empty() ? 0 : engine.scenes().IndexOf(scene);
    if (first < 0) {
        SayError("germfall: no scene named " + scene);
        code = 2;
        return nullptr;
    }
    if (o.autoplay) {
        GameObject& pilotObject = engine.scene().CreateObject("pilot");
        pilotObject.keepAcrossLoads = true;
        Pilot& pilot = pilotObject.AddComponent<Pilot>();
        pilot.levelsToPlay = o.levels;
        pilot.skill = static_cast<float>(o.pilotSkill);
        pilot.aimSeed = config.seed;
    }
    if (std::string error; !session.Attach(o, engine, config.seed, &error)) {
        SayError("germfall: " + error);
        code = 2;
        return nullptr;
    }
    if (const std::string problem = web::StoreProblem(); !problem.empty()) {
        log.Warning("store: " + problem);
        web::ShowNotice(problem);
    }
    engine.scenes().LoadNow(first);
    web::MarkStart("scene");
    SetWebHookEngine(&engine);
    run->dataDir = DataDir(o);
    run->last = SteadyNow();
    return run;
}

// Runs one frame that began at `now`, reading no clock; false once the run is over.
bool RunOneFrame(GameRun& run, std::chrono::steady_clock::time_point now) {
    Engine& engine = *run.engine;
    if (StopConditionMet(run.options, engine) || !run.session.MoreFrames()) return false;
    const double real = std::chrono::duration<double>(now - run.last).count();
    run.last = now;
    engine.RunFrame(real);
    HandleWindowActions(engine, run.dataDir);
    return true;
}

// Runs one frame that began at `now` and times it; false once the run is over.
bool StepGame(GameRun& run, std::chrono::steady_clock::time_point now) {
    if (!RunOneFrame(run, now)) return false;
    run.frameEnd = SteadyNow();
    run.frameTimes.Add(now, run.frameEnd);
    if (++run.framesRun == 1 && !run.options.headless) web::FirstFrameDrawn();
    return true;
}

int FinishGame(GameRun& run) {
    const Options& o = run.options;
    Engine& engine = *run.engine;
    int code = 0;
    // The last frame's writes are stored here, not in the engine's destructor, so a failure is heard.
    if (!engine.settings().Close()) {
        SayError("germfall: " + engine.settings().UnsavedReport());
        code = 1;
    }
    if (std::string error; !run.session.Finish(engine, &error)) {
        SayError("germfall: " + error);
        code = 1;
    } else if (kInBrowser && !o.record.empty()) {
        // A page's files vanish with it: the recording goes to the page, to be saved or replayed natively.
        std::ifstream file(o.record, std::ios::binary);
        web::PublishRecording(o.record, std::string(std::istreambuf_iterator<char>(file), {}));
    }
    if (!o.screenshot.empty()) {
        if (!engine.renderer().SaveScreenshot(o.screenshot)) {
            std::cerr << "germfall: no frame to save as " << o.screenshot
                      << (o.headless ? " (headless runs draw nothing)" : "") << '\n';
            code = 1;
        }
    }
    if (!o.report.empty() && !WriteReport(engine, o.report, &run.frameTimes)) code = 1;
    // In the browser a run with an end (a replay ends with its recording) hands its report to the page.
    if (kInBrowser && (o.levels > 0 || o.frames > 0 || o.seconds > 0 || !o.replay.empty()))
        web::PublishReport(MakeReport(engine, &run.frameTimes));
    return code;
}

}  // namespace

#if defined(__EMSCRIPTEN__)
int RunGame(const Options& o) {
    web::MarkStart("main");
    int code = 0;
    std::unique_ptr<GameRun> run = StartGame(o, code);
    if (!run) return code;
    // The browser owns the loop: one frame per animation frame. The run lives as long as the page.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* r = static_cast<GameRun*>(arg);
            // Headless frames are fixed steps drawn nowhere: as many as fit in a slice, and the next slice
            // as soon as the page has handled its events rather than at the next animation frame, so a
            // headless run in a page keeps one core busy as it does natively. Handing the page back costs
            // 0.2-0.3 ms in headless chromium, so a slice is long; 50 ms still answers the page promptly.
            bool more = true;
            if (!r->options.headless) {
                more = StepGame(*r, SteadyNow());
            } else {
                if (r->framesRun == 0) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
                // The page's clock costs about a microsecond a reading and ticks in 0.1 ms, while a headless
                // frame takes tens of microseconds: frames after the first are timed a few at a time.
                constexpr int kFramesPerReading = 8;
                auto begin = SteadyNow();
                const auto sliceEnd = begin + std::chrono::milliseconds(50);
                while (more) {
                    const int group = r->framesRun == 0 ? 1 : kFramesPerReading;
                    int ran = 0;
                    while (ran < group && (more = RunOneFrame(*r, begin))) ++ran;
                    const auto end = SteadyNow();
                    r->frameTimes.Add(begin, end, static_cast<std::size_t>(ran));
                    r->framesRun += ran;
                    begin = end;
                    if (end >= sliceEnd) break;
                }
            }
            if (more) return;
            emscripten_cancel_main_loop();
            FinishGame(*r);
        },
        run.release(), 0, 1);
    return 0;
}
#else
int RunGame(const Options& o) {
    int code = 0;
    std::unique_ptr<GameRun> run = StartGame(o, code);
    if (!run) return code;
    using Clock = std::chrono::steady_clock;
    while (true) {
        const auto start = Clock::now();
        if (!StepGame(*run, start)) break;
        if (!o.headless) {
            // Vsync usually paces us; sleep off what is left of the frame when it does not.
            Engine& engine = *run->engine;
            const int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
            const auto frameEnd =
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }
    return FinishGame(*run);
}
#endif

}  // namespace gf
