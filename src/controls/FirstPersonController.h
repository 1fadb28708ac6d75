// FirstPersonController: walks its object by a 2D input relative to its facing, and jumps on request.
#pragma once

#include <glm/glm.hpp>

#include "controls/CharacterMotor.h"

namespace gf {

class FirstPersonController : public CharacterMotor {
public:
    /// x strafes right, y walks forward; a longer input is cut to length 1.
    glm::vec2 moveInput{0.0f};
    /// A jump is wanted; taken (and cleared) at the next frame tick, dropped if not standing then.
    bool jumpRequest = false;
    /// Units per second at full input.
    float walkSpeed = 4.0f;

    void OnFrame() override;
};

}  // namespace gf
