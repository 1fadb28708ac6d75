// CameraFit: widens the camera's view on narrow (portrait) windows so the whole field stays on screen.
#pragma once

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

    void OnStart() override;
    void OnLateFrame() override;

    /// The vertical field of view for a screen of this aspect (width / height), degrees.
    float FieldOfViewFor(float aspect) const;
};

}  // namespace gf
