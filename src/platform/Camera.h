// Camera: the view the scene is drawn from, with world-to-screen and screen-to-ray projections.
#pragma once

#include <optional>

#include "platform/CameraMath.h"
#include "platform/Component.h"
#include "platform/ModelLink.h"
#include "platform/SafeArea.h"

namespace gf {

class Camera : public Component {
public:
    /// Vertical field of view in degrees; typical 60.
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    /// Lens shift, a share of the screen's height (see CameraView::shiftY).
    float shiftY = 0.0f;
    /// The main camera draws the scene (the first active one found when several are).
    bool isMain = true;

    /// Pixels from the bottom-left corner; z = distance in front of the camera in world units.
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    /// WorldToScreen for many points, as the camera and the screen are now. Made again only when either
    /// changed: most frames a resting camera costs a comparison.
    const ScreenProjection& Projection() const;
    /// A ray from the camera through a pixel (bottom-left origin), unit direction.
    Ray ScreenToRay(const glm::vec2& pixel) const;
    glm::vec2 screenSize() const;
    /// The screen's edges covered by notches or system bars, pixels (see RenderBackend::SafeArea).
    SafeInsets safeArea() const;
    CameraView view() const;

    /// The scene's main camera, or nullptr.
    static Camera* Main(Scene& scene);

    void OnCreate() override;
    void OnRemove() override;

private:
    struct Projected {
        CameraView view;
        glm::vec2 screen;
        ScreenProjection projection;
    };
    mutable std::optional<Projected> projected_;
    ModelLink link_;
};

}  // namespace gf
