// CameraFit: frames the field for the window's shape. On narrow (portrait) windows the view widens so the
// field fills the width between its walls, and the picture shifts down so the widening adds less empty
// ground below the field: with the whole shift the lane's foot stays as high on the screen as in landscape
// and all the added height goes to sky; a part of it splits that height between sky and ground.
#pragma once

#include <glm/vec3.hpp>

#include "platform/CameraMath.h"
#include "platform/Component.h"

namespace gf {

class CameraFit : public Component {
public:
    /// Vertical field of view on wide windows, degrees.
    float baseFieldOfView = 60.0f;
    /// Half the width that must stay in view, world units, at `distance` in front of the camera.
    float halfWidth = 10.0f;
    float distance = 14.0f;
    /// The widest the view may get, degrees.
    float maxFieldOfView = 110.0f;
    /// A world point (the foot of the field) kept at the height on screen it has at the base view.
    glm::vec3 anchor{0.0f, 0.0f, 14.0f};
    /// How much of the shift that keeps the anchor at its landscape height is left out, 0..1: 0 gives all
    /// the height a tall screen adds to the sky above the field, more gives some of it to the ground below.
    float groundShare = 0.0f;

    void OnStart() override;
    void OnLateFrame() override;

    /// The vertical field of view for a screen of this aspect (width / height), degrees.
    float FieldOfViewFor(float aspect) const;
    /// The lens shift for a screen of this aspect, seen from `rest` (the camera before any shake).
    float ShiftFor(float aspect, const CameraView& rest) const;

private:
    CameraView rest_;
};

}  // namespace gf
