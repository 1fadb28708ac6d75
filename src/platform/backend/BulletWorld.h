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

/// A contact point that counts as touching. The solver also stops a body that was about to reach a surface
/// within the step, before the gap closed: a point it pushed on touches.
inline bool PointTouches(const btManifoldPoint& pt) {
    return !(pt.getDistance() > kTouchDistance) || pt.m_appliedImpulse > 0;
}

/// True when any point of the manifold touches.
inline bool ManifoldTouches(const btPersistentManifold& manifold) {
    for (int p = 0; p < manifold.getNumContacts(); ++p)
        if (PointTouches(manifold.getContactPoint(p))) return true;
    return false;
}

/// Collision groups: nothing static or kinematic meets another such thing, and a trigger without a body
/// notices only things that have one.
enum CollisionGroup : int {
    kDynamic = 1,
    kStatic = 2,
    kKinematic = 4,
    kStaticTrigger = 8,
    kBodyTrigger = 16
};

/// The groups a group meets.
inline int MaskOf(int group) {
    switch (group) {
        case kStatic:
            return kDynamic | kBodyTrigger;
        case kKinematic:
            return kDynamic | kBodyTrigger | kStaticTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic | kBodyTrigger;
        default:
            return -1;
    }
}

}  // namespace gf
