// StartUPManager: tallies, clock and the readiness of the three video buttons.
#include "frontend/StartUPManager.h"

#include "platform/Format.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "services/AdManager.h"

namespace gf {

void StartUPManager::OnStart() {
    // Set-up writes the target in the general format; presses write it with no decimals. Both read "50".
    const auto setUp = [](const Ref<Label>& label, int watched, float target) {
        if (label) label->text = FormatGeneral(static_cast<float>(watched)) + "/" + FormatGeneral(target);
    };
    setUp(video1Stats, watchedV1, targetV);
    setUp(video2Stats, watchedV2, targetV);
    setUp(rewardVStats, watchedRV, targetRV);
}

void StartUPManager::OnFrame() {
    // Real time: the clock runs on while the game is paused.
    timeE += time().realFrameTime;
    if (timeElapsed) timeElapsed->text = "Time " + FormatFixed(timeE, 0);
    if (v1) v1->interactable = AnyReady(kVideo1Group);
    if (v2) v2->interactable = AnyReady(kVideo2Group);
    if (rV) rV->interactable = AnyReady(kRewardedGroup);
}

void StartUPManager::WatchV1() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowVideo1();
    watchedV1 = SatAdd(watchedV1, 1);
    ShowTally(video1Stats, watchedV1, targetV);
    ShowPercent(video1Per, "Video 1 - ", watchedV1, targetV);
}

void StartUPManager::WatchV2() {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowVideo2();
    watchedV2 = SatAdd(watchedV2, 1);
    ShowTally(video2Stats, watchedV2, targetV);
    ShowPercent(video2Per, "Video 2 - ", watchedV2, targetV);
}

void StartUPManager::WatchRV() {
    // No "RV" code: a rewarded video from here pays nothing of its own.
    if (AdManager* ads = AdManager::instance.get()) ads->ShowRewardedVideo();
    watchedRV = SatAdd(watchedRV, 1);
    ShowTally(rewardVStats, watchedRV, targetRV);
    ShowPercent(rewardedVPer, "ReawardedVideo - ", watchedRV, targetRV);
}

bool StartUPManager::AnyReady(const std::array<const char*, 4>& group) {
    const AdManager* ads = AdManager::instance.get();
    if (!ads) return false;
    for (const char* placement : group)
        if (ads->IsReady(placement)) return true;
    return false;
}

void StartUPManager::ShowTally(const Ref<Label>& label, int watched, float target) {
    if (label) label->text = FormatInt(watched) + "/" + FormatFixed(target, 0);
}

void StartUPManager::ShowPercent(const Ref<Label>& label, const char* prefix, int watched, float target) {
    // Single precision, as the tally is kept: 51 / 50 x 100 reads 102.0.
    if (label) label->text = prefix + FormatFixed(static_cast<float>(watched) / target * 100.0f, 1) + "%";
}

}  // namespace gf
