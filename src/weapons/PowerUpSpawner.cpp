// PowerUpSpawner: one spawn attempt per wait, while the slot is free.
#include "weapons/PowerUpSpawner.h"

#include "core/LevelState.h"
#include "platform/Random.h"

namespace gf {

namespace {
constexpr float kMostExtraWait = 6.0f;
}  // namespace

void PowerUpSpawner::OnStart() {
    powerUpno = 0;
    posesLength = static_cast<int>(poses.size());
    powerupLength = static_cast<int>(powerUps.size());
    Begin(SpawnPowerUps());
}

Sequence PowerUpSpawner::SpawnPowerUps() {
    for (;;) {
        if (!gameManager || !gameManager->active) co_return;
        rand = random().Int(0, posesLength);
        rand2 = random().Int(0, powerupLength);
        timeReducer = random().Float(0.0f, kMostExtraWait);
        co_await Wait{static_cast<double>(timeReducer) + static_cast<double>(timeBtwBomb)};

        // Before the next look at the level: one pickup can still appear after it has ended.
        if (powerUpno != 0) continue;
        if (rand >= static_cast<int>(poses.size()) || rand2 >= static_cast<int>(powerUps.size())) continue;
        const GameObject* at = poses[static_cast<std::size_t>(rand)].get();
        const TemplateRef& tpl = powerUps[static_cast<std::size_t>(rand2)];
        // A missing point or template takes no slot, or the schedule would stop for the level.
        if (!at || !tpl) continue;
        powerUpno = 1;
        Spawn(*tpl, at->transform().position(), kNoRotation);
    }
}

}  // namespace gf
