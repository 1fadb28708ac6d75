// HazardParts: what the hazard and pickup templates share — the meshes and effect bursts.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Template.h"

namespace gf::hazard_parts {

/// Made once per set of templates and shared by every copy (the renderer caches a mesh by its id).
struct Meshes {
    std::shared_ptr<const Mesh> sphere, mine, box, cylinder, cone, torus;
};
std::shared_ptr<const Meshes> MakeMeshes();

/// A one-shot effect of several emitters that removes itself once its last particle is gone.
TemplateRef Effect(std::string name, std::vector<ParticleSettings> emitters);

/// Seconds an emitter needs before its last particle is gone.
float LifeOf(const ParticleSettings& s);

/// A fireball of the given radius (world units).
ParticleSettings Fireball(float size);
/// Dark smoke that drifts up, for after a fireball.
ParticleSettings Smoke(float size);
/// Bright sparks flying out in every direction.
ParticleSettings Sparks(glm::vec4 colour, int count, float speed);

/// Quarter turns used to stand meshes (built along y) along z, towards or away from the player.
glm::quat AlongZ();

}  // namespace gf::hazard_parts
