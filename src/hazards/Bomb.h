// Bomb: a bouncing hazard that goes off on its own (a countdown, or growth to a maximum size) unless it is
// shot down to its minimum size first.
#pragma once

#include "hazards/BouncingBomb.h"
#include "platform/Ref.h"

namespace gf {

class WorldText;

class Bomb : public BouncingBomb {
public:
    Bomb() : BouncingBomb(kGrowthStep, 0.3f) {}

    /// The countdown label.
    Ref<WorldText> timeText;

    /// Growth per step of a growing bomb, on each axis.
    static constexpr float kGrowthStep = 0.2f;

    Rule ShotRule() const override { return {ShotOrder::Bomb}; }

private:
    /// Without a game manager a bomb plays on.
    bool LevelOver() const override;
    /// One bomb fewer in play.
    void Defused() override;
    LevelState* LevelToLose() const override;
    void ShowTime() override;
};

}  // namespace gf
