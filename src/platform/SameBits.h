// Bit-for-bit equality, word by word: the web's C library compares memory a byte at a time, and its compiler
// does not expand a fixed-size memcmp inline as native compilers do.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gf {

/// Whether a and b hold the same bits (so -0 differs from 0, and a NaN equals the same NaN).
template <class T>
requires(std::is_trivially_copyable_v<T> &&
         sizeof(T) % sizeof(std::uint32_t) == 0) bool SameBits(const T& a, const T& b) {
#ifdef __EMSCRIPTEN__
    std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)> x, y;
    std::memcpy(x.data(), &a, sizeof(T));
    std::memcpy(y.data(), &b, sizeof(T));
    return x == y;
#else
    // Native compilers expand a fixed-size memcmp into a few wide compares.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
#endif
}

}  // namespace gf
