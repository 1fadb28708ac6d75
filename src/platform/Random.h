// The one seeded random engine every draw of the game goes through.
#pragma once

#include <cstdint>
#include <random>

namespace gf {

// Draws are our own arithmetic over the standard-defined engine, so a seed gives
// the same numbers with every standard library (native and web alike).
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    /// An integer over [a, b): never b. Returns a when the range is empty (b <= a).
    std::int32_t Int(std::int32_t a, std::int32_t b);
    /// A float over [a, b]: both ends are possible. Returns a when b <= a.
    float Float(float a, float b);
    /// A uniform value over [0, 1].
    float Value() { return Float(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace gf
