// BombSpawner: releases the bombs and balloon bombs of a normal level, one cycle at a time, with at most four
// bombs in play.
#pragma once

#include "hazards/BombRelease.h"
#include "platform/Sequence.h"

namespace gf {

class BombSpawner : public BombRelease {
public:
    /// Levels are read by the number shown to the player (stored "LevelNo" + 1).
    BombSpawner() : BombRelease(4.0f, 1) {}

    /// Bombs in play: raised by the spawner, lowered by a defused bomb. Reset when a spawner starts.
    static inline int noOfBomb = 0;
    /// Restores the initial shared values (tests).
    static void ResetShared() { noOfBomb = 0; }

    /// Most bombs in play at once: a cycle spawns a bomb while fewer than this are in play.
    static constexpr int kMostBombs = 4;

    void OnStart() override;

private:
    Sequence SpawnBombs();
};

}  // namespace gf
