// LevelSpawner: draws a normal level's quota of viruses and releases them one at a time under a live cap.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class GameManager;
class ParticleEffect;

class LevelSpawner : public Component {
public:
    Ref<GameManager> gameManager;
    /// Played when the last virus of the quota has been released and counted.
    Ref<ParticleEffect> endGame;
    /// Seconds of game time between one release and the next test.
    float timeBtwVirus = 1.0f;
    /// No virus is released while noOfBalls is this value or more.
    int maxNoOfBallScene = 3;
    /// Bounds of the quota draw: lower included, upper excluded.
    int minMNB = 0;
    int maxMNB = 0;
    /// Before the draw the level's base count; after it the level's quota (the progress bar's maximum).
    int maxNoOfBalls = 5;
    /// Virus templates; both lists hold the same number of entries.
    std::vector<TemplateRef> leftViruses;
    std::vector<TemplateRef> rightViruses;
    /// The left and right spawn points.
    Ref<GameObject> leftPos;
    Ref<GameObject> rightPos;
    /// The release sequence stopped at the cap and may be started again.
    bool canSpawn = false;
    /// Releases counted so far (counted once the wait after each has passed).
    int spawnedViruses = 0;
    /// The stored "LevelNo" read at creation.
    int levelNo = 0;
    /// Side and template index of the latest release.
    int rand = 0;
    int rand2 = 0;

    void OnCreate() override;
    void OnStart() override;
    /// Once a second: restarts a release held at the cap once a virus has ended.
    void CheckSpawning();

private:
    Sequence ReleaseViruses();
    void ReleaseOne();
};

}  // namespace gf
