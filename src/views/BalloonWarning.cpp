// BalloonWarning: a warning with the level's first balloon bomb.
#include "views/BalloonWarning.h"

#include "hazards/BallonBob.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gf {

void BalloonWarning::OnLateFrame() {
    GameObject* panel = hint.get();
    if (!panel) return;
    if (!warned_) {
        // Finding one ends the search for good, so later balloons never reopen the panel.
        if (!scene().FindFirst<BallonBob>()) return;
        warned_ = true;
        // A balloon found at clock 12 with 3 seconds to show hides the panel at 15.
        hideAt_ = time().clock + showSeconds;
        panel->SetActive(true);
        return;
    }
    if (panel->activeSelf() && time().clock >= hideAt_) panel->SetActive(false);
}

}  // namespace gf
