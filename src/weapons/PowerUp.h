// PowerUp: a pickup that drifts across the field and bounces; shot enough times it gives the game manager's
// power-up of its power number and disappears.
#pragma once

#include <glm/glm.hpp>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace gf {

class Body;

class PowerUp : public ShotTarget {
public:
    /// Which effect it gives: 1 infinite ammunition, 2 blaster, 3 machine gun, 4 missiles, 5 coins; any
    /// other number gives nothing (the pickup is still used up).
    int powerNo = 1;
    /// Effect spawned where the pickup is used.
    TemplateRef deadParticle;
    /// Its own body; gravity acts on it.
    Ref<Body> rb;
    /// Hits it absorbs before the next hit uses it.
    int number = 0;
    /// Push on every landing (x 100), newtons.
    glm::vec3 collisionForce{0.0f};
    /// Sideways speed factor: each physics step sets the speed to step x velocity.
    int velocity = 40;
    /// Sideways direction: +1 towards +x, -1 towards -x; drawn at creation.
    int multiplier = 1;
    /// Push after turning at a side wall (x 50 x multiplier), newtons.
    glm::vec3 sideCollisionForce{50.0f, 0.0f, 0.0f};

    /// Growth of each axis of the local scale per absorbed hit.
    static constexpr float kGrowthPerHit = 0.05f;

    /// One hit by the player's gun: absorbed (the pickup grows a little) while number is above 0, else the
    /// pickup is used.
    void Hitted();
    Rule ShotRule() const override { return {ShotOrder::PowerUp}; }
    void Struck(LevelState*) override { Hitted(); }

    void OnCreate() override;
    void OnPhysicsTick() override;
    void OnContact(const Contact& contact) override;

private:
    void UsePower();
    // A second hit in the frame of use (removal waits for the frame's end) must not give the effect twice.
    bool used_ = false;
};

}  // namespace gf
