// Laser: a beam drawn as a two-point line whose far end follows what a ray from the laser hits.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class Line;

class Laser : public Component {
public:
    /// The drawn beam; point 1 is its far end. Its points are in its own object's space.
    Ref<Line> lr;
    /// The object whose distance from the world origin is added to the beam's length.
    Ref<GameObject> mainParent;
    /// Length offset, world units; worked out at creation.
    float adder = 0.0f;
    /// The far end as placed in the scene; worked out at creation.
    glm::vec3 startPos{0.0f};

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace gf
