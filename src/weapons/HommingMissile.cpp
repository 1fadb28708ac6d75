// HommingMissile: launch delay, seeking, steering and the strike.
#include "weapons/HommingMissile.h"

#include <algorithm>
#include <cmath>

#include "content/sound/SoundNames.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/AudioManager.h"

namespace gf {

namespace {
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const glm::quat a = glm::normalize(from);
    glm::quat b = glm::normalize(to);
    float cosHalf = glm::dot(a, b);
    // q and -q are the same rotation; take the one that is the short way round.
    if (cosHalf < 0.0f) {
        b = -b;
        cosHalf = -cosHalf;
    }
    const float angle = glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
    if (angle <= maxDegrees || angle <= 1e-4f) return b;
    if (maxDegrees <= 0.0f) return a;
    return glm::normalize(glm::slerp(a, b, maxDegrees / angle));
}

void HommingMissile::OnCreate() {
    rocketLocalTrans = gameObject().Self();
    Begin(Starter());
}

Sequence HommingMissile::Starter() {
    co_await Wait{delay};
    sound::Play(sounds::MissileLaunch, transform().position());
    started = true;
}

void HommingMissile::FindTarget() {
    // The first virus the scene search returns; no distance or other criterion.
    if (Virus* virus = scene().FindFirst<Virus>()) RocketTarget = virus->gameObject().Self();
}

void HommingMissile::OnPhysicsTick() {
    if (!started) return;
    // A virus ended earlier in this frame is still there until the frame's end, but already destroyed.
    if (!RocketTarget || RocketTarget->removing()) {
        log().Info("iscalling");
        FindTarget();
        // Nothing else this tick: the body keeps its velocity.
        return;
    }
    if (!RocketRgb || !rocketLocalTrans) return;
    const Transform& own = rocketLocalTrans->transform();
    // The forward direction from before this tick's turn.
    RocketRgb->SetVelocity(own.forward() * rocketFlySpeed);
    const glm::vec3 toTarget = RocketTarget->transform().position() - own.position();
    // On top of the target there is no direction to turn to.
    if (glm::length(toTarget) < 1e-5f) return;
    RocketRgb->MoveRotation(RotateTowards(own.rotation(), LookRotation(toTarget, kUp), turnSpeed));
}

void HommingMissile::OnTriggerEntry(Collider& other) {
    GameObject& object = other.eventObject();
    if (struck_ || object.tag != "Virus") return;
    struck_ = true;
    sound::Play(sounds::MissileDestroy, transform().position());
    if (Virus* virus = object.GetComponent<Virus>()) virus->Destroyer();
    if (rocketParticle) Spawn(*rocketParticle, transform().position(), kNoRotation);
    Remove(gameObject());
}

}  // namespace gf
