// FixedButton: a held flag that follows pointer down and up on its own UI element.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace gf {

/// Lives on a UI object with PointerEvents, whose down and up it listens to.
class FixedButton : public Component {
public:
    bool Pressed = false;

    /// Pointer down on the element, pixels.
    void PointerDown(glm::vec2 position);
    /// Pointer up after a press on it.
    void PointerUp(glm::vec2 position);

    void OnCreate() override;
};

}  // namespace gf
