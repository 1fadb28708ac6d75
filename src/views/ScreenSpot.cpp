// ScreenSpot: from an overlay box to a place and a size in the world.
#include "views/ScreenSpot.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/CameraMath.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"

namespace gf {

void ScreenSpot::OnStart() {
    OnLateFrame();
}

void ScreenSpot::OnLateFrame() {
    transform().localPosition = landscape;
    transform().localScale = glm::vec3(1.0f);
    const Camera* camera = Camera::Main(scene());
    const ScreenRect* box = spot ? spot->GetComponent<ScreenRect>() : nullptr;
    if (!camera || !box) return;
    const glm::vec2 screen = camera->screenSize();
    if (!IsPortrait(screen) || !(screen.y > 0.0f)) return;
    const CameraView view = camera->view();
    const glm::vec3 forward = CameraForward(view);
    // The depth the landscape place has in front of the camera is kept, so the lighting stays alike.
    const float depth = glm::dot(landscape - view.position, forward);
    if (!(depth > 0.0f) || !(radius > 0.0f)) return;
    const Rect r = box->ScreenRectPixels();
    const Ray ray = ScreenToRay(view, screen, 0.5f * (r.min + r.max));
    const float along = glm::dot(ray.direction, forward);
    if (!(along > 1e-4f)) return;
    const float t = (depth - glm::dot(ray.origin - view.position, forward)) / along;
    transform().localPosition = ray.origin + t * ray.direction;
    const float unitsPerPixel = 2.0f * depth * std::tan(0.5f * glm::radians(view.fieldOfView)) / screen.y;
    transform().localScale = glm::vec3(0.5f * r.size().y * unitsPerPixel / radius);
}

}  // namespace gf
