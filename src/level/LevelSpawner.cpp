// LevelSpawner: quota draw, release sequence and the restart of a release held at the cap.
#include "level/LevelSpawner.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/SettingKeys.h"
#include "level/GameManager.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/ParticleEffect.h"
#include "platform/Settings.h"

namespace gf {

namespace {

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void LevelSpawner::OnCreate() {
    LevelState::noOfBalls = 0;
    const std::int64_t a = settings().GetInt(keys::LevelNo);
    levelNo = static_cast<int>(a);
    const std::int64_t m = maxNoOfBalls;
    if (a <= 0) return;
    // In 64 bits: the stored level number and the base count may be anywhere in the int range.
    if (a <= 9) {
        minMNB = Clamp32(m);
        maxMNB = Clamp32(m + (a + 1) / 2);
    } else if (a <= 19) {
        minMNB = Clamp32(m + (a - 5) / 2);
        maxMNB = Clamp32(m + (a + 1) / 2);
    } else {
        // From level index 20 on the quota no longer builds on the base count.
        minMNB = Clamp32((a - 5) / 2);
        maxMNB = Clamp32((a + 1) / 2);
    }
    maxNoOfBalls = random().Int(minMNB, maxMNB);
}

void LevelSpawner::OnStart() {
    Begin(ReleaseViruses());
    Repeat(0.5, 1.0, &LevelSpawner::CheckSpawning);
}

void LevelSpawner::CheckSpawning() {
    if (LevelState::noOfBalls < maxNoOfBallScene && canSpawn) {
        canSpawn = false;
        Begin(ReleaseViruses());
    }
}

void LevelSpawner::ReleaseOne() {
    rand = random().Int(0, 2);
    rand2 = random().Int(0, static_cast<std::int32_t>(std::min<std::size_t>(
                                rightViruses.size(), std::numeric_limits<std::int32_t>::max())));
    // Side 1 takes a left-list template to the right spawn point, side 0 the other way round; the template
    // decides which way the virus travels.
    const std::vector<TemplateRef>& list = rand == 1 ? leftViruses : rightViruses;
    const Ref<GameObject>& at = rand == 1 ? rightPos : leftPos;
    const std::size_t index = static_cast<std::size_t>(rand2);
    if (index >= list.size() || !list[index] || !at) {
        log().Warning("LevelSpawner: no virus template or spawn point for side " + FormatInt(rand) +
                      ", index " + FormatInt(rand2));
        return;
    }
    Spawn(*list[index], at->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Sequence LevelSpawner::ReleaseViruses() {
    // Owned by this spawner, so it ends with it; the game manager may still be gone.
    for (;;) {
        if (spawnedViruses >= maxNoOfBalls) co_return;
        if (LevelState::noOfBalls >= maxNoOfBallScene) {
            canSpawn = true;
            co_return;
        }
        ReleaseOne();
        co_await Wait{timeBtwVirus};
        spawnedViruses = SatAdd(spawnedViruses, 1);
        if (spawnedViruses == maxNoOfBalls) {
            if (endGame) endGame->Play();
            if (gameManager) Begin(gameManager->CheckLC());
        }
    }
}

}  // namespace gf
