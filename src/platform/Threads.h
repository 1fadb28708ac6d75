// Whether this build can start threads at all. The web build has none: there std::thread aborts and
// std::async(std::launch::async, ...) never runs its task, so callers take their single-threaded path (the
// same one a native build takes when a thread cannot be had).
#pragma once

namespace gf {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace gf
