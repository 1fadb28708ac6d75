// ThirdPersonInupt: inputs to the controller, then the orbit camera.
#include "controls/ThirdPersonInupt.h"

#include "controls/Joystick.h"
#include "controls/OrbitMath.h"
#include "controls/ThirdPersonCharacter.h"
#include "controls/TouchButton.h"
#include "controls/TouchField.h"
#include "platform/GameObject.h"

namespace gf {

namespace {
const glm::vec3 kLookHeight{0.0f, 2.0f, 0.0f};
}  // namespace

void ThirdPersonInupt::OnFrame() {
    if (control) {
        const glm::vec2 stick = leftJoystick ? leftJoystick->input() : glm::vec2(0.0f);
        // Rewritten each frame while control is set, so a missing button clears the flag instead
        // of leaving it stuck.
        control->jump = button && button->Pressed;
        control->horizontal = stick.x;
        control->vertical = stick.y;
    }
    // No frame time here: a 10 pixel drag at speed 2 turns 20 degrees.
    if (touchField) cameraAngle += touchField->dragDelta.x * cameraAngleSpeed;
    if (!sceneCamera) return;
    const glm::vec3 p = transform().position();
    // The turn keeps height and distance: at 90 degrees the offset (0, 3, -4) becomes (-4, 3, 0).
    PlaceLookingAt(sceneCamera->transform(), p + TurnAboutUp(cameraOffset, cameraAngle), p + kLookHeight);
}

}  // namespace gf
