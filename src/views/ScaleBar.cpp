// ScaleBar: the target's size into the bar, every frame.
#include "views/ScaleBar.h"

#include <cmath>

#include "platform/Ui.h"

namespace gf {

void ScaleBar::OnFrame() {
    if (!bar) return;
    bar->SetValue(target && !target->removing() ? std::abs(target->transform().localScale.x) : bar->minValue);
}

}  // namespace gf
