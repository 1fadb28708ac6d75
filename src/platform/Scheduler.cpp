#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace gf {

namespace {
// Sums of 1/60 s frames drift by rounding; a due time this close counts as reached.
constexpr double kClockTolerance = 1e-9;
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& e : sequences_) DestroyHandle(e.handle);
    sequences_.clear();
    calls_.clear();
}

void Scheduler::DestroyHandle(Sequence::Handle h) {
    if (h) h.destroy();
}

void Scheduler::Arm(SequenceEntry& e) {
    auto& p = e.handle.promise();
    e.kind = p.wait;
    e.suspendedFrame = time_.frameCount;
    switch (p.wait) {
        case WaitKind::GameTime: e.wakeClock = time_.clock + p.seconds; break;
        case WaitKind::RealTime: e.wakeClock = time_.realClock + p.seconds; break;
        default: e.wakeClock = 0.0; break;
    }
    p.wait = WaitKind::None;
}

bool Scheduler::Due(const SequenceEntry& e) const {
    if (time_.frameCount <= e.suspendedFrame) return false;
    switch (e.kind) {
        case WaitKind::GameTime: return time_.clock + kClockTolerance >= e.wakeClock;
        case WaitKind::RealTime: return time_.realClock + kClockTolerance >= e.wakeClock;
        default: return true;
    }
}

SequenceId Scheduler::Begin(Component& owner, Sequence sequence) {
    if (sequence.done()) return 0;
    SequenceEntry e{nextId_++, &owner, owner.gameObject().life(), sequence.Release(), 0, 0.0, WaitKind::None};
    Arm(e);
    sequences_.push_back(e);
    return e.id;
}

void Scheduler::Drop(SequenceEntry& e) {
    // A body that ends itself (directly, or by hiding its own object) is still on the stack: destroy it
    // once it has suspended.
    if (e.handle == running_) {
        runningDropped_ = true;
        return;
    }
    DestroyHandle(e.handle);
    e.handle = {};
}

void Scheduler::Cancel(SequenceId id) {
    for (auto& e : sequences_)
        if (e.id == id && e.handle) Drop(e);
}

bool Scheduler::IsRunning(SequenceId id) const {
    return id != 0 && std::any_of(sequences_.begin(), sequences_.end(),
                                  [&](const SequenceEntry& e) { return e.id == id && e.handle; });
}

CallId Scheduler::Call(Component& owner, double seconds, double every, std::function<void()> fn) {
    CallEntry e{nextId_++, &owner, owner.gameObject().life(), time_.clock + seconds, every, std::move(fn),
                time_.frameCount};
    calls_.push_back(std::move(e));
    return calls_.back().id;
}

void Scheduler::CancelCall(CallId id) {
    for (auto& c : calls_)
        if (c.id == id) c.fn = nullptr;
}

void Scheduler::CancelOwnedBy(const Component& owner, bool calls) {
    for (auto& e : sequences_)
        if (e.owner == &owner && e.handle) Drop(e);
    if (calls)
        for (auto& c : calls_)
            if (c.owner == &owner) c.fn = nullptr;
}

void Scheduler::RunDue() {
    // Sequences: index loop over the entries present now; a resumed body may begin new ones (appended,
    // first resumed next frame) or cancel others (handle cleared).
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!sequences_[i].handle) continue;
        if (!sequences_[i].life->alive) {
            DestroyHandle(sequences_[i].handle);
            sequences_[i].handle = {};
            continue;
        }
        if (!Due(sequences_[i])) continue;
        Sequence::Handle h = sequences_[i].handle;
        running_ = h;
        runningDropped_ = false;
        h.resume();
        running_ = {};
        // The vector may have grown during resume: index again.
        SequenceEntry& e = sequences_[i];
        if (runningDropped_ || h.done()) {
            DestroyHandle(h);
            e.handle = {};
        } else {
            Arm(e);
        }
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](const SequenceEntry& e) { return !e.handle; }),
                     sequences_.end());

    const std::size_t m = calls_.size();
    for (std::size_t i = 0; i < m; ++i) {
        if (!calls_[i].fn) continue;
        if (!calls_[i].life->alive) {
            calls_[i].fn = nullptr;
            continue;
        }
        if (time_.frameCount <= calls_[i].madeFrame) continue;
        if (time_.clock + kClockTolerance < calls_[i].due) continue;
        const bool active = calls_[i].owner->gameObject().activeInHierarchy();
        std::function<void()> fn = calls_[i].fn;
        if (calls_[i].every > 0.0) {
            // Keep to the grid first + k * every, even after a long frame.
            do calls_[i].due += calls_[i].every;
            while (calls_[i].due <= time_.clock + kClockTolerance);
        } else {
            calls_[i].fn = nullptr;
        }
        // An inactive object gets no calls; its repeating calls keep their rhythm meanwhile.
        if (active) fn();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const CallEntry& c) { return !c.fn; }), calls_.end());
}

}  // namespace gf
