// ModelKit: a mesh part and an emitter under a parent.
#include "content/kit/ModelKit.h"

#include <utility>

namespace gf::kit {

// Creates a child object under the holder, attaches one component and returns a reference to it,
// so the caller can keep tuning the part or emitter. A part copies its parent's layer once, at
// creation, so the parent's layer must be set before parts are added; an emitter's layer is left
// alone.
MeshRenderer& AddPart(Holder at, std::string name, std::shared_ptr<const Mesh> mesh, MaterialRef material,
                      glm::vec3 position, glm::vec3 scale, glm::quat rotation) {
    GameObject& part = at.scene.CreateObject(std::move(name), at.parent);
    if (at.parent) part.layer = at.parent->gameObject().layer;
    part.transform().localPosition = position;
    part.transform().localRotation = rotation;
    part.transform().localScale = scale;
    auto& renderer = part.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return renderer;
}

ParticleEffect& AddEmitter(Holder at, std::string name, glm::vec3 position, ParticleSettings settings,
                           EmitterStart start) {
    GameObject& holder = at.scene.CreateObject(std::move(name), at.parent);
    holder.transform().localPosition = position;
    auto& effect = holder.AddComponent<ParticleEffect>();
    // The start choice overrides playOnStart in the settings passed in. WhenPlayed leaves loop as
    // given, so looping settings stay quiet here too.
    if (start == EmitterStart::Looping) {
        settings.loop = true;
        settings.playOnStart = true;
    } else {
        settings.playOnStart = false;
    }
    effect.settings = std::move(settings);
    return effect;
}

}  // namespace gf::kit
