#include "platform/backend/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace gf {

bool RenderScale::Update(double drawMs) {
    if (!(drawMs >= 0.0) || !std::isfinite(drawMs)) return false;
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    smoothed_ = smoothed_ < 0.0 ? drawMs : 0.7 * smoothed_ + 0.3 * drawMs;
    const float before = scale_;
    if (smoothed_ > kBudgetMs && scale_ > min_) {
        // The cost goes with the area: aim a little under the budget, at least a step, at most three.
        const double aim = scale_ * std::sqrt(0.9 * kBudgetMs / smoothed_);
        const float steps = std::clamp(std::ceil(static_cast<float>((scale_ - aim) / kStep)), 1.0f, 3.0f);
        scale_ = std::max(min_, scale_ - steps * kStep);
        calm_ = 0;
    } else if (smoothed_ < kRoomShare * kBudgetMs && scale_ < 1.0f) {
        if (++calm_ >= kCalmFramesToRaise) {
            scale_ = std::min(1.0f, scale_ + kStep);
            calm_ = 0;
        }
    } else {
        calm_ = 0;
    }
    if (scale_ == before) return false;
    // Whole steps only, so a scale is met again exactly (no new buffers for a rounding difference).
    scale_ = std::round(scale_ / kStep) * kStep;
    smoothed_ = -1.0;
    settle_ = kSettleFrames;
    return true;
}

}  // namespace gf
