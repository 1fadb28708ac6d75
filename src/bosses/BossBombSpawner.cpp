// BossBombSpawner: the pace by level and the wave, which comes before its wait.
#include "bosses/BossBombSpawner.h"

#include "bosses/BossCommon.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/Format.h"
#include "platform/Settings.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

// Up to level index 5 every wave is the first template, twice, and never a balloon.
constexpr int kDoubleDraw = 0;

float BaseWait(int levelNo) {
    if (levelNo <= 19) return 5.0f;
    if (levelNo <= 39) return 3.5f;
    if (levelNo <= 59) return 2.5f;
    return 1.0f;
}

}  // namespace

void BossBombSpawner::OnStart() {
    noOfBomb = 0;
    levelNo = settings().GetInt(keys::LevelNo);
    timeBtwBomb = BaseWait(levelNo);
    Begin(SpawnBombs());
}

Sequence BossBombSpawner::SpawnBombs() {
    for (;;) {
        if (!boss::Running(gameManager)) co_return;
        Weapon::ammo = SatAdd(Weapon::ammo, kWaveAmmo);
        Draw();
        if (bbS) ReleaseBalloon();
        LevelState::currScore = SatAdd(LevelState::currScore, kWaveScore);
        LevelState::addScore = true;

        if (const auto drop = DrawnBomb()) {
            Spawn(*drop->bomb, drop->at, kNoRotation);
            if (rand3 == kDoubleDraw) Spawn(*drop->bomb, drop->at, kNoRotation);
        }
        co_await Wait{static_cast<double>(timeBtwBomb) + static_cast<double>(timeReducer)};
    }
}

}  // namespace gf
