// WorldText and TextMesh: text placed in the world, facing the camera (numbers on viruses, pop-ups).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"
#include "platform/ModelLink.h"

namespace gf {

class WorldText : public Component {
public:
    std::string text;
    /// Height of a capital letter in world units (before the object's scale).
    float height = 0.5f;
    glm::vec4 color{1.0f};
    bool outline = true;

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

/// A 3D text with a font size (the size in points a designer picks; height = fontSize x characterSize / 10).
class TextMesh : public Component {
public:
    std::string text;
    int fontSize = 5;
    float characterSize = 1.0f;
    glm::vec4 color{1.0f};

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

}  // namespace gf
