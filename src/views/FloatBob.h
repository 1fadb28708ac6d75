// FloatBob: a decorative idle motion — bobbing up and down and turning slowly (menu viruses, titles).
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace gf {

class FloatBob : public Component {
public:
    /// Height of the bob, world units, and its period, seconds.
    float amplitude = 0.4f;
    float period = 2.5f;
    /// Phase offset, seconds, so neighbours do not move in step.
    float phase = 0.0f;
    /// Turn about the vertical, degrees per second.
    float spin = 20.0f;

    void OnStart() override;
    void OnFrame() override;

private:
    glm::vec3 rest_{0.0f};
    float clock_ = 0.0f;
    float yaw_ = 0.0f;
};

}  // namespace gf
