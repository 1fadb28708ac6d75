// Physics: the rigid-body world the engine steps and game code casts rays into; Bullet implements it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/PhysicsQueries.h"

namespace gf {

class Body;
class Collider;

class Physics {
public:
    virtual ~Physics() = default;
    /// One fixed step of `seconds`; begun contacts and overlaps are collected, not yet dispatched.
    virtual void Step(float seconds) = 0;
    /// Calls OnContact / OnTriggerEntry for what began in the last step, when the world may change.
    virtual void DispatchEvents() = 0;

    /// Nearest hit along the ray within maxLength (kUnlimitedRay for no limit) on the given layers
    /// (default: all but IgnoreRays). Disabled shapes are never hit; triggers only when queriesHitTriggers.
    virtual bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength, RayHit& hit,
                         std::uint32_t layers = kDefaultRayLayers) = 0;

    /// Called by a Body or a Collider as it enters the world (created, shown again, shape enabled): the
    /// physics gives it a handle, and destroying the handle takes it out again. Nothing happens without a
    /// world.
    virtual void Join(Body&) {}
    virtual void Join(Collider&) {}
    /// Pairs of shapes the world works out contact points for now: what a step's contact work scales
    /// with, for telling whether two worlds did the same work.
    virtual std::size_t ContactPairs() const { return 0; }

    /// Whether rays hit trigger shapes.
    bool queriesHitTriggers = true;
    /// World gravity, units per second squared.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
};

/// No world at all: for runs and tests that need no bodies.
class NullPhysics final : public Physics {
public:
    void Step(float) override {}
    void DispatchEvents() override {}
    bool CastRay(const glm::vec3&, const glm::vec3&, float, RayHit&, std::uint32_t) override { return false; }
};

}  // namespace gf
