// ThirdPersonCharacter: walks its object by horizontal and vertical inputs relative to a camera's facing,
// turning to face the way it goes, and jumps while the jump flag is set.
#pragma once

#include "controls/CharacterMotor.h"
#include "platform/Ref.h"

namespace gf {

class ThirdPersonCharacter : public CharacterMotor {
public:
    /// Each in [-1, 1]: right and forward as the camera sees them; a longer pair is cut to length 1.
    float horizontal = 0.0f;
    float vertical = 0.0f;
    /// Jumps whenever it is set and the character stands.
    bool jump = false;
    /// Its yaw gives "forward"; world axes when unset.
    Ref<GameObject> cameraFrame;
    /// Units per second at full input.
    float moveSpeed = 4.0f;
    /// Degrees per second the character turns towards its heading.
    float turnSpeed = 720.0f;

    void OnFrame() override;
};

}  // namespace gf
