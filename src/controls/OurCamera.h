// OurCamera: fires the camera's shake triggers — small on landings, medium on a win, large on a loss.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AnimationController;
class LevelState;

class OurCamera : public Component {
public:
    /// The camera's controller, with the triggers "SS", "MS" and "LS".
    Ref<AnimationController> anim;
    /// Its `active` flag gates the small shake.
    Ref<LevelState> gameManager;

    /// A landing on the ground: "SS", only while the level runs.
    void SmallShake();
    /// The level is won: "MS".
    void MediumShake();
    /// The level is lost: "LS".
    void LargeShake();
};

}  // namespace gf
