// BoolLabel: a label that reads one of two texts by an animation controller's bool (the mute button).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AnimationController;
class Label;

class BoolLabel : public Component {
public:
    Ref<AnimationController> anim;
    Ref<Label> label;
    std::string parameter;
    std::string whenTrue, whenFalse;

    void OnFrame() override;
};

}  // namespace gf
