// CharacterAnimations: one int parameter, written only when the action changes.
#include "controls/CharacterAnimations.h"

#include "core/AnimatorParams.h"
#include "platform/AnimationController.h"

namespace gf {

void CharacterAnimations::Stay() {
    Play(Action::Stay);
}
void CharacterAnimations::Walk() {
    Play(Action::Walk);
}
void CharacterAnimations::Run() {
    Play(Action::Run);
}
void CharacterAnimations::Attack() {
    Play(Action::Attack);
}

void CharacterAnimations::Play(Action a) {
    // Callers ask every frame; the controller records each write, so only changes go through.
    if (told_ && a == action_) return;
    action_ = a;
    if (!animator) return;
    animator->SetInteger(params::Action, static_cast<int>(a));
    told_ = true;
}

}  // namespace gf
