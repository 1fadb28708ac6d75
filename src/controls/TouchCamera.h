// TouchCamera: turns a camera by the touch field's drag, with a pitch limit only.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Camera;
class TouchField;

class TouchCamera : public Component {
public:
    /// The camera whose object is turned.
    Ref<Camera> cameraMain;
    /// Source of the drag delta.
    Ref<TouchField> touchField;
    /// Degrees per pixel of drag per second of frame time.
    float cameraSpeed = 10.0f;
    /// Current angles, degrees.
    float yaw = 0.0f;
    float pitch = 0.0f;
    /// Pitch limits, degrees (negative looks up).
    float minPitch = -30.0f;
    float maxPitch = 60.0f;

    void OnFrame() override;

private:
    void CameraRotate();
};

}  // namespace gf
