// SliderFromSetting: reads the store without notifying (placing the slider stores nothing).
#include "views/SliderFromSetting.h"

#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

namespace gf {

void SliderFromSetting::OnCreate() {
    if (auto* slider = gameObject().GetComponent<Slider>())
        slider->SetValueWithoutNotify(settings().GetFloat(key, fallback));
}

}  // namespace gf
