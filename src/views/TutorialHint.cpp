// TutorialHint: counts the player's firing time and hides the hint.
#include "views/TutorialHint.h"

#include "controls/TouchField.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace gf {

void TutorialHint::OnShown() {
    held_ = 0.0f;
    shown_ = 0.0f;
}

void TutorialHint::OnFrame() {
    const float dt = time().frameTime;
    shown_ += dt;
    if (touchField && touchField->Pressed) held_ += dt;
    if (held_ >= heldToHide || shown_ >= maxShown) gameObject().SetActive(false);
}

}  // namespace gf
