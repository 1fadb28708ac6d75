// BalloonUnderRay: the weapon's own ray cast, plus a distance test against every balloon in play.
#include "hazards/BalloonUnderRay.h"

#include "hazards/BallonBob.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace gf {

bool BalloonUnderRay(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxLength,
                     float margin) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f)) return false;
    const glm::vec3 dir = direction / length;

    RayHit hit;
    const bool hitSomething = scene.engine().physics().CastRay(origin, dir, maxLength, hit);
    if (hitSomething && hit.object && hit.object->GetComponent<BallonBob>()) return true;
    if (!(margin > 0.0f)) return false;

    // Something nearer than the balloon takes the shot instead.
    const float reach = hitSomething ? hit.distance : maxLength;
    for (const BallonBob* balloon : scene.FindAll<BallonBob>()) {
        const glm::vec3 toCentre = balloon->transform().position() - origin;
        const float along = glm::dot(toCentre, dir);
        if (along < 0.0f || along > reach + margin) continue;
        if (glm::length(toCentre - along * dir) <= margin) return true;
    }
    return false;
}

}  // namespace gf
