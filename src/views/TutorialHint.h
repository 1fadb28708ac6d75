// TutorialHint: hides the "drag to aim" hint once the player has fired for a moment, or after a while.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class TouchField;

class TutorialHint : public Component {
public:
    Ref<TouchField> touchField;
    /// Seconds of holding the finger down that show the player has got it.
    float heldToHide = 1.5f;
    /// Seconds of game time after which the hint goes anyway.
    float maxShown = 12.0f;

    void OnShown() override;
    void OnFrame() override;

private:
    float held_ = 0.0f;
    float shown_ = 0.0f;
};

}  // namespace gf
