#include "app/Run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/FrameTimes.h"
#include "app/InputSession.h"
#include "app/Report.h"
#include "app/SettingsTool.h"
#include "app/WindowActions.h"
#include "autoplay/Pilot.h"
#include "content/scenes/GameScenes.h"
#include "content/sound/SoundBank.h"
#include "core/SettingKeys.h"
#include "platform/Engine.h"
#include "platform/backend/BulletPhysics.h"
#include "platform/backend/OpenAlAudioBackend.h"
#include "platform/backend/SdlWindow.h"
#include "platform/backend/SqliteSettingsStore.h"

namespace gf {

namespace {

struct OpenedStore {
    std::unique_ptr<SettingsStore> store;
    int exitCode = 0;
};

std::string DataDir(const Options& o) {
    return o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
}

OpenedStore OpenStore(const Options& o, Log& log, StoreAccess access) {
    OpenResult r = OpenSqliteSettings(DataDir(o), log, access);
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

int RunGame(const Options& o) {
    // A recording that cannot be played is refused before anything else is opened.
    InputSession session;
    if (std::string error; !session.LoadReplay(o, &error)) {
        std::cerr << "germfall: " << error << '\n';
        return 2;
    }
    // The first scene's sounds are made while the window, GL and the font atlas start.
    if (!o.headless) StartMakingGameSounds();
    Log log;
    OpenedStore opened = OpenStore(o, log, StoreAccess::Write);
    if (!opened.store) return opened.exitCode;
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
            std::cerr << "germfall: cannot open a window (" << error << "); try --headless\n";
            return 1;
        }
        backends.audio = OpenAudio(log);
    }

    EngineConfig config;
    config.headless = o.headless;
    config.ads = session.Ads(o);
    config.headlessScreen = {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
    config.seed = session.Seed(
        o, static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine engine(config, std::move(backends));
    engine.renderer().SetSafeArea({o.safeArea[0], o.safeArea[1], o.safeArea[2], o.safeArea[3]});
    // Headless runs draw nothing unless a picture is wanted.
    engine.renderEnabled = !o.headless;

    engine.scenes().SetList(GameSceneList());
    const std::string& scene = session.Scene(o);
    const int first = scene.empty() ? 0 : engine.scenes().IndexOf(scene);
    if (first < 0) {
        std::cerr << "germfall: no scene named " << scene << '\n';
        return 2;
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
        std::cerr << "germfall: " << error << '\n';
        return 2;
    }
    engine.scenes().LoadNow(first);
    const std::filesystem::path dataDir = DataDir(o);

    using Clock = std::chrono::steady_clock;
    FrameTimes frameTimes;
    auto last = Clock::now();
    while (!StopConditionMet(o, engine) && session.MoreFrames()) {
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.RunFrame(real);
        HandleWindowActions(engine, dataDir);
        frameTimes.Add(now, Clock::now());
        if (!o.headless) {
            // Vsync usually paces us; sleep off what is left of the frame when it does not.
            const int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
            const auto frameEnd =
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    }

    int code = 0;
    // The last frame's writes are stored here, not in the engine's destructor, so a failure is heard.
    if (!engine.settings().Close()) {
        std::cerr << "germfall: " << engine.settings().UnsavedReport() << '\n';
        code = 1;
    }
    if (std::string error; !session.Finish(engine, &error)) {
        std::cerr << "germfall: " << error << '\n';
        code = 1;
    }
    if (!o.screenshot.empty()) {
        if (!engine.renderer().SaveScreenshot(o.screenshot)) {
            std::cerr << "germfall: no frame to save as " << o.screenshot
                      << (o.headless ? " (headless runs draw nothing)" : "") << '\n';
            code = 1;
        }
    }
    if (!o.report.empty() && !WriteReport(engine, o.report, &frameTimes)) code = 1;
    return code;
}

}  // namespace gf
