// TouchButton: a held flag for an on-screen button, set and cleared by its press and release events.
#pragma once

#include "platform/Component.h"

namespace gf {

class TouchButton : public Component {
public:
    bool Pressed = false;

    /// Bound to the button's press event.
    void ButtonPressed();
    /// Bound to its release event.
    void ButtonUnPressed();
};

}  // namespace gf
