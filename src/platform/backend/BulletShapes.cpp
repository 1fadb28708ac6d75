#include "platform/backend/BulletShapes.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {

constexpr float kMinSize = 1e-4f;

// Also maps NaN to the minimum.
float AtLeastMin(float v) {
    return v > kMinSize ? v : kMinSize;
}

}  // namespace

glm::vec3 ShapeSize(const Collider& collider, const glm::vec3& scaleIn) {
    const glm::vec3 s = glm::abs(scaleIn);
    switch (collider.kind()) {
        case ShapeKind::Sphere: {
            const float r = std::abs(static_cast<const SphereShape&>(collider).radius);
            return {AtLeastMin(r * std::max({s.x, s.y, s.z})), 0.0f, 0.0f};
        }
        case ShapeKind::Box: {
            const glm::vec3 h = glm::abs(static_cast<const BoxShape&>(collider).size) * 0.5f * s;
            return {AtLeastMin(h.x), AtLeastMin(h.y), AtLeastMin(h.z)};
        }
        case ShapeKind::Capsule: {
            const auto& c = static_cast<const CapsuleShape&>(collider);
            const float r = AtLeastMin(std::abs(c.radius) * std::max(s.x, s.z));
            const float half = std::abs(c.height) * s.y * 0.5f - r;
            return {r, half > 0.0f ? half : 0.0f, 0.0f};
        }
    }
    return glm::vec3(kMinSize);
}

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
