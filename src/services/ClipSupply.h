// ClipSupply: makes sound clips in the background after start-up, the ones asked for first.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ClipJob.h"
#include "platform/Threads.h"

namespace gf {

class ClipSupply {
public:
    /// One maker per slot; an empty maker leaves its slot out.
    explicit ClipSupply(std::vector<ClipMaker> makers);
    /// Stops the worker after the clip it is making.
    ~ClipSupply();
    ClipSupply(const ClipSupply&) = delete;
    ClipSupply& operator=(const ClipSupply&) = delete;

    /// Without a worker, the time each Collect spends making: a few milliseconds of a frame, so that a
    /// long clip (the music) is spread over frames instead of stalling one.
    static constexpr std::chrono::microseconds kFrameBudget{4000};

    /// Starts making: on one worker thread, or, without one (or where none can be had), a piece at a time in
    /// Collect: pieces until `budget` is spent (at least one piece per Collect), the next clip's when one
    /// ends.
    void Begin(bool onWorker = kThreadsAvailable, std::chrono::microseconds budget = kFrameBudget);
    bool begun() const { return begun_; }
    /// Moves a slot to the head of the queue (the latest asked first), if it is not made or being made.
    void Want(std::size_t slot);
    /// The clips finished since the last call, by slot. Without a worker it makes a budget's worth first.
    std::vector<std::pair<std::size_t, std::shared_ptr<const AudioClip>>> Collect();
    /// Every clip has been handed out by Collect.
    bool done() const { return handedOut_ == toMake_; }

    struct State;

private:
    std::shared_ptr<State> state_;
    std::thread worker_;
    std::chrono::microseconds budget_{0};
    bool begun_ = false;
    std::size_t toMake_ = 0;
    std::size_t handedOut_ = 0;
};

}  // namespace gf
