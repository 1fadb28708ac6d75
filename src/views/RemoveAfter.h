// RemoveAfter: removes its object a fixed time after it starts (one-shot effects and pop-ups clean up).
#pragma once

#include "platform/Component.h"

namespace gf {

class RemoveAfter : public Component {
public:
    /// Seconds of game time from start to removal.
    float seconds = 1.0f;

    void OnStart() override;
};

}  // namespace gf
