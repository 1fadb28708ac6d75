// TouchCamera: one aiming step per frame, whatever the state of the level, with the pitch in the log.
#include "controls/TouchCamera.h"

#include <algorithm>

#include "controls/TouchField.h"
#include "platform/Camera.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace gf {

namespace {
// With lo above hi (a misset scene) hi wins, where std::clamp would be undefined.
float ClampAngle(float value, float lo, float hi) {
    return std::min(std::max(value, lo), hi);
}
}  // namespace

void TouchCamera::OnFrame() {
    CameraRotate();
}

void TouchCamera::CameraRotate() {
    const glm::vec2 drag = touchField ? touchField->dragDelta : glm::vec2(0.0f);
    const float dt = time().frameTime;
    yaw += drag.x * cameraSpeed * dt;
    pitch = ClampAngle(pitch - drag.y * cameraSpeed * dt, minPitch, maxPitch);
    if (cameraMain) cameraMain->transform().SetEulerAngles({pitch, yaw, 0.0f});
    log().Info(FormatGeneral(pitch));
}

}  // namespace gf
