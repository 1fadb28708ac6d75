// Bullet: a projectile that flies straight once launched and disappears on its first contact or after 6 s.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Body;

class Bullet : public Component {
public:
    Ref<Body> rb;
    /// Speed factor: the speed is velocity x 100 x the physics step, units per second.
    float velocity = 10.0f;
    /// Set by the launcher; until then the projectile is not driven.
    bool start = false;
    /// Flight direction, set by the launcher.
    glm::vec3 diffVel{0.0f};

    /// Seconds a projectile that touches nothing lasts.
    static constexpr double kLifetime = 6.0;

    void OnCreate() override;
    void OnPhysicsTick() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace gf
