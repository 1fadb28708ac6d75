// Bullet collision shapes made to a collider's size at its object's scale (Bullet backend only).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>

#include "platform/Body.h"

namespace gf {

/// The world-unit size of a collider's shape at the given (lossy) scale of its object: sphere (radius),
/// box (half extents), capsule (radius, half the distance between the cap centres). A mirrored axis counts
/// by its size; every size is kept above a small minimum so a shape never degenerates.
glm::vec3 ShapeSize(const Collider& collider, const glm::vec3& scale);

std::unique_ptr<btCollisionShape> MakeShape(ShapeKind kind, const glm::vec3& size);

/// Resizes the shape in place where its kind allows (spheres, boxes); false when it must be made anew.
bool ResizeShape(btCollisionShape& shape, ShapeKind kind, const glm::vec3& size);

}  // namespace gf
