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

// Where a ray truly meets a sphere or a box: the quadratic and the slabs, in place of Bullet's iterative
// convex cast (which stops within about 0.01 of the surface). Like Bullet's cast, a ray that starts inside
// the shape, or within that 0.01 of it, does not hit it.
constexpr btScalar kStartClearance = 0.01f;
struct ExactHit {
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
};

enum class Exact { Hit, Miss, Unknown };

Exact RaySphere(const btVector3& from, const btVector3& delta, const btVector3& centre, btScalar radius,
                ExactHit& hit) {
    const btScalar length = delta.length();
    if (!(length > 0)) return Exact::Miss;
    const btVector3 dir = delta / length;
    const btVector3 m = from - centre;
    const btScalar clear = radius + kStartClearance;
    if (m.length2() <= clear * clear) return Exact::Miss;
    const btScalar along = -m.dot(dir);
    if (along < 0) return Exact::Miss;
    const btVector3 across = m + dir * along;
    const btScalar inside = radius * radius - across.length2();
    if (inside < 0) return Exact::Miss;
    const btScalar distance = along - std::sqrt(inside);
    if (distance > length) return Exact::Miss;
    hit.fraction = std::max(btScalar(0), distance / length);
    hit.normal = (m + dir * distance) / radius;
    return Exact::Hit;
}

Exact RayBox(const btVector3& from, const btVector3& delta, const btTransform& pose, const btVector3& half,
             ExactHit& hit) {
    const btVector3 start = pose.invXform(from);
    btVector3 outside(0, 0, 0);
    for (int i = 0; i < 3; ++i) outside[i] = std::max(btScalar(0), std::abs(start[i]) - half[i]);
    if (outside.length2() <= kStartClearance * kStartClearance) return Exact::Miss;
    const btVector3 along = pose.getBasis().transpose() * delta;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int face = -1;
    for (int i = 0; i < 3; ++i) {
        if (along[i] == btScalar(0)) {
            if (std::abs(start[i]) > half[i]) return Exact::Miss;
            continue;
        }
        btScalar t0 = (-half[i] - start[i]) / along[i];
        btScalar t1 = (half[i] - start[i]) / along[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            face = i;
        }
        leave = std::min(leave, t1);
    }
    if (face < 0 || enter > leave || enter < 0 || enter > 1) return Exact::Miss;
    btVector3 n(0, 0, 0);
    n[face] = along[face] > 0 ? btScalar(-1) : btScalar(1);
    hit.fraction = enter;
    hit.normal = pose.getBasis() * n;
    return Exact::Hit;
}

/// The exact hit of the segment on the shape, for spheres at scale 1 and boxes (their half extents include
/// any scaling); Unknown for other shapes.
Exact RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
               const btVector3& delta, ExactHit& hit) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE && shape.getLocalScaling() == btVector3(1, 1, 1))
        return RaySphere(from, delta, pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius(),
                         hit);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
        return RayBox(from, delta, pose, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                      hit);
    return Exact::Unknown;
}

// btCollisionWorld::rayTest's walk over the broadphase, with the pass test in front of each object: the
// objects that could not be hit are skipped, spheres and boxes are met exactly, the rest get Bullet's cast
// as rayTest runs it, in the same order.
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
        if (CastExact(object, shape, pose)) return true;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), object, &shape, pose,
                                        result);
        return true;
    }

    // Reports the exact hits on spheres and boxes (a compound's children one by one, as Bullet numbers
    // them); false when the shape needs Bullet's cast.
    bool CastExact(btCollisionObject* object, const btCollisionShape& shape, const btTransform& pose) {
        const btVector3 delta = to - from;
        if (shape.isCompound()) {
            if (shape.getLocalScaling() != btVector3(1, 1, 1)) return false;
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                ExactHit probe;
                if (RayShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, delta,
                             probe) == Exact::Unknown)
                    return false;
            }
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                ExactHit hit;
                if (RayShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, delta,
                             hit) == Exact::Hit)
                    Report(object, i, hit);
            }
            return true;
        }
        ExactHit hit;
        switch (RayShape(shape, pose, from, delta, hit)) {
            case Exact::Unknown:
                return false;
            case Exact::Hit:
                Report(object, -1, hit);
                break;
            case Exact::Miss:
                break;
        }
        return true;
    }

    void Report(btCollisionObject* object, int child, const ExactHit& hit) {
        if (!(hit.fraction < result.m_closestHitFraction)) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult local(object, child >= 0 ? &info : nullptr, hit.normal,
                                               hit.fraction);
        result.addSingleResult(local, true);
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
