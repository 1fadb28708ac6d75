#include "platform/Random.h"

namespace gf {

std::int32_t Random::Int(std::int32_t a, std::int32_t b) {
    if (b <= a) return a;
    // 64-bit span: b - a can exceed the int32 range.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    const std::uint64_t r = std::uniform_int_distribution<std::uint64_t>(0, span - 1)(engine_);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r));
}

float Random::Float(float a, float b) {
    if (!(b > a)) return a;
    // Draw over 2^24 + 1 evenly spaced steps so that both ends come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    const std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(engine_);
    if (k == kSteps) return b;
    const double t = static_cast<double>(k) / kSteps;
    const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    return v > b ? b : v;
}

}  // namespace gf
