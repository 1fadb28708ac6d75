// BossBomb: the boss-level bomb — it bounces and grows (or counts down) like a bomb, takes a level-dependent
// number of shots to shrink, wins the level when defused and loses it when it goes off.
#pragma once

#include "hazards/BouncingBomb.h"
#include "platform/Ref.h"

namespace gf {

class LevelState;

class BossBomb : public BouncingBomb {
public:
    BossBomb() : BouncingBomb(kGrowthStep, 0.25f) {}

    /// Hits that shrink the bomb from maxSize to minSize (replaced at start by level).
    int maxNo = 50;
    /// Receives LevelComplete and GameOver.
    Ref<LevelState> gameManager;
    /// The stored "LevelNo" (set at start).
    int levelNo = 0;

    /// Growth per step of a growing boss bomb, on each axis.
    static constexpr float kGrowthStep = 0.1f;

    Rule ShotRule() const override { return {ShotOrder::BossBomb}; }

    /// Sets maxNo, decreaser ((maxSize - minSize) / maxNo) and, on levels 10 to 149, timer from the stored
    /// level, then starts the countdown or the growth.
    void OnStart() override;

private:
    /// Without a game manager there is no level to win or lose.
    bool LevelOver() const override;
    /// Wins the level.
    void Defused() override;
    LevelState* LevelToLose() const override;
};

}  // namespace gf
