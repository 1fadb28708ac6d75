// PowerUpSpawner: the pickup schedule of a level and the shared slot that allows one power-up (pickup or
// running effect) at a time.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class LevelState;

class PowerUpSpawner : public Component {
public:
    /// Power-ups in play (pickup or running effect); 0 when the slot is free.
    static inline int powerUpno = 0;

    static void ResetShared() { powerUpno = 0; }
    /// An effect has ended: the slot is free again. Never goes below 0, so a pickup placed by hand (which
    /// took no slot) cannot lock the schedule.
    static void FreeSlot() { powerUpno = powerUpno > 0 ? powerUpno - 1 : 0; }

    /// Spawn points.
    std::vector<Ref<GameObject>> poses;
    /// Its active flag keeps the schedule running.
    Ref<LevelState> gameManager;
    /// The pickup templates, one per effect.
    std::vector<TemplateRef> powerUps;
    /// Fixed part of the wait between spawn attempts, seconds.
    float timeBtwBomb = 10.0f;
    /// Random part of the current wait, seconds, drawn over [0, 6].
    float timeReducer = 0.0f;
    /// Spawn point and template of the next attempt.
    int rand = 0;
    int rand2 = 0;
    /// Numbers of spawn points and templates, taken at level start.
    int posesLength = 0;
    int powerupLength = 0;

    void OnStart() override;

private:
    Sequence SpawnPowerUps();
};

}  // namespace gf
