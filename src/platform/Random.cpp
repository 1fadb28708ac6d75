#include "platform/Random.h"

namespace gf {

namespace {

// The top half of one 64-bit draw: the engine's high bits are its best ones.
std::uint32_t Draw32(std::mt19937_64& engine) {
    return static_cast<std::uint32_t>(engine() >> 32);
}

// A uniform integer over [0, span), span >= 1, by Lemire's nearly divisionless
// rejection. Written out here rather than taken from <random>, whose
// distributions differ between standard libraries: the same seed must play
// the same game natively and on the web.
std::uint32_t Bounded(std::mt19937_64& engine, std::uint32_t span) {
    std::uint64_t m = static_cast<std::uint64_t>(Draw32(engine)) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // 2^32 mod span: the low products below it would make some results likelier.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Draw32(engine)) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

}  // namespace

std::int32_t Random::Int(std::int32_t a, std::int32_t b) {
    if (b <= a) return a;
    // b - a fits in 32 unsigned bits (at most 2^32 - 1) but not in int32.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + Bounded(engine_, span));
}

float Random::Float(float a, float b) {
    if (!(b > a)) return a;
    // Draw over 2^24 + 1 evenly spaced steps so that both ends come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    const std::uint32_t k = Bounded(engine_, kSteps + 1);
    if (k == kSteps) return b;
    const double t = static_cast<double>(k) / kSteps;
    const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    return v > b ? b : v;
}

}  // namespace gf
