#include "platform/backend/BulletShapes.h"

#include <algorithm>
#include <cmath>

namespace gf {

std::unique_ptr<btCollisionShape> MakeShape(ShapeKind kind, const glm::vec3& size) {
    switch (kind) {
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(size.x);
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z));
        case ShapeKind::Capsule:
            return std::make_unique<btCapsuleShape>(size.x, size.y * 2.0f);
    }
    return std::make_unique<btSphereShape>(size.x);
}

bool ResizeShape(btCollisionShape& shape, ShapeKind kind, const glm::vec3& size) {
    switch (kind) {
        case ShapeKind::Sphere:
            static_cast<btSphereShape&>(shape).setUnscaledRadius(size.x);
            return true;
        case ShapeKind::Box: {
            auto& box = static_cast<btBoxShape&>(shape);
            const btVector3 half(size.x, size.y, size.z);
            // The margin sits inside the box's faces: shrink it with the box, as the constructor does.
            box.setSafeMargin(half);
            const btScalar m = box.getMargin();
            box.setImplicitShapeDimensions(half - btVector3(m, m, m));
            return true;
        }
        case ShapeKind::Capsule:
            // Its margin is its radius, which only the constructor sets consistently.
            return false;
    }
    return false;
}

}  // namespace gf
