// AdServices: the two outside advertising services the game talks to — a video ad service with named
// placements and an interstitial ad network with one ad unit — as interfaces, so a real SDK or the local
// test service can stand behind them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gf {

/// How a shown ad ended. The numbers are the service's own.
enum class AdResult : int { Failed = 0, Skipped = 1, Finished = 2 };

/// "failed", "skipped" or "finished".
inline const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::Failed:
            return "failed";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Finished:
            return "finished";
    }
    return "failed";
}

/// Notices of the video ad service. They arrive on the main thread between frame ticks, never inside a call
/// made to the service.
class AdListener {
public:
    virtual ~AdListener() = default;
    /// A placement has an ad ready to show.
    virtual void OnAdReady(const std::string& placement) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    /// A shown ad has begun playing.
    virtual void OnAdStart(const std::string& placement) = 0;
    /// A shown ad has ended.
    virtual void OnAdFinish(const std::string& placement, AdResult result) = 0;
};

/// The video ad service: named placements that are loaded, asked whether ready, and shown.
class VideoAdService {
public:
    virtual ~VideoAdService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    /// The listener must stay alive until removed.
    virtual void AddListener(AdListener& listener) = 0;
    virtual void RemoveListener(AdListener& listener) = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    /// Whether the service's default placement is ready.
    virtual bool IsReady() const = 0;
    /// Shows the placement; the outcome comes as a finish notice (failed at once when nothing is ready).
    virtual void Show(const std::string& placement) = 0;
    /// Asks for an ad for the placement; a ready notice follows when one has arrived.
    virtual void Load(const std::string& placement) = 0;
};

/// An ad request of the interstitial network; the game sends it without options.
struct AdRequest {};

/// One interstitial ad of the network's ad unit: loaded once, shown once.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the ad if it is loaded; nothing otherwise.
    virtual void Show() = 0;
    /// Called (main thread, between frame ticks) when a shown ad closes, even if this handle is gone by then.
    std::function<void(AdResult)> onClosed;
};

/// The interstitial ad network.
class InterstitialNetwork {
public:
    virtual ~InterstitialNetwork() = default;
    /// onComplete is called once the network is ready to serve (possibly at once).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

/// Both services, as the engine owns them.
class AdServices {
public:
    virtual ~AdServices() = default;
    virtual VideoAdService& video() = 0;
    virtual InterstitialNetwork& interstitials() = 0;
    /// True while a shown ad covers the screen. The game stands still meanwhile, as it does on a phone while
    /// the ad is in front of it.
    virtual bool showing() const = 0;
};

}  // namespace gf
