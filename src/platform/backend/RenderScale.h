// The share of the window's width and height the 3D scene is drawn at, lowered when drawing takes longer
// than its budget and raised again when there is room: on software GL the frame's cost is mostly filling
// pixels, so a smaller scene keeps the frame rate. The UI is drawn at full size either way.
#pragma once

namespace gf {

class RenderScale {
public:
    static constexpr float kStep = 0.05f;
    /// Drawing time a frame may take, leaving the rest of a 60 Hz frame to logic, physics and the swap.
    static constexpr double kBudgetMs = 12.5;
    /// Below this share of the budget for a while, the scale goes up a step.
    static constexpr double kRoomShare = 0.65;
    static constexpr int kCalmFramesToRaise = 45;
    /// Frames a new scale is given before it is judged: the first frames at a new size cost more.
    static constexpr int kSettleFrames = 6;

    explicit RenderScale(float minScale = 0.5f) : min_(minScale) {}

    float Scale() const { return scale_; }
    /// One frame's drawing time at the current scale, in milliseconds. True when the scale changed.
    bool Update(double drawMs);

private:
    float min_;
    float scale_ = 1.0f;
    double smoothed_ = -1.0;  // below 0: no frame seen at this scale yet
    int settle_ = 0;
    int calm_ = 0;
};

}  // namespace gf
