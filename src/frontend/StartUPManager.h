// StartUPManager: the opening screen — three video buttons with running tallies, percentages and a clock.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Button;
class Label;

class StartUPManager : public Component {
public:
    /// Placements that make each button usable (any one of its group ready).
    static constexpr std::array<const char*, 4> kVideo1Group{"video", "video3", "video4", "video5"};
    static constexpr std::array<const char*, 4> kVideo2Group{"video2", "video6", "video7", "video8"};
    static constexpr std::array<const char*, 4> kRewardedGroup{"rewardedVideo", "rewardedVideo2",
                                                               "rewardedVideo3", "rewardedVideo4"};

    /// Target number of videos for each plain-video button, and of rewarded videos.
    float targetV = 50.0f;
    float targetRV = 20.0f;
    /// Tallies, as count "/" target.
    Ref<Label> video1Stats, video2Stats, rewardVStats;
    /// The clock: "Time " and whole seconds since the screen opened.
    Ref<Label> timeElapsed;
    /// Tallies as percentages of their targets; they keep their scene text until the first press.
    Ref<Label> video1Per, video2Per, rewardedVPer;
    /// Plain-video buttons 1 and 2 and the rewarded-video button.
    Ref<Button> v1, v2, rV;

    // Presses since the screen opened (not stored), and real seconds it has been open.
    int watchedV1 = 0;
    int watchedV2 = 0;
    int watchedRV = 0;
    float timeE = 0.0f;

    void OnStart() override;
    void OnFrame() override;

    /// Bound to v1: shows a video of group 1 and counts the press.
    void WatchV1();
    /// Bound to v2: shows a video of group 2 and counts the press.
    void WatchV2();
    /// Bound to rV: shows a rewarded video (no reward code is stored) and counts the press.
    void WatchRV();

private:
    static bool AnyReady(const std::array<const char*, 4>& group);
    static void ShowTally(const Ref<Label>& label, int watched, float target);
    static void ShowPercent(const Ref<Label>& label, const char* prefix, int watched, float target);
};

}  // namespace gf
