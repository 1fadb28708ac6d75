// Rotate: one local turn per frame.
#include "controls/Rotate.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

void Rotate::OnFrame() {
    // Wrapped so a long run does not feed huge angles to the trig functions.
    const float degrees = std::fmod(static_cast<float>(rotationSpeed) * time().frameTime, 360.0f);
    Transform& t = transform();
    // Right-multiplied: about the object's own x axis, not the parent's.
    t.localRotation = glm::normalize(t.localRotation * EulerToQuat(degrees, 0.0f, 0.0f));
}

}  // namespace gf
