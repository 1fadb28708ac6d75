// BossTarget: what an automatic player should shoot at now in a boss fight.
#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace gf {

class Scene;

/// The world point to shoot at now, or nothing when no boss fight is on in the scene (a normal level, or
/// the boss is gone). In order:
/// - robot boss: the robot; once its height bar is full (the next swallow loses), the virus nearest to it
///   within reach of a swallow instead;
/// - otherwise the bomb that would go off first — a bomb of a wave or of the boss bomb spawner, or the boss
///   bomb itself — when it would go off within a few seconds, or when the boss bomb is the only boss;
/// - otherwise the spawner boss, one frame ahead on its path.
/// Balloon bombs are never chosen; the caller still checks its line of fire for them (BalloonNearRay).
std::optional<glm::vec3> BossTarget(Scene& scene);

}  // namespace gf
