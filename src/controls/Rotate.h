// Rotate: spins its object about its own x axis at a steady rate.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace gf {

class Rotate : public Component {
public:
    /// Degrees per second of game time.
    std::int32_t rotationSpeed = 50;

    void OnFrame() override;
};

}  // namespace gf
