#include "platform/backend/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace gf {

void RenderScale::Change(float to) {
    // Whole steps only, so a scale is met again exactly (no new buffers for a rounding difference).
    scale_ = std::round(to / kStep) * kStep;
    smoothed_ = -1.0;
    settle_ = kSettleFrames;
    calm_ = 0;
}

bool RenderScale::Update(double drawMs) {
    if (!(drawMs >= 0.0) || !std::isfinite(drawMs)) return false;
    if (stepHeld_ > 0 && --stepHeld_ == 0) ceiling_ = 2.0f;
    if (trial_ != Trial::None && ++trialAge_ > kTrialFrames) {
        // The raise held.
        if (trial_ == Trial::Step)
            stepHold_ = kFirstHoldFrames;
        else
            fullHold_ = kFirstFullTryFrames;
        trial_ = Trial::None;
    }
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    const double ms = std::min(drawMs, kStallShare * kBudgetMs);
    smoothed_ = smoothed_ < 0.0 ? ms : 0.7 * smoothed_ + 0.3 * ms;
    if (scale_ < 1.0f && smoothed_ <= kBudgetMs) ++sinceFullTry_;
    const float before = scale_;
    if (smoothed_ > kBudgetMs && trial_ != Trial::None) {
        // The last raise did not hold: back, and not that raise again for a while.
        if (trial_ == Trial::Step) {
            ceiling_ = scale_;
            stepHeld_ = stepHold_;
            stepHold_ = std::min(2 * stepHold_, kLongestHoldFrames);
        } else {
            fullHold_ = std::min(2 * fullHold_, kLongestHoldFrames);
        }
        trial_ = Trial::None;
        sinceFullTry_ = 0;
        Change(trialFrom_);
    } else if (smoothed_ > kBudgetMs && scale_ > min_) {
        // The cost goes with the area at most: aim a little under the budget, at least a step, at most three.
        const double aim = scale_ * std::sqrt(0.9 * kBudgetMs / smoothed_);
        const float steps = std::clamp(std::ceil(static_cast<float>((scale_ - aim) / kStep)), 1.0f, 3.0f);
        sinceFullTry_ = 0;
        Change(std::max(min_, scale_ - steps * kStep));
    } else if (scale_ < 1.0f && trial_ == Trial::None && smoothed_ <= kBudgetMs &&
               sinceFullTry_ >= fullHold_) {
        trial_ = Trial::Full;
        trialAge_ = 0;
        trialFrom_ = scale_;
        sinceFullTry_ = 0;
        Change(1.0f);
    } else if (smoothed_ < (scale_ < 0.5f - 0.5f * kStep ? kRoomShareBelowHalf : kRoomShare) * kBudgetMs &&
               scale_ < 1.0f && scale_ + kStep < ceiling_ - 0.5f * kStep) {
        if (++calm_ >= kCalmFramesToRaise) {
            trial_ = Trial::Step;
            trialAge_ = 0;
            trialFrom_ = scale_;
            Change(std::min(1.0f, scale_ + kStep));
        }
    } else {
        calm_ = 0;
    }
    return scale_ != before;
}

}  // namespace gf
