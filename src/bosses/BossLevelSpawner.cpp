// BossLevelSpawner: one virus per interval from a random side, with no cap and no quota.
#include "bosses/BossLevelSpawner.h"

#include <algorithm>
#include <limits>

#include "bosses/BossCommon.h"
#include "core/LevelState.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace gf {

void BossLevelSpawner::OnStart() {
    Begin(SpawnBalls());
}

Sequence BossLevelSpawner::SpawnBalls() {
    for (;;) {
        if (!boss::Running(gameManager)) co_return;
        SpawnOne();
        co_await Wait{timeBtwVirus};
    }
}

void BossLevelSpawner::SpawnOne() {
    rand = random().Int(0, 2);
    rand2 =
        random().Int(0, static_cast<int>(std::min<std::size_t>(
                            rightViruses.size(), static_cast<std::size_t>(std::numeric_limits<int>::max()))));
    const std::vector<TemplateRef>& list = rand == 1 ? leftViruses : rightViruses;
    const Ref<GameObject>& at = rand == 1 ? rightPos : leftPos;
    const std::size_t index = static_cast<std::size_t>(rand2);
    // An empty right list leaves nothing to draw from, on either side.
    if (rightViruses.empty() || index >= list.size() || !list[index] || !at) {
        // Once: the stream would repeat it every interval for the whole fight.
        if (!warned_)
            log().Warning("BossLevelSpawner: no virus template or spawn point for side " + FormatInt(rand) +
                          ", index " + FormatInt(rand2));
        warned_ = true;
        return;
    }
    Spawn(*list[index], at->transform().position(), kNoRotation);
}

}  // namespace gf
