// CameraFit: vertical field of view from the window's shape.
#include "views/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace gf {

namespace {
constexpr float kDegrees = 57.2957795f;
}  // namespace

float CameraFit::FieldOfViewFor(float aspect) const {
    if (!(aspect > 0.0f) || !(distance > 0.0f)) return baseFieldOfView;
    const float needed = 2.0f * std::atan(halfWidth / distance / aspect) * kDegrees;
    return std::clamp(needed, baseFieldOfView, std::max(baseFieldOfView, maxFieldOfView));
}

void CameraFit::OnStart() {
    OnLateFrame();
}

void CameraFit::OnLateFrame() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) return;
    const glm::vec2 screen = camera->screenSize();
    camera->fieldOfView = FieldOfViewFor(screen.y > 0.0f ? screen.x / screen.y : 0.0f);
}

}  // namespace gf
