// BombSpawner: the pace by level and the release cycle.
#include "hazards/BombSpawner.h"

#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/Settings.h"

namespace gf {

namespace {
// Levels up to 5 bring only the first bomb template and no balloon.
constexpr int kLastGentleLevel = 5;
constexpr int kBalloonDraw = 3;
constexpr int kBalloonPose = 2;
constexpr float kMostExtraWait = 6.0f;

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

GameObject* BombSpawner::Pose(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= poses.size()) return nullptr;
    return poses[static_cast<std::size_t>(index)].get();
}

Sequence BombSpawner::SpawnBombs() {
    for (;;) {
        if (!gameManager || !gameManager->active) co_return;
        rand2 = random().Int(0, static_cast<int>(bombs.size()));
        rand3 = random().Int(0, 4);
        if (levelNo <= kLastGentleLevel) rand2 = rand3 = 0;
        rand1 = random().Int(0, 2);
        timeReducer = random().Float(0.0f, kMostExtraWait);
        co_await Wait{static_cast<double>(timeReducer) + static_cast<double>(timeBtwBomb)};

        // The spawns follow the wait without a new look at the level; that comes with the next cycle.
        if (rand3 == kBalloonDraw && ballon) {
            if (const GameObject* at = Pose(kBalloonPose))
                Spawn(*ballon, at->transform().position(), kNoRotation);
        }
        // A cycle with the most bombs in play spawns none, and the bomb is not made up later.
        if (noOfBomb < kMostBombs && !bombs.empty()) {
            const TemplateRef& tpl = bombs[static_cast<std::size_t>(rand2)];
            if (const GameObject* at = Pose(rand1); at && tpl) {
                noOfBomb = SatAdd(noOfBomb, 1);
                Spawn(*tpl, at->transform().position(), kNoRotation);
            }
        }
    }
}

}  // namespace gf
