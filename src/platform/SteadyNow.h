// The steady clock's reading. In the browser, libc++'s steady_clock::now goes to the page's clock through
// clock_gettime and, because the exception-catching runtime is linked, a JavaScript trampoline as well: a
// few microseconds a call, and every frame reads it. The page's clock read directly is the same clock
// (emscripten's CLOCK_MONOTONIC is performance.now) for a fraction of that.
#pragma once

#include <chrono>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace gf {

inline std::chrono::steady_clock::time_point SteadyNow() {
#if defined(__EMSCRIPTEN__)
    using Clock = std::chrono::steady_clock;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(emscripten_get_now())));
#else
    return std::chrono::steady_clock::now();
#endif
}

}  // namespace gf
