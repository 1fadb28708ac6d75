#include "platform/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace gf {
namespace {

float Aspect(glm::vec2 screen) {
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
    return screen.x / screen.y;
}

// Keeps a broken camera from producing NaN matrices.
float ClampedFov(const CameraView& camera) {
    return std::clamp(camera.fieldOfView, 1.0f, 179.0f);
}

// A broken shift (NaN, huge) would throw the picture off the screen for good.
float Shift(const CameraView& camera) {
    return std::isfinite(camera.shiftY) ? std::clamp(camera.shiftY, -1.0f, 1.0f) : 0.0f;
}

}  // namespace

glm::mat4 ViewMatrix(const CameraView& camera) {
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(glm::normalize(camera.rotation));
    return glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const CameraView& camera, glm::vec2 screen) {
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    glm::mat4 m =
        glm::perspectiveLH_NO(glm::radians(ClampedFov(camera)), Aspect(screen), nearPlane, farPlane);
    // Clip w is the depth, so this moves every point down by 2 x shift in normalised device y.
    m[2][1] -= 2.0f * Shift(camera);
    return m;
}

glm::vec3 CameraForward(const CameraView& camera) {
    return glm::normalize(glm::normalize(camera.rotation) * glm::vec3(0.0f, 0.0f, 1.0f));
}

ScreenProjection::ScreenProjection(const CameraView& camera, glm::vec2 screen)
    : view_(ViewMatrix(camera)),
      focal_(0.5f / std::tan(glm::radians(ClampedFov(camera)) * 0.5f)),  // per unit of height
      shift_(Shift(camera)),
      screen_(screen) {}

glm::vec3 ScreenProjection::operator()(glm::vec3 world) const {
    const glm::vec3 local = glm::vec3(view_ * glm::vec4(world, 1.0f));
    // Pinhole projection done by hand so points behind the camera do not divide by zero.
    const float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    const float h = std::max(screen_.y, 0.0f);
    const glm::vec2 pixel(screen_.x * 0.5f + local.x / depth * focal_ * h,
                          h * (0.5f - shift_) + local.y / depth * focal_ * h);
    return {pixel, local.z};
}

glm::vec3 WorldToScreen(const CameraView& camera, glm::vec2 screen, glm::vec3 world) {
    return ScreenProjection(camera, screen)(world);
}

Ray ScreenToRay(const CameraView& camera, glm::vec2 screen, glm::vec2 pixel) {
    const float h = screen.y > 0.0f ? screen.y : 1.0f;
    const float w = screen.x > 0.0f ? screen.x : h;
    const float focal = 0.5f / std::tan(glm::radians(ClampedFov(camera)) * 0.5f);
    const glm::vec3 local((pixel.x - w * 0.5f) / (focal * h),
                          (pixel.y - h * (0.5f - Shift(camera))) / (focal * h), 1.0f);
    const glm::quat rotation = glm::normalize(camera.rotation);
    Ray ray;
    ray.direction = glm::normalize(rotation * local);
    ray.origin = camera.position + rotation * (local * std::max(camera.nearPlane, 0.0f));
    return ray;
}

}  // namespace gf
