// PlayerController2: rolls its body with a torque from the "Horizontal" and "Vertical" axes.
#pragma once

#include "platform/Component.h"

namespace gf {

class PlayerController2 : public Component {
public:
    /// Torque per unit of axis per second of frame time.
    float Speed = 0.0f;

    void OnFrame() override;
};

}  // namespace gf
