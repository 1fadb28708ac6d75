// BossBombSpawner: the pace by level and the wave, which comes before its wait.
#include "bosses/BossBombSpawner.h"

#include "bosses/BossCommon.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

// Up to this level index every wave is the first template, twice, and never a balloon.
constexpr int kLastGentleLevel = 5;
constexpr int kBalloonDraw = 3;
constexpr int kDoubleDraw = 0;
constexpr int kBalloonPose = 2;
constexpr float kMostExtraWait = 6.0f;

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

GameObject* BossBombSpawner::Pose(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= poses.size()) return nullptr;
    return poses[static_cast<std::size_t>(index)].get();
}

Sequence BossBombSpawner::SpawnBombs() {
    for (;;) {
        if (!boss::Running(gameManager)) co_return;
        Weapon::ammo = SatAdd(Weapon::ammo, kWaveAmmo);
        rand2 = random().Int(0, static_cast<int>(bombs.size()));
        rand3 = random().Int(0, 4);
        if (levelNo <= kLastGentleLevel) rand2 = rand3 = 0;
        rand1 = random().Int(0, 2);
        timeReducer = random().Float(0.0f, kMostExtraWait);

        if (rand3 == kBalloonDraw && bbS && ballon) {
            if (const GameObject* at = Pose(kBalloonPose))
                Spawn(*ballon, at->transform().position(), kNoRotation);
        }
        LevelState::currScore = SatAdd(LevelState::currScore, kWaveScore);
        LevelState::addScore = true;

        const std::size_t index = static_cast<std::size_t>(rand2);
        const GameObject* at = Pose(rand1);
        if (index < bombs.size() && bombs[index] && at) {
            const TemplateRef tpl = bombs[index];
            const glm::vec3 point = at->transform().position();
            Spawn(*tpl, point, kNoRotation);
            if (rand3 == kDoubleDraw) Spawn(*tpl, point, kNoRotation);
        }
        co_await Wait{static_cast<double>(timeBtwBomb) + static_cast<double>(timeReducer)};
    }
}

}  // namespace gf
