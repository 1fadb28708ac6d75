// Balloon bombs on a line of fire: whether a shot would burst one (and so lose the game), as the weapon's ray
// sees it, and the automatic player's look-out, which holds its fire near one without casting a ray.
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

/// True when the first maxLength world units of the ray pass within `margin` of a balloon bomb's capsule, or
/// of its centre when it has none; what stands in front does not count. It reads positions only and casts no
/// ray: a cast brings the physics up to date at that moment, which changes by a hair how the following steps
/// play, so an onlooker that casts would play another game than a recording of its input replays.
bool BalloonNearRay(const Scene& scene, const glm::vec3& origin, const glm::vec3& direction, float maxLength,
                    float margin);

}  // namespace gf
