#include "platform/backend/BulletWorld.h"

namespace gf {

namespace {
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
}  // namespace

BulletWorld::BulletWorld() {
    // Bullet multiplies the two values by default, so a bouncy ball would not bounce on a plain floor.
    // These hooks are process-wide; every world installs the same pure functions.
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    world.setForceUpdateAllAabbs(false);
}

}  // namespace gf
