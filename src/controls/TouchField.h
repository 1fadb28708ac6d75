// TouchField: the full-screen, invisible touch area: a pressed flag and a per-frame drag delta in pixels.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace gf {

class GameObject;

/// Lives on a UI object with a ScreenRect spanning the screen and PointerEvents, whose pointer-down and
/// pointer-up it listens to.
class TouchField : public Component {
public:
    /// True from a pointer down on the field to the next pointer up.
    bool Pressed = false;
    /// Pointer movement since the previous frame tick while pressed, pixels; (0, 0) while not pressed.
    glm::vec2 dragDelta{0.0f};
    /// Index in the current touch list of the finger that pressed, or -1 for the mouse.
    int pointerId = -1;
    /// Where the press began, pixels from the bottom-left corner.
    glm::vec2 pressPosition{0.0f};

    /// Pointer down on the field at a screen position (pixels).
    void PointerDown(glm::vec2 position);
    /// Pointer up after a press on the field.
    void PointerUp(glm::vec2 position);

    /// Adds a full-screen ScreenRect, PointerEvents and a TouchField to an object (content and tests).
    static TouchField& AddTo(GameObject& object);

    void OnCreate() override;
    void OnFrame() override;

private:
    glm::vec2 CurrentPosition() const;
    // Position at the previous update; the press position for the first one.
    glm::vec2 previous_{0.0f};
};

}  // namespace gf
