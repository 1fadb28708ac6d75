// ModelKit: the two builders every model, decor and scene uses — a mesh part under a parent and an emitter.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace gf::kit {

/// Where a built object goes: under a parent, placed in its local space, or at the root of a scene.
struct Holder {
    Holder(GameObject& parent) : scene(parent.scene()), parent(&parent.transform()) {}
    Holder(Transform& parent) : Holder(parent.gameObject()) {}
    /// Under `parent`, or at the scene's root when it is null.
    Holder(Scene& scene, Transform* parent = nullptr) : scene(scene), parent(parent) {}

    Scene& scene;
    Transform* parent;
};

/// A child that draws mesh in material at a local position, scale and rotation. It takes its parent's layer
/// (a root part the default one), so a model's parts stand where the model does for the rays.
MeshRenderer& AddPart(Holder at, std::string name, std::shared_ptr<const Mesh> mesh, MaterialRef material,
                      glm::vec3 position, glm::vec3 scale, glm::quat rotation = kNoRotation);

/// How an emitter plays: quiet until a component plays it, or looping from its start (decor).
enum class EmitterStart { WhenPlayed, Looping };

/// An emitter at a local position with the given settings.
ParticleEffect& AddEmitter(Holder at, std::string name, glm::vec3 position, ParticleSettings settings,
                           EmitterStart start = EmitterStart::WhenPlayed);

}  // namespace gf::kit
