// CameraRotator: accumulates the mouse axes into yaw and pitch.
#include "controls/CameraRotator.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Transform.h"

namespace gf {

void CameraRotator::OnFrame() {
    const Input& input = engine().input();
    yaw += speedH * input.GetAxis("Mouse X");
    // Moving the mouse up looks up, and up is a negative pitch.
    pitch -= speedV * input.GetAxis("Mouse Y");
    transform().SetEulerAngles({pitch, yaw, 0.0f});
}

}  // namespace gf
