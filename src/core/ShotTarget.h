// ShotTarget: something a shot can hit. The weapon's ray finds the object; the object's targets say what the
// shot does. Where one object carries several, the lowest ShotOrder wins, so the list below decides.
#pragma once

#include "platform/Component.h"

namespace gf {

class LevelState;

/// Which target a shot meets on an object that carries more than one: the first in this list.
enum class ShotOrder { Virus, PowerUp, Bomb, Ground, Balloon, BossBomb, RoboBoss, SpawnerBoss };

class ShotTarget : public Component {
public:
    /// How the weapon treats a shot that lands on this target.
    struct Rule {
        ShotOrder order;
        /// The impact effect is the weapon's robot impact rather than its gun's own.
        bool roboImpact = false;
        /// The impact effect comes before the hit (a target that removes itself and ends the game).
        bool effectFirst = false;
        /// Struck and counted as a hit; false for what only shows the impact (the ground).
        bool struck = true;
    };
    virtual Rule ShotRule() const = 0;
    /// The shot lands. `level` is the shooting weapon's game manager, null when it has none.
    virtual void Struck(LevelState* /*level*/) {}
};

}  // namespace gf
