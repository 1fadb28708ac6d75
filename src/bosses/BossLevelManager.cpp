// BossLevelManager: the variant by stored turn, with the wrap back to the first.
#include "bosses/BossLevelManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/SettingKeys.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/RefOps.h"
#include "platform/Settings.h"

namespace gf {

void BossLevelManager::OnStart() {
    maxBossL = static_cast<int>(
        std::min<std::size_t>(bossLevels.size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
    SetShown(trunOffObject, false);
    SetShown(trunONObject, true);

    Settings& store = settings();
    bossLvNO = store.GetInt(keys::BossLevelNo);
    // A negative turn (a hand-edited store) wraps like one past the end, rather than indexing before the
    // list.
    if (bossLvNO < 0 || bossLvNO > maxBossL - 1) {
        store.SetInt(keys::BossLevelNo, 0);
        bossLvNO = store.GetInt(keys::BossLevelNo);
    }
    if (bossLvNO < 0 || bossLvNO >= maxBossL) {
        log().Warning("BossLevelManager: no boss level " + FormatInt(bossLvNO) + " among " +
                      FormatInt(maxBossL));
        return;
    }
    SetShown(bossLevels[static_cast<std::size_t>(bossLvNO)], true);
    if (bossLvNO == 1) SetShown(bl2, true);
    if (bossLvNO == 2) SetShown(bl3, true);
}

}  // namespace gf
