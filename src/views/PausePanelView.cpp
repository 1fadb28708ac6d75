// PausePanelView: follows the "Pause" bool (frames run while game time stands still).
#include "views/PausePanelView.h"

#include "core/AnimatorParams.h"
#include "platform/AnimationController.h"

namespace gf {

void PausePanelView::OnFrame() {
    if (!anim || !panel) return;
    const bool paused = anim->GetBool(params::Pause);
    if (panel->activeSelf() != paused) panel->SetActive(paused);
}

}  // namespace gf
