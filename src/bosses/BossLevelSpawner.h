// BossLevelSpawner: the endless stream of viruses that keeps coming while a boss fight lasts.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class LevelState;

class BossLevelSpawner : public Component {
public:
    /// Its active flag ends the stream.
    Ref<LevelState> gameManager;
    /// Seconds of game time between two viruses.
    float timeBtwVirus = 2.0f;
    /// Spawned at rightPos (they travel left). Holds at least as many entries as rightViruses: one index
    /// drawn over rightViruses serves both lists.
    std::vector<TemplateRef> leftViruses;
    /// Spawned at leftPos (they travel right).
    std::vector<TemplateRef> rightViruses;
    /// The two spawn points.
    Ref<GameObject> leftPos;
    Ref<GameObject> rightPos;
    /// Side of the latest virus: 1 at rightPos, 0 at leftPos.
    int rand = 0;
    /// Template index of the latest virus.
    int rand2 = 0;

    /// Starts the stream; the first virus comes at once.
    void OnStart() override;

private:
    Sequence SpawnBalls();
    void SpawnOne();

    bool warned_ = false;
};

}  // namespace gf
