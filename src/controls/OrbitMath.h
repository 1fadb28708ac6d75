// Small placement helpers shared by the orbiting cameras: turns about the world's vertical axis, look-at.
#pragma once

#include <glm/glm.hpp>

#include "platform/Transform.h"

namespace gf {

/// v turned by `degrees` about +y; positive turns +z towards +x (clockwise seen from above).
inline glm::vec3 TurnAboutUp(const glm::vec3& v, float degrees) {
    return EulerToQuat(0.0f, degrees, 0.0f) * v;
}

/// Puts the object at `position` (world) and turns its forward axis towards `target`, up (0, 1, 0).
inline void PlaceLookingAt(Transform& t, const glm::vec3& position, const glm::vec3& target) {
    t.SetPosition(position);
    t.SetRotation(LookRotation(target - position, {0.0f, 1.0f, 0.0f}));
}

}  // namespace gf
