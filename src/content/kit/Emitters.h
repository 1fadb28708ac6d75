// Emitters: the particle settings of the emitters that live in a scene (muzzle flash, fireworks, dust...).
#pragma once

#include <glm/glm.hpp>

#include "platform/ParticleEffect.h"

namespace gf::fx {

/// The colour at zero alpha: where a particle fades to.
glm::vec4 Faded(glm::vec4 colour);

ParticleSettings MuzzleFlash(glm::vec4 colour);
ParticleSettings Fireworks();
ParticleSettings Confetti();
ParticleSettings Sparkle(glm::vec4 colour);
/// The puff where something lands, in the ground's colour.
ParticleSettings Dust(glm::vec4 colour);

}  // namespace gf::fx
