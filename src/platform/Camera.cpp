/*
 * Gathers what the scene is seen from and converts between world points and screen pixels. view()
 * copies the transform and the lens fields into a CameraView, and both conversions start from that
 * and the current screen size. World-to-screen goes through a projection kept between calls, while
 * a ray is worked out afresh each time.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Presentation.h"
#include "platform/RenderBackend.h"
#include "platform/SameBits.h"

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

namespace {

bool SameView(const CameraView& a, const CameraView& b) {
    return SameBits(a.position, b.position) && SameBits(a.rotation, b.rotation) &&
           SameBits(a.fieldOfView, b.fieldOfView) && SameBits(a.nearPlane, b.nearPlane) &&
           SameBits(a.farPlane, b.farPlane) && SameBits(a.shiftY, b.shiftY);
}

}  // namespace

const ScreenProjection& Camera::Projection() const {
    const CameraView v = view();
    const glm::vec2 screen = screenSize();
    // Comparing the inputs on every call lets the lens fields and the transform change freely,
    // with no dirty flag to set. A rebuild replaces the stored value in place, so don't keep the
    // returned reference across such a change.
    if (!projected_ || !SameView(projected_->view, v) || !SameBits(projected_->screen, screen))
        projected_.emplace(Projected{v, screen, ScreenProjection(v, screen)});
    return projected_->projection;
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    return Projection()(world);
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
