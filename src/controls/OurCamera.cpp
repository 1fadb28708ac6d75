// OurCamera: the three camera shakes.
#include "controls/OurCamera.h"

#include "core/LevelState.h"
#include "platform/AnimationController.h"
#include "platform/Engine.h"

namespace gf {

void OurCamera::SmallShake() {
    if (gameManager && gameManager->active && anim) anim->SetTrigger("SS");
}

void OurCamera::MediumShake() {
    log().Info("hota");
    if (anim) anim->SetTrigger("MS");
}

void OurCamera::LargeShake() {
    log().Info("hota");
    if (anim) anim->SetTrigger("LS");
}

}  // namespace gf
