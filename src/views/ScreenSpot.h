// ScreenSpot: on portrait screens, puts a decoration where a box of the screen overlay is, at its own depth
// and sized to the box, so it sits in a gap of the layout whatever the phone's height and notches. On
// landscape screens it stands at its own place in the world, at its own size.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;

class ScreenSpot : public Component {
public:
    /// The overlay box to sit in on portrait screens (laid out, never drawn).
    Ref<GameObject> spot;
    /// The decoration's radius at scale 1, world units: on a portrait screen it is scaled so this radius
    /// spans half the box's height.
    float radius = 1.0f;
    /// The place on landscape screens, and the depth it keeps on portrait ones.
    glm::vec3 landscape{0.0f};

    void OnStart() override;
    void OnLateFrame() override;
};

}  // namespace gf
