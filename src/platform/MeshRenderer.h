// MeshRenderer and Material: a lit procedural mesh with a colour, and the colour shared between users.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Mesh.h"
#include "platform/ModelLink.h"

namespace gf {

/// Shared between renderers: changing it changes every user.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    /// 0 matte .. 1 glossy.
    float specular = 0.3f;
    /// Adds the colour unlit (glow), 0..1.
    float emission = 0.0f;
};
using MaterialRef = std::shared_ptr<Material>;
inline MaterialRef MakeMaterial(std::string name, glm::vec4 color, float specular = 0.3f, float emission = 0.0f) {
    return std::make_shared<Material>(Material{std::move(name), color, specular, emission});
}

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    MaterialRef material;
    /// Drawn only while true (and the object is active).
    bool visible = true;
    /// Multiplied into the material colour (flashes, fades) without touching the shared material.
    glm::vec4 tint{1.0f};

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

/// The one directional light of a scene, plus ambient.
class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.98f, 0.95f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    /// The light shines along its object's forward axis.

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

}  // namespace gf
