// OurCamera: the three camera shakes.
#include "controls/OurCamera.h"

#include "core/AnimatorParams.h"
#include "core/LevelState.h"
#include "platform/AnimationController.h"
#include "platform/Engine.h"

namespace gf {

void OurCamera::SmallShake() {
    // An unset gameManager blocks this shake just as an inactive level does; the medium and large
    // ones check only anim, so they can fire while active is false.
    if (gameManager && gameManager->active && anim) anim->SetTrigger(params::SS);
}

void OurCamera::MediumShake() {
    log().Info("hota");
    if (anim) anim->SetTrigger(params::MS);
}

void OurCamera::LargeShake() {
    log().Info("hota");
    if (anim) anim->SetTrigger(params::LS);
}

}  // namespace gf
