/*
 * Sorts frame times into logarithmic bins and reads the median and 95th percentile back from the
 * counts, while the shortest and longest times are kept exactly.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include "platform/SteadyNow.h"

namespace gf {

void FrameTimeHistogram::Add(double ms, std::size_t count) {
    if (!std::isfinite(ms) || count == 0) return;
    ms = std::max(ms, 0.0);
    // A time of 1 ms gives ln(1000) / ln(1.01) = 694.2, so bin 694; times up to kFirstMs take bin
    // 0.
    const double at = ms > kFirstMs ? std::floor(std::log(ms / kFirstMs) / std::log(kRatio)) : 0.0;
    bins_[std::min(static_cast<std::size_t>(at), kBins - 1)] += static_cast<std::uint32_t>(count);
    min_ = frames_ == 0 ? ms : std::min(min_, ms);
    max_ = frames_ == 0 ? ms : std::max(max_, ms);
    frames_ += count;
}

double FrameTimeHistogram::Rank(double p) const {
    // For 10 frames, p = 0.95 gives ceil(9.5) = 10, the longest.
    const auto rank =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(p * static_cast<double>(frames_))));
    std::size_t seen = 0;
    for (std::size_t b = 0; b < kBins; ++b) {
        seen += bins_[b];
        if (seen >= rank) {
            // Half a step in the exponent is the bin's geometric middle; the clamp makes a single
            // frame report its own time.
            const double middle = kFirstMs * std::pow(kRatio, static_cast<double>(b) + 0.5);
            return std::clamp(middle, min_, max_);
        }
    }
    return max_;
}

FrameTimeSummary FrameTimeHistogram::Summary() const {
    FrameTimeSummary s;
    s.frames = frames_;
    if (frames_ == 0) return s;
    s.medianMs = Rank(0.5);
    s.p95Ms = Rank(0.95);
    s.maxMs = max_;
    return s;
}

FrameTimes::Clock::time_point FrameTimes::ProcessStart() {
    static const Clock::time_point start = SteadyNow();
    return start;
}

void FrameTimes::Add(Clock::time_point begin, Clock::time_point end, std::size_t frames) {
    if (frames == 0) return;
    histogram_.Add(
        std::chrono::duration<double, std::milli>(end - begin).count() / static_cast<double>(frames), frames);
    // Negative marks that no frame has ended, so later calls leave the first value alone.
    if (startMs_ < 0.0) startMs_ = std::chrono::duration<double, std::milli>(end - ProcessStart()).count();
}

}  // namespace gf
