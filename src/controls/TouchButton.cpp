// TouchButton: the flag follows the bound events.
#include "controls/TouchButton.h"

namespace gf {

void TouchButton::ButtonPressed() {
    Pressed = true;
}

void TouchButton::ButtonUnPressed() {
    Pressed = false;
}

}  // namespace gf
