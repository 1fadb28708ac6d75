// AdManager: placement groups tried in order, the every-fourth game-over ad, and the reward by "RV" code.
#include "services/AdManager.h"

#include <algorithm>

#include "core/LevelState.h"
#include "core/RewardScreen.h"
#include "core/SettingKeys.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace gf {

namespace {

// Only every this-many-th game over of a run shows an ad.
constexpr int kGameOversPerAd = 4;
// Ads awaiting their finish notice; a service that never answers must not grow this without end.
constexpr std::size_t kMaxAwaited = 16;

// Values of the reward code stored under keys::RV. PayReward writes kNoReward back after paying,
// so one stored code pays once however many videos finish afterwards.
constexpr int kNoReward = 0;
constexpr int kCoinReward = 1;
constexpr int kSkipLevelReward = 2;

}  // namespace

void AdManager::ResetShared() {
    instance.reset();
}

void AdManager::OnCreate() {
    // The first manager keeps the role. A second one marks itself before asking for removal, so
    // that OnStart, if it still runs for this copy, neither initialises the services again nor
    // adds a second listener.
    if (instance && instance.get() != this) {
        duplicate_ = true;
        Remove(gameObject());
        return;
    }
    instance = Self<AdManager>();
    gameObject().keepAcrossLoads = true;
}

void AdManager::OnStart() {
    if (duplicate_) return;
    AdServices& ads = engine().ads();
    ads.interstitials().Initialize([] {});
    ads.video().Initialize(gameId, testMode);
    ads.video().AddListener(*this);
    listening_ = true;
    RequestInterstitial();
}

void AdManager::OnRemove() {
    // Only a manager that reached AddListener takes itself off again; a duplicate never did.
    if (listening_) Service().RemoveListener(*this);
    listening_ = false;
}

VideoAdService& AdManager::Service() const {
    return engine().ads().video();
}

bool AdManager::IsReady(const std::string& placement) const {
    return Service().IsReady(placement);
}

void AdManager::RequestInterstitial() {
    interstitial = engine().ads().interstitials().CreateInterstitial(adUnitId);
    interstitial->LoadAd(AdRequest{});
}

// The order of `group` is the priority: the first ready placement wins and the rest are not asked.
bool AdManager::ShowFirstReady(const std::vector<const std::string*>& group, const char* kind) {
    VideoAdService& service = Service();
    for (const std::string* placement : group) {
        if (!service.IsReady(*placement)) continue;
        // At 16 entries the oldest makes room. If its finish still arrives and no other entry has
        // that placement, OnAdFinish records it as "other".
        if (shown_.size() >= kMaxAwaited) shown_.pop_front();
        // Noted before Show, so the entry is already there however soon the finish notice comes.
        shown_.push_back({*placement, kind});
        service.Show(*placement);
        return true;
    }
    return false;
}

void AdManager::LoadAll(const std::vector<const std::string*>& group) {
    for (const std::string* placement : group) Service().Load(*placement);
}

void AdManager::ShowVideoAd() {
    // Counted before the test: calls 1, 2 and 3 return, call 4 gives 4 % 4 == 0 and goes on, and
    // the next to do so is call 8.
    adNo = SatAdd(adNo, 1);
    if (adNo % kGameOversPerAd != 0) return;
    if (interstitial && interstitial->IsLoaded()) {
        const Ref<AdManager> self = Self<AdManager>();
        const std::string unit = adUnitId;
        // The callback can run long after this call, so it holds a Ref it checks and its own copy
        // of the unit, not a bare `this`. It goes straight to Record, so a closed interstitial
        // never pays a reward code.
        interstitial->onClosed = [self, unit](AdResult result) {
            if (self) self->Record("game-over", unit, result);
        };
        interstitial->Show();
        RequestInterstitial();
        return;
    }
    RequestInterstitial();
    // Not shown this time; the count is not given back.
    if (!ShowFirstReady({&videoID, &videoID2}, "game-over")) LoadAll({&videoID, &videoID2});
}

void AdManager::ShowVideo1() {
    // When none is ready this call only starts the loads; a video appears only if a later call
    // finds one ready.
    if (!ShowFirstReady({&videoID, &videoID3, &videoID4, &videoID5}, "video1")) RequestVideo1();
}

void AdManager::ShowVideo2() {
    if (!ShowFirstReady({&videoID2, &videoID6, &videoID7, &videoID8}, "video2")) RequestVideo2();
}

void AdManager::RequestVideo1() {
    LoadAll({&videoID, &videoID3, &videoID4, &videoID5});
}

void AdManager::RequestVideo2() {
    LoadAll({&videoID2, &videoID6, &videoID7, &videoID8});
}

void AdManager::RequestRewardedVideos() {
    LoadAll({&rewardedID, &rewardedID2, &rewardedID3, &rewardedID4});
}

void AdManager::ShowVideoAdAll() {
    if (Service().IsReady()) {
        ShowFirstReady({&videoID}, "all");
        return;
    }
    log().Info("Interstitial ad not ready at the moment! Please try again later!");
}

void AdManager::ShowRewardedVideo() {
    // Unlike ShowVideo1 and ShowVideo2, a miss starts no load here; in this class only
    // RequestRewardedVideos loads these placements.
    if (ShowFirstReady({&rewardedID, &rewardedID2, &rewardedID3, &rewardedID4}, "rewarded")) return;
    log().Info("Rewarded video is not ready at the moment! Please try again later!");
}

// Readiness is asked of the service at the moment an ad is wanted, so these notices leave no state
// behind.
void AdManager::OnAdReady(const std::string&) {}
void AdManager::OnAdError(const std::string&) {}
void AdManager::OnAdStart(const std::string&) {}

void AdManager::Record(const std::string& kind, const std::string& placement, AdResult result) {
    engine().telemetry().ads.push_back({kind, placement, AdResultName(result)});
}

void AdManager::OnAdFinish(const std::string& placement, AdResult result) {
    std::string kind = "other";
    // Takes the oldest entry for the placement. If "video" was shown as "game-over" and then as
    // "video1", the first finish is recorded as "game-over" and the second as "video1".
    const auto it =
        std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.placement == placement; });
    if (it != shown_.end()) {
        kind = it->kind;
        shown_.erase(it);
    }
    Record(kind, placement, result);
    // The entry is already gone and the ad recorded whatever the result; a result that is neither
    // Failed nor Finished ends there, without a reward.
    if (result == AdResult::Failed) {
        log().Warning("The ad did not finish due to an error.");
        return;
    }
    // Any finished ad pays a pending code, whichever placement it came from.
    if (result == AdResult::Finished) PayReward();
}

void AdManager::PayReward() {
    Settings& store = settings();
    // A code whose target is not in this scene stays stored, to be paid by a later finished video.
    if (store.GetInt(keys::RV) == kCoinReward) {
        if (RewardScreen* ui = scene().FindFirst<RewardScreen>()) {
            ui->ShowRewardPanel();
            // Cleared only once the panel has been shown. The test below reads the store again,
            // finds 0 and does not pay a second time.
            store.SetInt(keys::RV, kNoReward);
        } else {
            log().Info("Coin reward kept: no death screen in this scene");
        }
    }
    if (store.GetInt(keys::RV) == kSkipLevelReward) {
        LevelState* gm = scene().FindFirst<LevelState>();
        // A LevelState that is present but not active counts as no target, so a finished video
        // cannot complete a level that is not running.
        if (gm && gm->active) {
            gm->LevelComplete();
            store.SetInt(keys::RV, kNoReward);
        } else {
            log().Info("Level skip kept: no running level in this scene");
        }
    }
}

}  // namespace gf
