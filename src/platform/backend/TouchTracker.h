// Turns finger down / move / up events into per-frame touch phases.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/InputFrame.h"

namespace gf {

/// Every finger is reported once per frame. A finger that goes down and up within one frame is reported
/// Began in that frame and Ended in the next, so a quick tap is never lost.
class TouchTracker {
public:
    /// Starts a frame: drops fingers that ended, marks the rest Stationary, ends deferred taps.
    void BeginFrame();
    /// positions: pixels from the bottom-left corner.
    void Down(std::int64_t id, glm::vec2 position);
    void Move(std::int64_t id, glm::vec2 position);
    void Up(std::int64_t id, glm::vec2 position);
    /// Ends every finger (the window lost focus, so no up events will come).
    void EndAll();

    const std::vector<TouchPoint>& Touches() const { return touches_; }

private:
    TouchPoint* Find(std::int64_t id);

    std::vector<TouchPoint> touches_;
    std::vector<std::int64_t> endNextFrame_;
};

}  // namespace gf
