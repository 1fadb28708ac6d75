#include "platform/Engine.h"

#include <algorithm>

#include "platform/AudioBackend.h"
#include "platform/Input.h"
#include "platform/LocalAdService.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullRenderBackend.h"
#include "platform/Physics.h"
#include "platform/Presentation.h"
#include "platform/Settings.h"
#include "platform/Window.h"

namespace gf {

namespace {
template <class T, class Null>
std::unique_ptr<T> OrNull(std::unique_ptr<T> p) {
    if (p) return p;
    return std::make_unique<Null>();
}
}  // namespace

Engine::Engine(const EngineConfig& config, EngineBackends backends)
    : config_(config),
      random_(config.seed),
      ownLog_(backends.log ? nullptr : std::make_unique<Log>()),
      log_(backends.log ? backends.log : ownLog_.get()),
      settings_(
          std::make_unique<Settings>(backends.settings ? std::move(backends.settings) : MakeMemorySettings(),
                                     log_, std::move(backends.settingTypes))),
      physics_(OrNull<Physics, NullPhysics>(std::move(backends.physics))),
      audio_(OrNull<AudioBackend, NullAudioBackend>(std::move(backends.audio))),
      window_(std::move(backends.window)),
      headlessRenderer_(window_ ? nullptr : std::make_unique<NullRenderBackend>(config.headlessScreen)),
      input_(std::make_unique<Input>()),
      scheduler_(time_),
      scene_(*this),
      scenes_(scene_),
      presentation_(std::make_unique<Presentation>(*this)),
      ads_(std::make_unique<LocalAdService>(*this, config.ads)) {
    if (ownLog_) log_->SetEcho(config.echoLog);
    if (window_) app_.urlOpener = [this](const std::string& url) { window_->OpenUrl(url); };
}

Engine::~Engine() {
    // Components may touch services in OnRemove: end them while everything still exists.
    scene_.Clear();
    scheduler_.Clear();
    settings_->Close();
}

RenderBackend& Engine::renderer() {
    return window_ ? window_->Renderer() : *headlessRenderer_;
}

void Engine::RunFrame(double realSeconds) {
    double real = config_.headless ? kHeadlessFrame : std::clamp(realSeconds, 0.0, 0.25);
    ++time_.frameCount;

    // 1. Read input.
    InputFrame frame = window_ ? window_->Poll() : InputFrame{};
    frame.screenSize = renderer().ScreenSize();
    input_->MergeSynthetic(frame);
    if (inputHook) inputHook(frame, real);
    input_->UseFrame(std::move(frame));
    if (input_->quitRequested()) app_.Quit();
    presentation_->HandleInput();

    // Game time follows real time by the time scale; a stall is cut to kMaxFrame. While an ad covers the
    // screen none passes: the level waits behind it, as on a phone.
    time_.realFrameTime = static_cast<float>(real);
    time_.realClock += real;
    const double game = ads_->showing() ? 0.0 : std::min(real, kMaxFrame) * std::max(0.0f, time_.timeScale);
    time_.frameTime = static_cast<float>(game);
    time_.clock += game;

    // 2. Zero or more physics steps, each: every OnPhysicsTick, one step, then the begun contacts.
    physicsBacklog_ += game;
    StepPhysics();
    // 3. Start calls of components created since the last frame.
    scene_.RunStarts();
    // 4. Every OnFrame.
    scene_.RunFrames();
    // 5. Timed sequences and delayed calls whose time has come.
    scheduler_.RunDue();
    // 6. Every OnLateFrame.
    scene_.RunLateFrames();
    // 7. Removals due now, then a scene replacement if one was asked for.
    scene_.FlushRemovals();
    const bool replaced = scenes_.ApplyPending();
    // 8. This frame's stored writes in one transaction.
    settings_->EndFrame();
    saveNotice_.Update(scene_, settings_->SavesFailing());
    // 9. Sound and picture. The game is not heard over an ad either.
    audio_->SetMasterGain(ads_->showing() ? 0.0f : 1.0f);
    audio_->Update(real);
    // A scene that replaced the last one this frame has not started: its first picture is the next
    // frame's, and the last one stays up meanwhile (a reload then draws once, not twice).
    if (renderEnabled && !replaced) presentation_->Present();
}

void Engine::StepPhysics() {
    const float step = time_.stepLength;
    if (step <= 0.0f) return;
    const float frameTime = time_.frameTime;
    int steps = 0;
    // The tolerance absorbs the float step against the double clock.
    while (physicsBacklog_ + 1e-6 >= step && steps < kMaxStepsPerFrame) {
        time_.frameTime = step;
        scene_.RunPhysicsTicks();
        physics_->Step(step);
        physics_->DispatchEvents();
        physicsBacklog_ -= step;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) physicsBacklog_ = std::min(physicsBacklog_, static_cast<double>(step));
    time_.frameTime = frameTime;
}

}  // namespace gf
