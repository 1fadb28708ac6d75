// FPSUserControl: joystick to movement input, once per frame.
#include "controls/FPSUserControl.h"

#include "controls/FirstPersonController.h"
#include "controls/Joystick.h"

namespace gf {

void FPSUserControl::OnFrame() {
    if (!fpsController) return;
    fpsController->moveInput = movementJoystick ? movementJoystick->input() : glm::vec2(0.0f);
}

void FPSUserControl::Jump() {
    if (fpsController && !fpsController->jumpRequest) fpsController->jumpRequest = true;
}

}  // namespace gf
