// BoolLabel: follows the bool every frame.
#include "views/BoolLabel.h"

#include "platform/AnimationController.h"
#include "platform/Ui.h"

namespace gf {

void BoolLabel::OnFrame() {
    if (!anim || !label) return;
    label->text = anim->GetBool(parameter) ? whenTrue : whenFalse;
}

}  // namespace gf
