// FPSUserControl: feeds the on-screen joystick into a first-person character controller; a jump button.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class FirstPersonController;
class Joystick;

class FPSUserControl : public Component {
public:
    Ref<Joystick> movementJoystick;
    Ref<FirstPersonController> fpsController;

    /// Bound to a button: asks the controller for a jump unless one is already asked for.
    void Jump();

    void OnFrame() override;
};

}  // namespace gf
