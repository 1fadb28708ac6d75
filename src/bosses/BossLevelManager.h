// BossLevelManager: picks which of the prepared boss-level variants a boss level shows, in turn.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class BossLevelManager : public Component {
public:
    /// Extra object shown only with variant 1.
    Ref<GameObject> bl2;
    /// Extra object shown only with variant 2.
    Ref<GameObject> bl3;
    /// The variants, in turn order; each starts hidden and is shown when its turn comes.
    std::vector<Ref<GameObject>> bossLevels;
    /// Hidden when the boss level starts.
    Ref<GameObject> trunOffObject;
    /// Shown when the boss level starts.
    Ref<GameObject> trunONObject;
    /// Number of variants (set at start).
    int maxBossL = 0;
    /// Index of the variant shown (set at start).
    int bossLvNO = 0;

    /// Shows the variant stored under "BossLevelNo"; a stored number outside the list (past the last
    /// variant, or negative) is stored back as 0 and the first variant shows.
    void OnStart() override;
};

}  // namespace gf
