// FirstPersonController: the input turned into the object's yaw, then one motor move.
#include "controls/FirstPersonController.h"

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

void FirstPersonController::OnFrame() {
    glm::vec2 in = moveInput;
    const float len = glm::length(in);
    if (!std::isfinite(len))
        in = {0.0f, 0.0f};
    else if (len > 1.0f)
        in /= len;
    // Flattened, so looking up or down does not slow the walk.
    const glm::vec3 dir = Flat(transform().right()) * in.x + Flat(transform().forward()) * in.y;
    Move(dir * walkSpeed, jumpRequest, time().frameTime);
    jumpRequest = false;
}

}  // namespace gf
