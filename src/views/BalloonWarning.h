// BalloonWarning: the first balloon bomb of a level brings a warning on the HUD not to shoot it, for a few
// seconds; later balloons of the level come without it.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;

class BalloonWarning : public Component {
public:
    /// The warning panel, hidden until the first balloon shows.
    Ref<GameObject> hint;
    /// Seconds of game time it stays up.
    float showSeconds = 3.0f;

    void OnLateFrame() override;

private:
    bool warned_ = false;
    double hideAt_ = 0.0;
};

}  // namespace gf
