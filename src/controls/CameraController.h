// CameraController: orbits its camera around a player object as the touch field is dragged sideways.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;
class TouchField;

class CameraController : public Component {
public:
    Ref<TouchField> touchField;
    /// Degrees of orbit per pixel of drag.
    float cameraAngleSpeed = 0.2f;
    /// Degrees about the vertical axis.
    float cameraAngle = 0.0f;
    /// The object orbited.
    Ref<GameObject> player;

    void OnFrame() override;
};

}  // namespace gf
