// The Bullet world and its configuration, shared by the game's physics and the bare reference scene.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace gf {

/// Discrete dynamics with a dynamic AABB tree broadphase and the sequential impulse solver. Contacts
/// bounce and rub with the average of both objects' restitution and friction. Only moving objects get
/// their bounds refreshed each step: whoever moves a resting object refreshes its bounds.
struct BulletWorld {
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

/// Contact points further apart than this (units) do not count as touching, unless the solver pushed on them.
constexpr btScalar kTouchDistance = 0.01f;

}  // namespace gf
