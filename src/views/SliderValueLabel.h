// SliderValueLabel: a label that shows a slider's value with a fixed number of decimals.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Label;
class Slider;

class SliderValueLabel : public Component {
public:
    Ref<Slider> slider;
    Ref<Label> label;
    int decimals = 0;

    void OnFrame() override;
};

}  // namespace gf
