// AdManager: the single, scene-surviving front of the advertising services — the game-over ad of every
// fourth game over, the opening screen's videos, and rewarded videos whose reward follows the stored "RV".
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdServices.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/AdConfig.h"

namespace gf {

class AdManager : public Component, public AdListener {
public:
    /// The live front: the first one made.
    static inline Ref<AdManager> instance;
    /// Forgets the instance (tests).
    static void ResetShared();

    void OnCreate() override;
    /// Initialises both services, listens to the video service and loads the first interstitial.
    void OnStart() override;
    void OnRemove() override;

    /// Whether the video service has an ad ready for the named placement.
    bool IsReady(const std::string& placement) const;
    /// The game-over ad, at every game over: only every fourth call of a run shows one — the interstitial
    /// when loaded, else "video" or "video2"; with neither ready those two are loaded.
    void ShowVideoAd();
    /// The first ready of "video", "video3", "video4", "video5"; none ready: RequestVideo1.
    void ShowVideo1();
    /// The first ready of "video2", "video6", "video7", "video8"; none ready: RequestVideo2.
    void ShowVideo2();
    /// Loads the four placements of ShowVideo1 / ShowVideo2.
    void RequestVideo1();
    void RequestVideo2();
    /// Loads the four rewarded placements.
    void RequestRewardedVideos();
    /// "video" when the service's default placement is ready; else logs that nothing is ready.
    void ShowVideoAdAll();
    /// The first ready rewarded placement; none ready: logs it and does nothing more. The reward, once the
    /// video finishes, follows the stored "RV" (1 coins panel, 2 skip the level).
    void ShowRewardedVideo();

    // Notices of the video service (main thread, between frames).
    void OnAdReady(const std::string& placement) override;
    void OnAdError(const std::string& message) override;
    void OnAdStart(const std::string& placement) override;
    /// Records the ad for the report; a finished video pays the stored reward code.
    void OnAdFinish(const std::string& placement, AdResult result) override;

private:
    void RequestInterstitial();
    /// Shows the first ready placement of `group` as an ad of `kind`; false when none is ready.
    bool ShowFirstReady(const std::vector<const std::string*>& group, const char* kind);
    void LoadAll(const std::vector<const std::string*>& group);
    void PayReward();
    void Record(const std::string& kind, const std::string& placement, AdResult result);
    VideoAdService& Service() const;

    std::string gameId = ad_config::kGameId;
    bool testMode = ad_config::kTestMode;
    std::string videoID = "video";
    std::string videoID2 = "video2";
    std::string videoID3 = "video3";
    std::string videoID4 = "video4";
    std::string videoID5 = "video5";
    std::string videoID6 = "video6";
    std::string videoID7 = "video7";
    std::string videoID8 = "video8";
    std::string rewardedID = "rewardedVideo";
    std::string rewardedID2 = "rewardedVideo2";
    std::string rewardedID3 = "rewardedVideo3";
    std::string rewardedID4 = "rewardedVideo4";
    std::string adUnitId = ad_config::kInterstitialUnitId;
    /// Plain-ad requests so far in this run.
    int adNo = 0;
    /// The interstitial loading or loaded; replaced by every request.
    std::unique_ptr<InterstitialAd> interstitial;

    struct Shown {
        std::string placement;
        std::string kind;
    };
    /// Ads shown and not yet ended, oldest first, so each finish is reported with the operation that
    /// showed it.
    std::deque<Shown> shown_;
    bool duplicate_ = false;
    bool listening_ = false;
};

}  // namespace gf
