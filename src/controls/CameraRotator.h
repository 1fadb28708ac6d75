// CameraRotator: a free-look turn of its object driven by the mouse axes, without limits.
#pragma once

#include "platform/Component.h"

namespace gf {

class CameraRotator : public Component {
public:
    /// Degrees per unit of the "Mouse X" / "Mouse Y" axes.
    float speedH = 2.0f;
    float speedV = 2.0f;
    /// Degrees; positive yaw turns right, positive pitch looks down.
    float yaw = 0.0f;
    float pitch = 0.0f;

    void OnFrame() override;
};

}  // namespace gf
