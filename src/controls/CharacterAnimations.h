// CharacterAnimations: the character's animation set: stay, walk, run and attack, played by an
// AnimationController whose states are those clips.
#pragma once

#include <cstdint>

#include "core/AnimatorParams.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AnimationController;

class CharacterAnimations : public Component {
public:
    /// The values of the controller's int parameter params::Action.
    enum class Action : std::int8_t { Stay = 0, Walk = 1, Run = 2, Attack = 3 };

    /// The animated model (usually a child of the character, so the clips do not fight its movement).
    Ref<AnimationController> animator;

    /// Standing.
    void Stay();
    /// Walking at half speed.
    void Walk();
    /// Running at full speed.
    void Run();
    /// Aiming with an attack.
    void Attack();

    Action action() const { return action_; }

private:
    void Play(Action a);

    Action action_ = Action::Stay;
    bool told_ = false;
};

}  // namespace gf
