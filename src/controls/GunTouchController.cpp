// GunTouchController: one aiming step per frame while the level runs.
#include "controls/GunTouchController.h"

#include <algorithm>

#include "controls/TouchField.h"
#include "core/LevelState.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace gf {

namespace {
// With lo above hi (a misset scene) hi wins, where std::clamp would be undefined.
float ClampAngle(float value, float lo, float hi) {
    return std::min(std::max(value, lo), hi);
}
}  // namespace

void GunTouchController::OnFrame() {
    if (!gameManager || !gameManager->active) return;
    CameraRotate();
}

void GunTouchController::CameraRotate() {
    const glm::vec2 drag = touchField ? touchField->dragDelta : glm::vec2(0.0f);
    const float dt = time().frameTime;
    // Clamping the stored angles drops the drag past a limit, so dragging back leaves it at once.
    yaw = ClampAngle(yaw + drag.x * cameraSpeed * dt, minYaw, maxYaw);
    pitch = ClampAngle(pitch - drag.y * cameraSpeed * dt, minPitch, maxPitch);
    if (weaponHOlder) weaponHOlder->transform().SetEulerAngles({pitch, yaw, 0.0f});
}

}  // namespace gf
