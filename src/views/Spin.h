// Spin: turns its object steadily about its own y axis, in game time (a boss's orbiting pods, a beacon's
// reflector).
#pragma once

#include "platform/Component.h"

namespace gf {

class Spin : public Component {
public:
    /// Degrees per second.
    float speed = 90.0f;

    void OnFrame() override;

private:
    float angle_ = 0.0f;
};

}  // namespace gf
