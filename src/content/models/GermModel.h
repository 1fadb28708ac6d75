// GermModel: the look of a virus — a spiked ball with a cartoon face towards the player — shared by the
// virus templates and the menu's decoration.
#pragma once

#include <memory>

#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace gf {

/// Meshes and materials every germ of a set shares.
struct GermLook {
    std::shared_ptr<const Mesh> eye;
    MaterialRef eyeWhite, pupil;
};
GermLook MakeGermLook();

/// A "model" object under `parent`: the spiked ball scaled to `radius` with its face looking along -z.
GameObject& BuildGermModel(Scene& scene, Transform* parent, const GermLook& look,
                           const std::shared_ptr<const Mesh>& body, const MaterialRef& colour, float radius);

}  // namespace gf
