// BalloonUnderRay: the weapon's own ray cast, plus a distance test against every balloon in play.
#include "hazards/BalloonUnderRay.h"

#include <algorithm>
#include <cmath>

#include "hazards/BallonBob.h"
#include "platform/Body.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace gf {

// Tests a line of fire against the BallonBob objects in two ways. BalloonUnderRay lets a physics
// cast find the first shape and, given a positive margin, also measures how far each balloon's
// centre lies from the ray. BalloonNearRay makes no cast: it hands the line and each capsule's
// core to SegmentDistance as two segments and compares the result with the capsule radius plus the
// margin.
bool BalloonUnderRay(Scene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxLength,
                     float margin) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is refused too.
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
        // With a hit at 10 and a margin of 0.5, a centre level with 10.4 is still measured and one
        // at 10.6 is skipped.
        if (along < 0.0f || along > reach + margin) continue;
        if (glm::length(toCentre - along * dir) <= margin) return true;
    }
    return false;
}

namespace {

// Shortest distance between the segments p1-q1 and p2-q2 (closest points by clamped parameters).
float SegmentDistance(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) return glm::length(r);
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom about zero; s then starts at 0 and t follows from it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // This t suits an endless second line; once t is clamped, s must be worked out again.
            // For (0,0,0)-(10,0,0) and (4,3,0)-(6,5,0), s is 0.1 and t is -1.5; t becomes 0, s 0.4
            // and the distance 3.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::length((p1 + d1 * s) - (p2 + d2 * t));
}

}  // namespace

bool BalloonNearRay(const Scene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxLength,
                    float margin) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxLength > 0.0f) || !std::isfinite(maxLength)) return false;
    const glm::vec3 end = origin + direction / length * maxLength;
    for (const BallonBob* balloon : scene.FindAll<BallonBob>()) {
        const Transform& t = balloon->transform();
        glm::vec3 a = t.position(), b = a;
        float radius = 0.0f;
        if (const auto* capsule = balloon->gameObject().GetComponent<CapsuleShape>()) {
            const glm::vec3 scale = glm::abs(t.lossyScale());
            radius = capsule->radius * std::max(scale.x, scale.z);
            // Height includes the round ends: height 2 and radius 0.5 at scale 1 give 0.5 each
            // way. A capsule shorter than its width gives 0, a sphere.
            const float half = std::max(capsule->height * 0.5f * scale.y - radius, 0.0f);
            const glm::vec3 centre = t.TransformPoint(capsule->center);
            a = centre - t.up() * half;
            b = centre + t.up() * half;
        }
        if (SegmentDistance(origin, end, a, b) <= radius + margin) return true;
    }
    return false;
}

}  // namespace gf
