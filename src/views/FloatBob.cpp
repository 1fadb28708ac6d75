// FloatBob: sine bob plus a slow spin.
#include "views/FloatBob.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

void FloatBob::OnStart() {
    rest_ = transform().localPosition;
    clock_ = phase;
}

void FloatBob::OnFrame() {
    // Real time: the menu may be reached from a paused game before the loader resets the time scale.
    const float dt = time().realFrameTime;
    clock_ += dt;
    yaw_ = std::fmod(yaw_ + spin * dt, 360.0f);
    const float w = period > 0.0f ? 6.2831853f / period : 0.0f;
    transform().localPosition = rest_ + glm::vec3(0.0f, amplitude * std::sin(w * clock_), 0.0f);
    transform().localRotation = EulerToQuat(0.0f, yaw_, 0.0f);
}

}  // namespace gf
