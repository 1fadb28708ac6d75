// How finely the browser build fills its canvas: the device pixel ratio capped (a ratio-3 phone would
// otherwise shade nine pixels for each CSS pixel), times a scale that drops while frames run long and climbs
// back when they are quick again. The renderer's own scene scale (RenderScale) works inside that buffer.
#pragma once

#include <glm/vec2.hpp>

namespace gf {

class CanvasScale {
public:
    static constexpr float kMaxPixelRatio = 2.0f;
    static constexpr float kMinScale = 0.5f;

    /// Feeds one frame's real duration; true when the scale changed.
    bool Update(double frameSeconds);
    float scale() const { return scale_; }
    /// The drawing buffer for a canvas of `cssPixelsTimesRatio` (its CSS size times the capped ratio).
    glm::ivec2 Buffer(glm::vec2 cssPixelsTimesRatio) const;

private:
    float scale_ = 1.0f;
    double average_ = 1.0 / 60.0;  // seconds, smoothed over the last few dozen frames
    double slowFor_ = 0.0;         // seconds of smoothed frames over the slow mark
    double quickFor_ = 0.0;        // seconds under the quick mark
};

}  // namespace gf
