// CameraFit: vertical field of view and lens shift from the window's shape.
#include "views/CameraFit.h"

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace gf {

namespace {
constexpr float kDegrees = 57.2957795f;

/// The height on screen, as a share from the bottom, of a point at slope `slope` (up over ahead in the
/// camera's space) for a vertical field of view in degrees.
float HeightOnScreen(float slope, float fieldOfView) {
    return 0.5f + 0.5f * slope / std::tan(0.5f * fieldOfView / kDegrees);
}
}  // namespace

float CameraFit::FieldOfViewFor(float aspect) const {
    if (!(aspect > 0.0f) || !(distance > 0.0f)) return baseFieldOfView;
    const float needed = 2.0f * std::atan(halfWidth / distance / aspect) * kDegrees;
    return std::clamp(needed, baseFieldOfView, std::max(baseFieldOfView, maxFieldOfView));
}

float CameraFit::ShiftFor(float aspect, const CameraView& rest) const {
    const float fov = FieldOfViewFor(aspect);
    if (!(fov > baseFieldOfView)) return 0.0f;
    const glm::vec3 local = glm::vec3(ViewMatrix(rest) * glm::vec4(anchor, 1.0f));
    if (!(local.z > 1e-3f)) return 0.0f;
    const float slope = local.y / local.z;
    // Only ever down: a foot above the axis would need the picture raised, which no shape here asks for.
    const float keep = std::max(0.0f, HeightOnScreen(slope, fov) - HeightOnScreen(slope, baseFieldOfView));
    return (1.0f - std::clamp(groundShare, 0.0f, 1.0f)) * keep;
}

void CameraFit::OnStart() {
    if (Camera* camera = gameObject().GetComponent<Camera>()) rest_ = camera->view();
    OnLateFrame();
}

void CameraFit::OnLateFrame() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) return;
    const glm::vec2 screen = camera->screenSize();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 0.0f;
    camera->fieldOfView = FieldOfViewFor(aspect);
    camera->shiftY = ShiftFor(aspect, rest_);
}

}  // namespace gf
