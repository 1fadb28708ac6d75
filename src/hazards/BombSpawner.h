// BombSpawner: releases the bombs and balloon bombs of a normal level, one cycle at a time, with at most four
// bombs in play.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class LevelState;

class BombSpawner : public Component {
public:
    /// Bombs in play: raised by the spawner, lowered by a defused bomb. Reset when a spawner starts.
    static inline int noOfBomb = 0;
    /// Restores the initial shared values (tests).
    static void ResetShared() { noOfBomb = 0; }

    /// Entries 0 and 1: the two bomb spawn points; entry 2: the balloon bomb's.
    std::vector<Ref<GameObject>> poses;
    /// Its active flag stops the spawner.
    Ref<LevelState> gameManager;
    /// Bomb templates; entry 0 is the only one used on the first five levels.
    std::vector<TemplateRef> bombs;
    /// The balloon bomb.
    TemplateRef ballon;
    /// Base wait between two cycles, seconds; set at start from the level number.
    float timeBtwBomb = 4.0f;
    /// Extra wait of the current cycle, seconds, drawn over [0, 6].
    float timeReducer = 0.0f;
    /// Spawn point (0 or 1), template index and balloon draw (3: a balloon) of the current cycle.
    int rand1 = 0;
    int rand2 = 0;
    int rand3 = 0;
    /// The level number as shown to the player (stored "LevelNo" + 1).
    int levelNo = 1;

    /// Most bombs in play at once: a cycle spawns a bomb while fewer than this are in play.
    static constexpr int kMostBombs = 4;

    void OnStart() override;

private:
    Sequence SpawnBombs();
    GameObject* Pose(int index) const;
};

}  // namespace gf
