// PausePanelView: shows the pause panel while the pause interface's bool "Pause" is set.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class AnimationController;

class PausePanelView : public Component {
public:
    /// The pause interface's controller (bool "Pause").
    Ref<AnimationController> anim;
    /// Shown while paused.
    Ref<GameObject> panel;

    void OnFrame() override;
};

}  // namespace gf
