// Runs timed sequences, delayed calls and repeating calls whose time has come, once per frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace gf {

class Component;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Takes over a sequence that has run to its first wait. Returns 0 when it has already ended.
    SequenceId Begin(Component& owner, Sequence sequence);
    void Cancel(SequenceId id);
    bool IsRunning(SequenceId id) const;
    /// Delayed call after `seconds` of game time; repeating when every > 0.
    CallId Call(Component& owner, double seconds, double every, std::function<void()> fn);
    void CancelCall(CallId id);
    /// Ends every sequence (and, with calls, every delayed call) the component owns.
    void CancelOwnedBy(const Component& owner, bool calls);

    /// Resumes what is due this frame; what suspends now waits at least until the next frame.
    void RunDue();
    std::size_t SequenceCount() const { return sequences_.size(); }
    void Clear();

private:
    struct SequenceEntry {
        SequenceId id;
        const Component* owner;
        std::shared_ptr<Liveness> life;
        Sequence::Handle handle;
        long long suspendedFrame;
        double wakeClock;  // game or real clock, by kind
        WaitKind kind;
    };
    struct CallEntry {
        CallId id;
        const Component* owner;
        std::shared_ptr<Liveness> life;
        double due;
        double every;
        std::function<void()> fn;
        long long madeFrame;
    };
    // Reads the wait the coroutine asked for and turns it into a wake time.
    void Arm(SequenceEntry& e);
    bool Due(const SequenceEntry& e) const;
    static void DestroyHandle(Sequence::Handle h);
    void Drop(SequenceEntry& e);

    const Time& time_;
    std::vector<SequenceEntry> sequences_;
    std::vector<CallEntry> calls_;
    std::uint64_t nextId_ = 1;
    Sequence::Handle running_;
    bool runningDropped_ = false;
};

}  // namespace gf
