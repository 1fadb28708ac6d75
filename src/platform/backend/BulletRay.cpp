#include "platform/backend/BulletRay.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace gf {

namespace {

// Bullet's convex ray cast counts a ray as touching once it comes within 0.01 of a shape (its epsilon is on
// the squared distance): the pass test below leaves a wide margin beyond that.
constexpr btScalar kPassMargin = 0.05f;
constexpr btScalar kPassMarginPerUnit = 0.01f;

/// Whether the segment from + t * delta, t in [0, 1], comes within radius of centre.
bool SegmentNearBall(const btVector3& from, const btVector3& delta, const btVector3& centre,
                     btScalar radius) {
    const btVector3 m = centre - from;
    const btScalar a = delta.length2();
    const btScalar t = a > 0 ? std::clamp(m.dot(delta) / a, btScalar(0), btScalar(1)) : btScalar(0);
    const btScalar reach = radius + kPassMargin + kPassMarginPerUnit * radius;
    return (m - delta * t).length2() <= reach * reach;
}

/// Whether the segment from + t * delta, t in [0, 1], meets the box of these half extents (its margin
/// included) at this pose, grown by the pass margin. Long flat boxes (the ground, the walls) have bounding
/// balls that almost every ray crosses; clipped against the slabs in the box's own frame, only a ray that
/// truly comes close is left to Bullet.
bool SegmentNearBox(const btVector3& from, const btVector3& delta, const btTransform& pose,
                    const btVector3& halfExtents) {
    const btVector3 start = pose.invXform(from);
    const btVector3 along = pose.getBasis().transpose() * delta;
    const btScalar grow = kPassMargin + kPassMarginPerUnit * halfExtents.length();
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar half = halfExtents[i] + grow;
        if (along[i] == btScalar(0)) {
            if (std::abs(start[i]) > half) return false;
            continue;
        }
        btScalar t0 = (-half - start[i]) / along[i];
        btScalar t1 = (half - start[i]) / along[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

/// False only when the segment passes clear of the shape at this pose: then Bullet's cast would not hit it
/// either. Spheres and boxes are judged by themselves, compounds child by child, the rest by their bounding
/// balls.
bool MayHit(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
            const btVector3& delta) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE && shape.getLocalScaling() == btVector3(1, 1, 1))
        return SegmentNearBall(from, delta, pose.getOrigin(),
                               static_cast<const btSphereShape&>(shape).getRadius());
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE && shape.getLocalScaling() == btVector3(1, 1, 1))
        return SegmentNearBox(from, delta, pose,
                              static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
    if (shape.isCompound() && shape.getLocalScaling() == btVector3(1, 1, 1)) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (MayHit(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, delta))
                return true;
        return false;
    }
    btVector3 centre;
    btScalar radius = 0;
    shape.getBoundingSphere(centre, radius);
    return SegmentNearBall(from, delta, pose * centre, radius);
}

// btCollisionWorld::rayTest's walk over the broadphase, with the pass test in front of Bullet's cast of
// each object: the casts that could not hit are skipped, the others run as Bullet runs them, in the same
// order, so the nearest hit is Bullet's to the last bit.
struct NearestRayWalk final : btBroadphaseRayCallback {
    NearestRayWalk(const btVector3& rayFrom, const btVector3& rayTo, btCollisionWorld::RayResultCallback& hit)
        : from(rayFrom), to(rayTo), result(hit) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        // Only a hit nearer than the nearest so far is kept (Bullet drops the others): a shape the ray
        // cannot reach before it needs no cast.
        if (!MayHit(shape, pose, from, (to - from) * result.m_closestHitFraction)) return true;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), object, &shape, pose,
                                        result);
        return true;
    }

    btVector3 from, to;
    btCollisionWorld::RayResultCallback& result;
};

}  // namespace

void CastNearest(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) {
    NearestRayWalk walk(from, to, result);
    broadphase.rayTest(from, to, walk);
}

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
