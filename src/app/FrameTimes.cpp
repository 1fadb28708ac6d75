#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace gf {

FrameTimeSummary SummariseFrameTimes(std::vector<float>& ms) {
    FrameTimeSummary s;
    s.frames = ms.size();
    if (ms.empty()) return s;
    // Nearest rank: the smallest time at least p of the frames do not exceed.
    const auto rank = [&](double p) {
        const auto r = static_cast<std::size_t>(std::ceil(p * static_cast<double>(ms.size())));
        const std::size_t index = std::clamp<std::size_t>(r, 1, ms.size()) - 1;
        std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(index), ms.end());
        return static_cast<double>(ms[index]);
    };
    s.medianMs = rank(0.5);
    s.p95Ms = rank(0.95);
    s.maxMs = static_cast<double>(*std::max_element(ms.begin(), ms.end()));
    return s;
}

FrameTimes::Clock::time_point FrameTimes::ProcessStart() {
    static const Clock::time_point start = Clock::now();
    return start;
}

void FrameTimes::Add(Clock::time_point begin, Clock::time_point end) {
    ms_.push_back(std::chrono::duration<float, std::milli>(end - begin).count());
    if (startMs_ < 0.0) startMs_ = std::chrono::duration<double, std::milli>(end - ProcessStart()).count();
}

FrameTimeSummary FrameTimes::Summary() const {
    std::vector<float> copy = ms_;
    return SummariseFrameTimes(copy);
}

}  // namespace gf
