// RangeTarget: the practice range's hit feedback: flashes a shot object and shows its health; on a target
// it hands the damage a shot did to the Shootable on to the Target, so the board falls when used up.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class MeshRenderer;
class Shootable;
class Target;
class WorldText;

class RangeTarget : public Component {
public:
    /// Its health drop is what counts as a hit.
    Ref<Shootable> shootable;
    /// Takes the same damage; may be unset (crates, the ball).
    Ref<Target> target;
    /// Tinted for a moment on each hit.
    std::vector<Ref<MeshRenderer>> flash;
    /// Shows the remaining health; may be unset.
    Ref<WorldText> healthText;
    /// Seconds a hit flash lasts.
    float flashTime = 0.12f;

    void OnStart() override;
    void OnFrame() override;

private:
    void ShowHealth(float health);
    float lastHealth_ = 0.0f;
    float flashLeft_ = 0.0f;
};

}  // namespace gf
