// std::bit_cast for the standard libraries that lack it (libc++ 13 of the web toolchain).
#pragma once

#include <cstring>
#include <type_traits>

namespace gf {

template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) To BitCast(const From& from) {
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace gf
