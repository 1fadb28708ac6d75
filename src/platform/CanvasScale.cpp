#include "platform/CanvasScale.h"

#include <algorithm>
#include <cmath>

namespace gf {
namespace {

constexpr double kSlow = 1.0 / 40.0;   // below 40 fps the picture is drawn coarser...
constexpr double kQuick = 1.0 / 55.0;  // ...and above 55 fps finer again
constexpr double kSlowWait = 1.0;      // seconds slow before stepping down
constexpr double kQuickWait = 4.0;     // seconds quick before stepping up: rising is the riskier step
constexpr double kHiccup = 0.25;       // longer frames are a stall (a hidden tab, a load), not the drawing
constexpr float kStep = 0.85f;

}  // namespace

bool CanvasScale::Update(double frameSeconds) {
    if (!(frameSeconds > 0.0) || frameSeconds > kHiccup) return false;
    average_ += (frameSeconds - average_) * 0.1;
    slowFor_ = average_ > kSlow ? slowFor_ + frameSeconds : 0.0;
    quickFor_ = average_ < kQuick ? quickFor_ + frameSeconds : 0.0;
    float next = scale_;
    if (slowFor_ >= kSlowWait) next = std::max(kMinScale, scale_ * kStep);
    if (quickFor_ >= kQuickWait) next = std::min(1.0f, scale_ / kStep);
    if (next == scale_) return false;
    scale_ = next;
    slowFor_ = quickFor_ = 0.0;
    average_ = 1.0 / 60.0;  // judge the new scale afresh
    return true;
}

glm::ivec2 CanvasScale::Buffer(glm::vec2 cssPixelsTimesRatio) const {
    const auto side = [&](float v) { return std::max(1, static_cast<int>(std::lround(v * scale_))); };
    return {side(cssPixelsTimesRatio.x), side(cssPixelsTimesRatio.y)};
}

}  // namespace gf
