// BalloonUnderRay: whether a shot along a ray would burst a balloon bomb (and so lose the game); for the
// automatic player, which must hold its fire then.
#pragma once

#include <glm/glm.hpp>

namespace gf {

class Scene;

/// True when the nearest shape the ray hits within maxLength (world units) belongs to a balloon bomb, as the
/// weapon's shot would see it, or when a balloon's centre passes within `margin` world units of the ray
/// before that hit (a safety band for a gun that is still turning and a balloon that is still rising).
/// direction need not be unit length; a zero direction is never under a balloon.
bool BalloonUnderRay(Scene& scene, const glm::vec3& origin, const glm::vec3& direction,
                     float maxLength = 100.0f, float margin = 0.0f);

}  // namespace gf
