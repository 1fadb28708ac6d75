// BossBombSpawner: releases bombs and balloon bombs during a boss bomb fight, and pays ammunition and score
// for every wave.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class LevelState;

class BossBombSpawner : public Component {
public:
    /// Balloon bombs allowed.
    bool bbS = true;
    /// Entries 0 and 1: the two bomb spawn points; entry 2: the balloon bomb's.
    std::vector<Ref<GameObject>> poses;
    /// Its active flag stops the spawner.
    Ref<LevelState> gameManager;
    /// Bomb templates; entry 0 is the only one used up to level index 5.
    std::vector<TemplateRef> bombs;
    /// The balloon bomb.
    TemplateRef ballon;
    /// Base wait between two waves, seconds (set at start by level).
    float timeBtwBomb = 5.0f;
    /// Extra wait of the current wave, seconds, drawn over [0, 6].
    float timeReducer = 0.0f;
    /// Set to 0 at start and used for nothing else; kept with the spawner's other fields.
    static inline int noOfBomb = 0;
    /// Restores the initial shared values (tests).
    static void ResetShared() { noOfBomb = 0; }
    /// Spawn point (0 or 1), template index and balloon draw (3: a balloon) of the current wave.
    int rand1 = 0;
    int rand2 = 0;
    int rand3 = 0;
    /// The stored "LevelNo" itself (set at start).
    int levelNo = 0;

    /// Ammunition and score paid per wave.
    static constexpr int kWaveAmmo = 10;
    static constexpr int kWaveScore = 10;

    void OnStart() override;

private:
    Sequence SpawnBombs();
    GameObject* Pose(int index) const;
};

}  // namespace gf
