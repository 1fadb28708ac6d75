// FixedButton: binds itself to its element's pointer events.
#include "controls/FixedButton.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace gf {

void FixedButton::OnCreate() {
    auto* events = gameObject().GetComponent<PointerEvents>();
    if (!events) {
        log().Warning("FixedButton on " + gameObject().name +
                      " has no PointerEvents; it will never be pressed");
        return;
    }
    // The handlers may outlive the button: they check it is still there.
    events->onPointerDown.push_back([self = Self<FixedButton>()](glm::vec2 p) {
        if (FixedButton* b = self.get()) b->PointerDown(p);
    });
    events->onPointerUp.push_back([self = Self<FixedButton>()](glm::vec2 p) {
        if (FixedButton* b = self.get()) b->PointerUp(p);
    });
}

void FixedButton::PointerDown(glm::vec2) {
    Pressed = true;
}

void FixedButton::PointerUp(glm::vec2) {
    Pressed = false;
}

}  // namespace gf
