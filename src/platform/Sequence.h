// Timed sequences: C++20 coroutines that wait in game time, real time or for one frame.
//
//   Sequence Blink() {
//       lamp->SetActive(true);
//       co_await Wait{2.0};          // game seconds; stands still while the time scale is 0
//       lamp->SetActive(false);
//   }
//   Begin(Blink());                  // runs at once up to the first wait
//
// A sequence is owned by the component that began it and ends when that component's object is removed or
// hidden. Hazard: `this` and every Ref the body holds may be gone after a wait on another object; check Refs
// again after each wait.
#pragma once

#include "platform/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace gf {

enum class WaitKind : std::uint8_t { None, GameTime, RealTime, NextFrame };

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;

        Sequence get_return_object() {
            return Sequence(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_never initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits the given game seconds (at least until the next frame).
struct Wait {
    double seconds;
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::GameTime, seconds}; }
};
/// Waits the given real seconds, also while the time scale is 0.
struct WaitReal {
    double seconds;
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::RealTime, seconds}; }
};
/// Waits until the sequence phase of the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::NextFrame, 0.0}; }
};

using SequenceId = std::uint64_t;
using CallId = std::uint64_t;

}  // namespace gf
