// CharacterMotor: a kinematic capsule walker: planar moves that slide along walls, gravity, jumps, and a
// ray-cast ground check. The base of the first- and third-person character controllers.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace gf {

struct RayHit;

/// The object's position is the capsule's feet. The motor moves the transform itself (no body), so the
/// character's own shapes, if it has any, belong on the IgnoreRays layer; hits on its own object are skipped.
class CharacterMotor : public Component {
public:
    /// Capsule height and radius, world units.
    float height = 1.8f;
    float radius = 0.35f;
    /// Downward acceleration, units per second squared.
    float gravity = 20.0f;
    /// Falling stops speeding up here, units per second.
    float maxFallSpeed = 50.0f;
    /// Upward speed a jump starts with, units per second.
    float jumpSpeed = 7.0f;
    /// Ledges up to this height are stepped onto; the ground check starts this far above the feet.
    float stepHeight = 0.3f;
    /// Ground this close below the feet still counts as standing on it (keeps walking down slopes glued).
    float groundSnap = 0.1f;
    /// Layers the ground and wall checks see.
    std::uint32_t layers = kDefaultRayLayers;

    bool grounded() const { return grounded_; }
    /// Vertical speed, units per second (positive up).
    float verticalSpeed() const { return verticalSpeed_; }
    /// World velocity of the last move, units per second.
    glm::vec3 velocity() const { return velocity_; }

    /// One move over dt seconds: planarVelocity (world, units per second; y ignored) along the ground and
    /// gravity downward. jump starts a jump if standing. Returns whether a jump started.
    bool Move(const glm::vec3& planarVelocity, bool jump, float dt);

private:
    bool Cast(const glm::vec3& origin, const glm::vec3& direction, float length, RayHit& hit) const;
    glm::vec3 SlideAlongWalls(const glm::vec3& feet, glm::vec3 step) const;

    bool grounded_ = false;
    float verticalSpeed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
};

}  // namespace gf
