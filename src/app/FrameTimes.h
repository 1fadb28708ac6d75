// How long a run took to show its first frame and how long each frame worked (logic, physics, drawing and
// the swap; not the frame cap's sleep), for the report.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace gf {

struct FrameTimeSummary {
    std::size_t frames = 0;
    double medianMs = 0.0;
    double p95Ms = 0.0;
    double maxMs = 0.0;
};

/// Nearest-rank statistics of the given frame times (empty: all zero). Reorders `ms`.
FrameTimeSummary SummariseFrameTimes(std::vector<float>& ms);

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    /// The time the program began; the first call fixes it, so main makes it first.
    static Clock::time_point ProcessStart();

    /// One frame's working time, from its start to the end of its work.
    void Add(Clock::time_point begin, Clock::time_point end);

    /// Milliseconds from the program's start to the end of its first frame; negative before one ended.
    double StartMs() const { return startMs_; }
    FrameTimeSummary Summary() const;

private:
    std::vector<float> ms_;
    double startMs_ = -1.0;
};

}  // namespace gf
