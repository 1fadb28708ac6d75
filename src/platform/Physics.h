// Physics: the rigid-body world the engine steps; the Bullet backend implements it.
#pragma once

namespace gf {

class Physics {
public:
    virtual ~Physics() = default;
    /// One fixed step of `seconds`; begun contacts and overlaps are collected, not yet dispatched.
    virtual void Step(float seconds) = 0;
    /// Calls OnContact / OnTriggerEntry for what began in the last step, when the world may change.
    virtual void DispatchEvents() = 0;
};

}  // namespace gf

namespace gf {

/// No world at all: for runs and tests that need no bodies.
class NullPhysics final : public Physics {
public:
    void Step(float) override {}
    void DispatchEvents() override {}
};

}  // namespace gf
