// SliderFromSetting: puts a slider at a stored float when the scene starts (the in-game sensitivity).
#pragma once

#include <string>

#include "platform/Component.h"

namespace gf {

class SliderFromSetting : public Component {
public:
    /// The stored key and the value shown when it is absent.
    std::string key;
    float fallback = 0.0f;

    void OnCreate() override;
};

}  // namespace gf
