// ScaleBar: a progress bar that shows how big a scene object is (the magnitude of its x scale), e.g. the
// boss bomb's size between its minimum and maximum.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class Slider;

class ScaleBar : public Component {
public:
    Ref<Slider> bar;
    Ref<GameObject> target;

    /// Once the target is gone the bar drops to its minimum.
    void OnFrame() override;
};

}  // namespace gf
