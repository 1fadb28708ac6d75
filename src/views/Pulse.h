// Pulse: a warning light — swings a material's glow between two levels, in real time so it keeps blinking
// through the frozen start of a boss level.
#pragma once

#include "platform/Component.h"
#include "platform/MeshRenderer.h"

namespace gf {

class Pulse : public Component {
public:
    MaterialRef material;
    float low = 0.25f, high = 1.0f;
    /// Seconds of one blink.
    float period = 0.8f;

    void OnFrame() override;

private:
    float clock_ = 0.0f;
};

}  // namespace gf
