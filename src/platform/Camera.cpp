#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Presentation.h"
#include "platform/RenderBackend.h"

namespace gf {

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearPlane = nearPlane;
    v.farPlane = farPlane;
    v.shiftY = shiftY;
    return v;
}

glm::vec2 Camera::screenSize() const {
    return engine().renderer().ScreenSize();
}

SafeInsets Camera::safeArea() const {
    return engine().renderer().SafeArea();
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    return gf::WorldToScreen(view(), screenSize(), world);
}

Ray Camera::ScreenToRay(const glm::vec2& pixel) const {
    return gf::ScreenToRay(view(), screenSize(), pixel);
}

Camera* Camera::Main(Scene& scene) {
    return scene.engine().presentation().MainCamera();
}

void Camera::OnCreate() {
    link_.Join(ModelKind::Camera, *this);
}
void Camera::OnRemove() {
    link_.Reset();
}

}  // namespace gf
