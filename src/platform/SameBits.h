// Bit-for-bit equality: memcmp natively, which the compiler expands into a few wide compares; word by word on
// the web, whose C library compares memory a byte at a time and whose compiler does not expand it.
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
