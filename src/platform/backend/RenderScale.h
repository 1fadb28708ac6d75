// The share of the window's width and height the 3D scene is drawn at, lowered when drawing takes longer
// than its budget and raised again when there is room: on software GL much of a frame's cost is filling
// pixels, so a smaller scene keeps the frame rate. The UI is drawn at full size either way.
#pragma once

namespace gf {

class RenderScale {
public:
    static constexpr float kStep = 0.05f;
    /// The lowest scale it goes to by itself. A slower machine (or one busy with other work) makes the
    /// same frame cost a third more at times; below half size there is still room to keep the frame rate.
    static constexpr float kDefaultFloor = 0.4f;
    /// Drawing time (swap included) a frame may take, leaving the rest of a 60 Hz frame to logic,
    /// physics and the odd slow frame.
    static constexpr double kBudgetMs = 14.5;
    /// Below this share of the budget for a while, the scale goes up a step. Much of a frame does not
    /// shrink with the scene (the UI, the swap, vertices), so a step up costs far less than its area.
    static constexpr double kRoomShare = 0.8;
    /// Below half size a step adds little area beside what does not shrink (the stretch over the window,
    /// the UI, the swap), so less room is asked for; a step that fails is held off as any other.
    static constexpr double kRoomShareBelowHalf = 0.9;
    static constexpr int kCalmFramesToRaise = 45;
    /// A frame counts for at most this share of the budget: one stall (a swap that waited, a page fault)
    /// must not cost a step, while a run of slow frames still does within a few frames.
    static constexpr double kStallShare = 1.25;
    /// Frames a new scale is given before it is judged: the first frames at a new size cost more.
    static constexpr int kSettleFrames = 6;
    /// A raise that goes over budget within this many frames was too much: back to where it came from,
    /// and that raise is not tried again for a while, twice as long each time it fails in a row.
    static constexpr int kTrialFrames = 90;
    static constexpr int kFirstHoldFrames = 600;
    static constexpr int kLongestHoldFrames = 9600;
    /// Frames under budget below full size before full size is first tried (then held like a failed step).
    static constexpr int kFirstFullTryFrames = 120;

    explicit RenderScale(float minScale = kDefaultFloor) : min_(minScale) {}

    float Scale() const { return scale_; }
    /// One frame's drawing time at the current scale, in milliseconds. True when the scale changed.
    bool Update(double drawMs);

private:
    // Full size skips stretching the scene over the window, which can cost more than the pixels a
    // smaller scene saves; only trying it shows, so it is tried now and then while under budget.
    enum class Trial { None, Step, Full };

    void Change(float to);

    float min_;
    float scale_ = 1.0f;
    double smoothed_ = -1.0;  // below 0: no frame seen at this scale yet
    int settle_ = 0;
    int calm_ = 0;
    Trial trial_ = Trial::None;
    int trialAge_ = 0;
    float trialFrom_ = 1.0f;
    float ceiling_ = 2.0f;  // a step that failed its trial, not tried again while stepHeld_ runs
    int stepHeld_ = 0;
    int stepHold_ = kFirstHoldFrames;
    int sinceFullTry_ = 0;
    int fullHold_ = kFirstFullTryFrames;
};

}  // namespace gf
