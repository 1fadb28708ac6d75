// The nearest-hit ray callback that honours layers, triggers and compound children (backend only).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/backend/BulletRecords.h"

namespace gf {

/// True when the layer is one of the mask's; layers outside 0..31 are on none.
inline bool OnLayers(int layer, std::uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

class NearestRayHit final : public btCollisionWorld::RayResultCallback {
public:
    NearestRayHit(std::uint32_t layers, bool hitTriggers) : layers_(layers), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    BulletShape* shape = nullptr;
    btVector3 normal{0, 0, 0};

private:
    bool Accepts(const BulletShape& s) const;
    std::uint32_t layers_;
    bool hitTriggers_;
};

/// The hits along the segment from -> to, into result, as btCollisionWorld::rayTest reports them, but
/// without Bullet's iterative convex cast (several thousand instructions each): shapes the ray passes
/// clear of are skipped, and spheres and boxes (alone or in compounds) are met exactly, where Bullet's cast
/// stops within about 0.01 of the surface. Other shapes get Bullet's cast. Meant for nearest-hit
/// callbacks (NearestRayHit).
void CastNearest(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result);

}  // namespace gf
