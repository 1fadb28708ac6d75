// Joystick: an on-screen stick giving a 2D input (x right, y up, length at most 1) while it is dragged.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;

/// Lives on a UI object with a ScreenRect (the base) and PointerEvents; the press sets the stick's centre
/// to the base's centre and the pointer's offset from it, over `travel`, gives the input.
class Joystick : public Component {
public:
    /// Moved inside the base to show the deflection (a child UI object anchored at the base's centre).
    Ref<GameObject> knob;
    /// Reference pixels of pointer travel for a full deflection; 0 or less: half the base's smaller side.
    float travel = 0.0f;

    /// The deflection: x to the right, y up, length at most 1; (0, 0) while not held.
    glm::vec2 input() const { return input_; }
    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    bool held() const { return held_; }

    /// Pointer down on the stick at a screen position, pixels.
    void PointerDown(glm::vec2 position);
    /// The held pointer is now at a screen position, pixels.
    void PointerDrag(glm::vec2 position);
    /// The pointer let go: back to rest.
    void PointerUp();

    void OnCreate() override;
    void OnFrame() override;

private:
    /// Travel in screen pixels for the current UI scale.
    float TravelPixels() const;
    void ShowKnob();

    glm::vec2 input_{0.0f};
    glm::vec2 centre_{0.0f};
    bool held_ = false;
};

}  // namespace gf
