// GunTouchController: turns the weapon holder by yaw and pitch following the touch field's drag, within
// limits.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class LevelState;
class GameObject;
class TouchField;

class GunTouchController : public Component {
public:
    /// Its active flag gates aiming.
    Ref<LevelState> gameManager;
    /// The object that is turned.
    Ref<GameObject> weaponHOlder;
    /// Source of the drag delta.
    Ref<TouchField> touchField;
    /// Degrees per pixel of drag per second of frame time; the game manager sets it from "Sensitivity".
    float cameraSpeed = 10.0f;
    /// Current turn about the vertical axis and tilt about the horizontal axis, degrees.
    float yaw = 0.0f;
    float pitch = 0.0f;
    /// Limits, degrees: negative pitch looks up, positive yaw turns right.
    float minPitch = -30.0f;
    float maxPitch = 60.0f;
    float minYaw = -50.0f;
    float maxYaw = 50.0f;

    void OnFrame() override;

private:
    void CameraRotate();
};

}  // namespace gf
