// Camera projections shared by the renderer and the game: view and projection matrices, world to screen
// and screen to ray.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/RenderFrame.h"

namespace gf {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

/// World to camera space: camera at the origin looking along +z, +y up, +x to the right.
glm::mat4 ViewMatrix(const CameraView& camera);

/// Camera space to OpenGL clip space for a screen of the given size in pixels (left-handed, depth -1..1).
/// A degenerate screen size is treated as square.
glm::mat4 ProjectionMatrix(const CameraView& camera, glm::vec2 screen);

/// The camera's forward (+z) axis in world space, unit length.
glm::vec3 CameraForward(const CameraView& camera);

/// x, y: pixels from the bottom-left corner; z: world units in front of the camera along its forward
/// axis. A point behind the camera has z <= 0 and its x, y mean nothing.
glm::vec3 WorldToScreen(const CameraView& camera, glm::vec2 screen, glm::vec3 world);

/// WorldToScreen for many points seen by one camera on one screen: the camera's matrix is made once.
class ScreenProjection {
public:
    ScreenProjection(const CameraView& camera, glm::vec2 screen);
    /// Exactly WorldToScreen(camera, screen, world).
    glm::vec3 operator()(glm::vec3 world) const;

private:
    glm::mat4 view_;
    float focal_;
    float shift_;
    glm::vec2 screen_;
};

/// The ray through a pixel (from the bottom-left corner), starting on the near plane.
Ray ScreenToRay(const CameraView& camera, glm::vec2 screen, glm::vec2 pixel);

}  // namespace gf
