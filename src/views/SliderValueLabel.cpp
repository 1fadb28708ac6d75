// SliderValueLabel: follows the slider every frame.
#include "views/SliderValueLabel.h"

#include "platform/Format.h"
#include "platform/Ui.h"

namespace gf {

void SliderValueLabel::OnFrame() {
    if (slider && label) label->text = FormatFixed(slider->value(), decimals);
}

}  // namespace gf
