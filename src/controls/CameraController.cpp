// CameraController: 3 units up and 4 along the turned offset, looking at the player's head height.
#include "controls/CameraController.h"

#include "controls/OrbitMath.h"
#include "controls/TouchField.h"
#include "platform/GameObject.h"

namespace gf {

namespace {
const glm::vec3 kOffset{0.0f, 3.0f, 4.0f};
const glm::vec3 kLookHeight{0.0f, 2.0f, 0.0f};
}  // namespace

void CameraController::OnFrame() {
    if (touchField) cameraAngle += touchField->dragDelta.x * cameraAngleSpeed;
    if (!player) return;
    const glm::vec3 p = player->transform().position();
    PlaceLookingAt(transform(), p + TurnAboutUp(kOffset, cameraAngle), p + kLookHeight);
}

}  // namespace gf
