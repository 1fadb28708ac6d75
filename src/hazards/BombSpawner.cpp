// BombSpawner: the pace by level and the release cycle.
#include "hazards/BombSpawner.h"

#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/Format.h"
#include "platform/Settings.h"

namespace gf {

namespace {
float BaseWait(int levelNo) {
    if (levelNo <= 39) return 4.0f;
    if (levelNo <= 59) return 3.0f;
    return 2.5f;
}
}  // namespace

void BombSpawner::OnStart() {
    noOfBomb = 0;
    levelNo = SatAdd(settings().GetInt(keys::LevelNo, 0), 1);
    timeBtwBomb = BaseWait(levelNo);
    Begin(SpawnBombs());
}

Sequence BombSpawner::SpawnBombs() {
    for (;;) {
        if (!gameManager || !gameManager->active) co_return;
        Draw();
        co_await Wait{static_cast<double>(timeReducer) + static_cast<double>(timeBtwBomb)};

        // The spawns follow the wait without a new look at the level; that comes with the next cycle.
        ReleaseBalloon();
        // A cycle with the most bombs in play spawns none, and the bomb is not made up later.
        if (noOfBomb < kMostBombs) {
            if (const auto drop = DrawnBomb()) {
                noOfBomb = SatAdd(noOfBomb, 1);
                Spawn(*drop->bomb, drop->at, kNoRotation);
            }
        }
    }
}

}  // namespace gf
