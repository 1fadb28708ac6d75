// Piecewise<T>: work that makes a T in pieces. The work is a coroutine that says `co_yield Pause{}` where it
// may stop and `co_return value` at its end; Step() runs it to its next pause, so a caller with no thread to
// spare can spread it over frames. Run whole, it does the same arithmetic in the same order.
//
// A coroutine keeps references, not copies, of what its caller's lambda captured: write the work as a
// function taking its inputs by value (they live in the coroutine's frame) and let lambdas only call it.
#pragma once

#include <exception>
#include <optional>
#include <utility>

#include "platform/Coroutine.h"

namespace gf {

/// Where piecewise work may stop.
struct Pause {};

template <typename T>
class Piecewise {
public:
    struct promise_type {
        std::optional<T> value;

        Piecewise get_return_object() { return Piecewise(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        co::suspend_always yield_value(Pause) noexcept { return {}; }
        void return_value(T v) { value.emplace(std::move(v)); }
        // The game builds without exceptions where it can; work that throws has nowhere to go.
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Piecewise() = default;
    Piecewise(Piecewise&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Piecewise& operator=(Piecewise&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Piecewise(const Piecewise&) = delete;
    Piecewise& operator=(const Piecewise&) = delete;
    ~Piecewise() { Destroy(); }

    /// Holds work (not default-made or moved from).
    bool valid() const { return static_cast<bool>(handle_); }
    /// The work has reached its end; Take gives its value.
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs the work up to its next pause or its end. True when it has ended.
    bool Step() {
        if (!done()) handle_.resume();
        return done();
    }
    /// The value made, moved out: once, when done (an empty T before, after, or for work that made none).
    T Take() {
        if (!handle_ || !handle_.done() || !handle_.promise().value) return T{};
        return std::move(*handle_.promise().value);
    }
    /// Runs what is left in one go.
    T Whole() {
        while (!Step()) {
        }
        return Take();
    }

private:
    using Handle = co::coroutine_handle<promise_type>;
    explicit Piecewise(Handle h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_{};
};

}  // namespace gf
