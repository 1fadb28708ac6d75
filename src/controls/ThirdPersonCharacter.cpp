// ThirdPersonCharacter: camera-relative heading, turn towards it, one motor move.
#include "controls/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

namespace {
constexpr float kTiny = 1e-6f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float len = glm::length(v);
    return len > kTiny ? v / len : glm::vec3(0.0f);
}
}  // namespace

void ThirdPersonCharacter::OnFrame() {
    glm::vec2 in{horizontal, vertical};
    const float len = glm::length(in);
    if (!std::isfinite(len))
        in = {0.0f, 0.0f};
    else if (len > 1.0f)
        in /= len;

    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    if (cameraFrame) {
        const glm::vec3 f = Flat(cameraFrame->transform().forward());
        // A camera looking straight down has no heading: keep the world's.
        if (glm::length(f) > kTiny) forward = f;
    }
    const glm::vec3 right{forward.z, 0.0f, -forward.x};
    const glm::vec3 heading = right * in.x + forward * in.y;
    const float dt = time().frameTime;
    Move(heading * moveSpeed, jump, dt);

    if (glm::length(heading) > kTiny && dt > 0.0f) {
        const glm::quat want = LookRotation(heading);
        const glm::quat now = transform().rotation();
        // |w| folds the quaternion double cover, so this is the short way round, 0..180 degrees.
        const float w = std::min(1.0f, std::abs(glm::dot(now, want)));
        const float angle = glm::degrees(2.0f * std::acos(w));
        const float t = angle > kTiny ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
        transform().SetRotation(glm::normalize(glm::slerp(now, want, t)));
    }
}

}  // namespace gf
