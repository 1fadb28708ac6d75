// ThirdPersonInupt: feeds the joystick and a jump button into a third-person character controller and
// orbits the camera around the character as the touch field is dragged sideways.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;
class Joystick;
class ThirdPersonCharacter;
class TouchButton;
class TouchField;

/// Sits on the character: the camera orbits this object.
class ThirdPersonInupt : public Component {
public:
    Ref<GameObject> sceneCamera;
    /// Camera position relative to the character before the orbit turn, world units.
    glm::vec3 cameraOffset{0.0f, 3.0f, -4.0f};
    Ref<Joystick> leftJoystick;
    Ref<TouchField> touchField;
    /// The jump button.
    Ref<TouchButton> button;
    Ref<ThirdPersonCharacter> control;
    /// Degrees about the vertical axis.
    float cameraAngle = 0.0f;
    /// Degrees of orbit per pixel of drag.
    float cameraAngleSpeed = 2.0f;

    void OnFrame() override;
};

}  // namespace gf
