// CharacterMotor: wall slide by a chest-high ray along the move, ground by a ray down from step height.
#include "controls/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Transform.h"

namespace gf {

namespace {
constexpr float kTiny = 1e-6f;
// Two slides handle a corner; a third would only jitter.
constexpr int kSlides = 2;
// Ray restarts past the character's own shapes, and how far past a hit a restart begins.
constexpr int kSelfSkips = 4;
// How far beyond the move, in radii, walls are looked for.
constexpr float kProbeRadii = 3.0f;
constexpr float kSkin = 1e-3f;

bool IsSelfOrChild(const GameObject* hit, const GameObject& self) {
    for (const GameObject* o = hit; o;) {
        if (o == &self) return true;
        const Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return false;
}
}  // namespace

bool CharacterMotor::Cast(const glm::vec3& origin, const glm::vec3& direction, float length,
                          RayHit& hit) const {
    // Own shapes in the way (a scene that left them off the IgnoreRays layer) are stepped past.
    glm::vec3 from = origin;
    float left = length;
    for (int i = 0; i < kSelfSkips; ++i) {
        if (!engine().physics().CastRay(from, direction, left, hit, layers)) return false;
        if (!IsSelfOrChild(hit.object, gameObject())) {
            hit.distance += length - left;
            return true;
        }
        const float advance = hit.distance + kSkin;
        from += direction * advance;
        left -= advance;
        if (left <= 0.0f) return false;
    }
    return false;
}

glm::vec3 CharacterMotor::SlideAlongWalls(const glm::vec3& feet, glm::vec3 step) const {
    const glm::vec3 chest = feet + glm::vec3(0.0f, std::max(stepHeight, 0.5f * height), 0.0f);
    for (int i = 0; i < kSlides; ++i) {
        const float len = glm::length(step);
        if (len < kTiny) return glm::vec3(0.0f);
        const glm::vec3 dir = step / len;
        RayHit hit;
        // Reaching past the radius lets a wall met at a slant be seen before the capsule is in it.
        if (!Cast(chest, dir, len + kProbeRadii * radius, hit)) return step;
        glm::vec3 n{hit.normal.x, 0.0f, hit.normal.z};
        const float nl = glm::length(n);
        // A surface with no sideways face (floor or ceiling caught at an angle) just stops the move.
        if (nl < kTiny) return glm::vec3(0.0f);
        n /= nl;
        // Keep the radius off the wall measured square to it, not along the move.
        const float squareness = -glm::dot(dir, n);
        if (squareness <= kTiny) return step;  // moving away from or along it
        const float free = std::max(0.0f, (hit.distance * squareness - radius) / squareness);
        if (free >= len) return step;
        const glm::vec3 rest = step - dir * free;
        step = dir * free + (rest - n * glm::dot(rest, n));
    }
    return step;
}

bool CharacterMotor::Move(const glm::vec3& planarVelocity, bool jump, float dt) {
    if (!(dt > 0.0f)) return false;
    Transform& t = transform();
    glm::vec3 feet = t.position();
    const glm::vec3 wanted{planarVelocity.x * dt, 0.0f, planarVelocity.z * dt};
    const bool finite = std::isfinite(wanted.x) && std::isfinite(wanted.z);
    feet += finite ? SlideAlongWalls(feet, wanted) : glm::vec3(0.0f);

    bool jumped = false;
    if (jump && grounded_) {
        verticalSpeed_ = jumpSpeed;
        grounded_ = false;
        jumped = true;
    }
    verticalSpeed_ = std::max(verticalSpeed_ - gravity * dt, -maxFallSpeed);
    const float fall = verticalSpeed_ * dt;

    // Look for ground from step height down to where this frame's fall (or the snap) would take the feet.
    RayHit hit;
    const float below = std::max(groundSnap, -fall);
    const bool rising = verticalSpeed_ > 0.0f;
    if (!rising &&
        Cast(feet + glm::vec3(0.0f, stepHeight, 0.0f), {0.0f, -1.0f, 0.0f}, stepHeight + below, hit)) {
        feet.y = hit.point.y;
        verticalSpeed_ = 0.0f;
        grounded_ = true;
    } else {
        feet.y += fall;
        grounded_ = false;
    }
    velocity_ = (feet - t.position()) / dt;
    t.SetPosition(feet);
    return jumped;
}

}  // namespace gf
