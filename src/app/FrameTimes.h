// How long a run took to show its first frame and how long each frame worked (logic, physics, drawing and
// the swap; not the frame cap's sleep), for the report. Frame times are kept as a histogram, so a run of
// any length holds the same memory.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace gf {

struct FrameTimeSummary {
    std::size_t frames = 0;
    double medianMs = 0.0;
    double p95Ms = 0.0;
    double maxMs = 0.0;
};

/// Frame times in bins 1 % wide from 1 µs up; a rank's time is its bin's middle, so within half a per cent
/// (and never outside the shortest and longest times seen).
class FrameTimeHistogram {
public:
    static constexpr double kFirstMs = 0.001;
    static constexpr double kRatio = 1.01;
    static constexpr std::size_t kBins = 1900;  // up to about 160 s

    void Add(double ms, std::size_t count = 1);
    /// Nearest-rank statistics: the time that `p` of the frames do not exceed.
    FrameTimeSummary Summary() const;

private:
    double Rank(double p) const;
    std::array<std::uint32_t, kBins> bins_{};
    std::size_t frames_ = 0;
    double min_ = 0.0, max_ = 0.0;
};

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    /// The time the program began; the first call fixes it, so main makes it first.
    static Clock::time_point ProcessStart();

    /// One frame's working time, from its start to the end of its work; or that of `frames` frames run
    /// back to back, each given an equal share (where reading the clock costs more than a short frame).
    void Add(Clock::time_point begin, Clock::time_point end, std::size_t frames = 1);

    /// Milliseconds from the program's start to the end of its first frame; negative before one ended.
    double StartMs() const { return startMs_; }
    FrameTimeSummary Summary() const { return histogram_.Summary(); }

private:
    FrameTimeHistogram histogram_;
    double startMs_ = -1.0;
};

}  // namespace gf
