// HommingMissile: waits a moment after launch, then flies forward at constant speed while turning towards a
// virus, and destroys the first virus it touches.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class Body;

class HommingMissile : public Component {
public:
    /// Effect spawned where the missile strikes.
    TemplateRef rocketParticle;
    /// The virus being chased.
    Ref<GameObject> RocketTarget;
    /// The missile's body, moved by velocity and rotation.
    Ref<Body> RocketRgb;
    /// Seconds of game time from creation to launch.
    float delay = 1.5f;
    /// Largest turn per physics tick, degrees (not scaled by the step length).
    float turnSpeed = 1.0f;
    /// Flight speed, world units per second.
    float rocketFlySpeed = 10.0f;
    /// The missile's own object, remembered at creation.
    Ref<GameObject> rocketLocalTrans;
    /// Launched: steering runs from now on.
    bool started = false;

    void OnCreate() override;
    void OnPhysicsTick() override;
    void OnTriggerEntry(Collider& other) override;

private:
    Sequence Starter();
    void FindTarget();
    bool struck_ = false;
};

/// `from` turned towards `to` by at most maxDegrees, the short way round.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

}  // namespace gf
