// LocalAdService: the shipped stand-in for both advertising services. Loads fill after a short delay, a
// shown ad covers the screen with a "TEST AD" card for a few seconds, and every notice reaches the
// listeners between frames on the main thread. A LocalAdOptions (the `--ads` text) sets readiness and
// outcome.
//
// Placements whose name starts with "rewarded" play as rewarded videos (no skip control); every other
// placement is a plain video that can be skipped after a second. The default placement is "video". A shown
// placement loads its next ad by itself. The interstitial network ignores `ready`: its ads always need a
// load.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdServices.h"
#include "platform/Component.h"
#include "platform/LocalAdOptions.h"
#include "platform/Ref.h"
#include "platform/TestAdCard.h"

namespace gf {

class Engine;
class LocalAdService;

/// Calls the service's Poll in the late-frame phase of every frame; lives on the kept "adService" object.
class AdServicePump : public Component {
public:
    explicit AdServicePump(LocalAdService* service) : service(service) {}
    void OnLateFrame() override;
    /// Cleared by the service when it goes first.
    LocalAdService* service;
};

class LocalAdService final : public AdServices, private VideoAdService, private InterstitialNetwork {
public:
    /// Problems in the options text are logged as warnings; those settings keep their defaults.
    LocalAdService(Engine& engine, const std::string& optionsText);
    LocalAdService(Engine& engine, LocalAdOptions options);
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    VideoAdService& video() override { return *this; }
    InterstitialNetwork& interstitials() override { return *this; }

    const LocalAdOptions& options() const { return options_; }
    /// Changes the behaviour from now on (tests: one ad skipped, the next finished). Placements already
    /// loaded or shown keep their state.
    void SetOptions(LocalAdOptions options) { options_ = std::move(options); }
    bool initialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    /// An ad is on screen (or about to be, at the next poll).
    bool showing() const override { return current_ != nullptr; }
    /// Presses the skip control of the ad on screen, as a tap would; nothing when it has none yet.
    void PressSkip();

    /// Delivers due notices and runs the ad on screen. Called by the pump between frame ticks.
    void Poll();

    /// Seconds before a plain video or an interstitial may be skipped.
    static constexpr double kSkipAfter = 1.0;

private:
    class Interstitial;
    struct Slot {
        enum class State { Idle, Loading, Ready } state = State::Idle;
        double readyAt = 0.0;
    };
    struct Session {
        enum class Kind { Video, Rewarded, Interstitial } kind = Kind::Video;
        std::string placement;
        std::function<void(AdResult)> onClosed;
        bool started = false;
        bool skipPressed = false;
        double endAt = 0.0;
        double skipAt = 0.0;
        TestAdCard card;
    };
    struct Notice {
        enum class Type { Ready, Error, Start, Finish, Closed, Initialized };
        Notice(Type type, std::string text = {}, AdResult result = AdResult::Failed)
            : type(type), text(std::move(text)), result(result) {}
        Type type;
        std::string text;
        AdResult result;
        std::function<void(AdResult)> closed;
        std::function<void()> initialized;
    };

    // VideoAdService
    void Initialize(const std::string& gameId, bool testMode) override;
    void AddListener(AdListener& listener) override;
    void RemoveListener(AdListener& listener) override;
    bool IsReady(std::string_view placement) const override;
    bool IsReady() const override;
    void Show(const std::string& placement) override;
    void Load(const std::string& placement) override;
    // InterstitialNetwork
    void Initialize(std::function<void()> onComplete) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    double Now() const;
    /// When a load asked for now fills; negative: never.
    double FillTime() const;
    Slot SlotOf(std::string_view placement) const;
    void Refill(const std::string& placement);
    void ShowInterstitial(const std::string& adUnitId, std::function<void(AdResult)> onClosed);
    void Queue(Notice notice);
    void EnsurePump();
    void StartSession(Session& s);
    void EndSession(AdResult result);
    void Deliver(const Notice& notice);

    Engine& engine_;
    LocalAdOptions options_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    std::vector<AdListener*> listeners_;
    std::map<std::string, Slot, std::less<>> slots_;
    std::unique_ptr<Session> current_;
    std::deque<Notice> queue_;
    Ref<AdServicePump> pump_;
    /// Handles outlive nothing: they hold this weakly and fall silent once the service is gone.
    std::shared_ptr<LocalAdService*> self_;
};

}  // namespace gf
