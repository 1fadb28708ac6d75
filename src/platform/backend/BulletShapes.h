// Bullet collision shapes made to a collider's size at its object's scale (Bullet backend only).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "platform/Body.h"

namespace gf {

namespace shape_size {
inline constexpr float kMinSize = 1e-4f;
// Also maps NaN to the minimum.
inline float AtLeastMin(float v) {
    return v > kMinSize ? v : kMinSize;
}
}  // namespace shape_size

/// The world-unit size of a collider's shape at the given (lossy) scale of its object: sphere (radius),
/// box (half extents), capsule (radius, half the distance between the cap centres). A mirrored axis counts
/// by its size; every size is kept above a small minimum so a shape never degenerates. Inline: the physics
/// checks every body's shapes against it each step and before each ray.
inline glm::vec3 ShapeSize(const Collider& collider, const glm::vec3& scaleIn) {
    using shape_size::AtLeastMin;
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
    return glm::vec3(shape_size::kMinSize);
}

std::unique_ptr<btCollisionShape> MakeShape(ShapeKind kind, const glm::vec3& size);

/// Resizes the shape in place where its kind allows (spheres, boxes); false when it must be made anew.
bool ResizeShape(btCollisionShape& shape, ShapeKind kind, const glm::vec3& size);

}  // namespace gf
