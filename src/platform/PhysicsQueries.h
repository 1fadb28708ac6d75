// Ray casts against the physics world.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <limits>

#include "platform/GameObject.h"

namespace gf {

class Body;
class Collider;

struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Body* body = nullptr;
    /// The body's object, or the shape's own when it has no body.
    GameObject* object = nullptr;
};

constexpr float kUnlimitedRay = std::numeric_limits<float>::infinity();

}  // namespace gf
