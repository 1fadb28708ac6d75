// The practice range's third-person character: a procedural figure with its walk cycle and rifle.
#pragma once

#include <glm/glm.hpp>

namespace gf {

class GameObject;
class Scene;

namespace range {

/// Builds the character standing at `feet`: a body with a capsule, the figure (a child with the animation
/// controller whose states are the stay, walk, run and attack clips), a CharacterAnimations and a
/// CharacterWeaponSets with the "Rifle" set, and the rifle's "shootParticles". The controller that drives
/// it is added by the caller. Everything is on the IgnoreRays layer, so shots from behind pass through.
GameObject& BuildCharacter(Scene& scene, glm::vec3 feet);

}  // namespace range
}  // namespace gf
