// Engine: owns the scene and every runtime service, and runs one frame in the documented order.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/AdServices.h"
#include "platform/Application.h"
#include "platform/AudioBackend.h"
#include "platform/InputFrame.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/SaveNotice.h"
#include "platform/Scene.h"
#include "platform/Scenes.h"
#include "platform/Scheduler.h"
#include "platform/Settings.h"
#include "platform/Telemetry.h"
#include "platform/Time.h"
#include "platform/Window.h"

namespace gf {

class Input;
class Presentation;

struct EngineConfig {
    std::uint64_t seed = 1;
    /// Headless: fixed 1/60 s frames, real time advancing by the same simulated step.
    bool headless = true;
    /// Echo log lines to stderr.
    bool echoLog = true;
    /// Behaviour of the local ad service (see LocalAdOptions.h); empty: every placement ready, ads finish.
    std::string ads;
    /// The screen size headless runs report, pixels.
    glm::vec2 headlessScreen{1280.0f, 720.0f};
};

/// What the engine runs on. Missing pieces get their null twins (in-memory settings, no physics, silence,
/// no window).
struct EngineBackends {
    /// The log to write to (it must outlive the engine); null: the engine keeps its own.
    Log* log = nullptr;
    std::unique_ptr<SettingsStore> settings;
    /// The game's key types, so a value stored with another type is converted or set aside (see Settings).
    KeyTypeOf settingTypes;
    std::unique_ptr<Physics> physics;
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<Window> window;
};

class Engine {
public:
    Engine(const EngineConfig& config, EngineBackends backends);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return *log_; }
    Settings& settings() { return *settings_; }
    Scene& scene() { return scene_; }
    Scenes& scenes() { return scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return *physics_; }
    Input& input() { return *input_; }
    Application& app() { return app_; }
    AudioBackend& audio() { return *audio_; }
    /// The window's renderer, or the headless twin (EngineConfig::headlessScreen).
    RenderBackend& renderer();
    Window* window() { return window_.get(); }
    Presentation& presentation() { return *presentation_; }
    Telemetry& telemetry() { return telemetry_; }
    /// The advertising services: the video ad service and the interstitial network.
    AdServices& ads() { return *ads_; }
    bool headless() const { return config_.headless; }

    /// Runs one frame. realSeconds is ignored when headless (1/60 s frames), and replaced by whatever
    /// inputHook sets.
    void RunFrame(double realSeconds = 1.0 / 60.0);
    /// Headless: the fixed frame length.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    /// Longest game frame after a stall, in seconds.
    static constexpr double kMaxFrame = 0.1;
    /// Most physics steps one frame may run (the rest of the backlog is dropped).
    static constexpr int kMaxStepsPerFrame = 8;

    /// Frames skip rendering when false (tests and fast headless runs without screenshots).
    bool renderEnabled = true;

    /// Sees each frame's whole input (the window's events with the synthetic pointer merged in) and its real
    /// time step, before the game does: a recorder copies them, a replayer puts the recorded ones in their
    /// place. A step set here is used as it is, headless or not. Null: input goes straight through.
    std::function<void(InputFrame& frame, double& realSeconds)> inputHook;

private:
    void StepPhysics();

    EngineConfig config_;
    Time time_;
    Random random_;
    std::unique_ptr<Log> ownLog_;
    Log* log_;
    Application app_;
    Telemetry telemetry_;
    std::unique_ptr<Settings> settings_;
    SaveNotice saveNotice_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> headlessRenderer_;
    std::unique_ptr<Input> input_;
    Scheduler scheduler_;
    // The scene is declared after the services its components use in OnRemove, so it goes first.
    Scene scene_;
    Scenes scenes_;
    std::unique_ptr<Presentation> presentation_;
    std::unique_ptr<AdServices> ads_;
    double physicsBacklog_ = 0.0;
};

}  // namespace gf
