// BossBombSpawner: releases bombs and balloon bombs during a boss bomb fight, and pays ammunition and score
// for every wave.
#pragma once

#include "hazards/BombRelease.h"
#include "platform/Sequence.h"

namespace gf {

class BossBombSpawner : public BombRelease {
public:
    /// Levels are read by the stored "LevelNo" itself.
    BossBombSpawner() : BombRelease(5.0f, 0) {}

    /// Balloon bombs allowed.
    bool bbS = true;
    /// Set to 0 at start and used for nothing else; kept with the spawner's other fields.
    static inline int noOfBomb = 0;
    /// Restores the initial shared values (tests).
    static void ResetShared() { noOfBomb = 0; }

    /// Ammunition and score paid per wave.
    static constexpr int kWaveAmmo = 10;
    static constexpr int kWaveScore = 10;

    void OnStart() override;

private:
    Sequence SpawnBombs();
};

}  // namespace gf
