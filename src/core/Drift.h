// Drift: the sideways run and the bounces shared by everything that rolls across the field — viruses, bombs,
// boss bombs and pickups.
#pragma once

#include <glm/glm.hpp>

#include "platform/Body.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace gf::drift {

/// How much stronger than its tuning field a landing push is.
inline constexpr float kLandingForceScale = 100.0f;
/// How much stronger than its tuning field the push off a side wall is.
inline constexpr float kSideForceScale = 50.0f;

/// Sets the run along x for this physics step (`step` seconds), keeping the fall; `direction` is ±1.
inline void Run(Body& body, float step, int direction, float speed) {
    body.SetVelocity({step * static_cast<float>(direction) * speed, body.velocity().y, 0.0f});
}

/// A landing on "Ground" pushes the body by `landing`; touching "Left" or "Right" turns `direction` round and
/// pushes away from the wall by `side`. Anything else, and a contact with no object, changes nothing.
inline void Bounce(const Contact& contact, Body* body, int& direction, const glm::vec3& landing,
                   const glm::vec3& side) {
    if (!contact.other) return;
    const std::string& tag = contact.other->tag;
    if (tag == "Ground") {
        if (body) body->AddForce(landing * kLandingForceScale);
    }
    if (tag == "Left" || tag == "Right") {
        direction = -direction;
        if (body) body->AddForce(side * kSideForceScale * static_cast<float>(direction));
    }
}

}  // namespace gf::drift
