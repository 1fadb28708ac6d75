// Line: a two-point line, e.g. a laser beam; points in the object's own space unless worldSpace.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/ModelLink.h"

namespace gf {

class Line : public Component {
public:
    glm::vec3 pointA{0.0f};
    glm::vec3 pointB{0.0f, 0.0f, 1.0f};
    bool worldSpace = false;
    glm::vec4 color{1.0f, 0.2f, 0.2f, 1.0f};
    /// World units.
    float width = 0.05f;
    bool visible = true;

    void SetPosition(int index, const glm::vec3& p) { (index == 0 ? pointA : pointB) = p; }
    glm::vec3 WorldPoint(int index) const;

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

}  // namespace gf
