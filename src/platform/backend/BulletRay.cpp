#include "platform/backend/BulletRay.h"

#include "platform/GameObject.h"

namespace gf {

bool NearestRayHit::Accepts(const BulletShape& s) const {
    // A shape on a child of a body is on its own object's layer.
    return OnLayers(s.collider->gameObject().layer, layers_) && (hitTriggers_ || !s.collider->isTrigger());
}

bool NearestRayHit::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    switch (object->getUserIndex()) {
        case kBulletShapeObject:
            return Accepts(*static_cast<const BulletShape*>(object->getUserPointer()));
        case kBulletBodyObject:
            return true;  // its shapes are checked one by one as they are hit
        default:
            return false;
    }
}

btScalar NearestRayHit::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    BulletShape* s = ShapeOf(*result.m_collisionObject, child);
    // Leaving the closest fraction as it is lets farther shapes still be found.
    if (!s || !Accepts(*s)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    shape = s;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
}

}  // namespace gf
