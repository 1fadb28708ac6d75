// BossLevels: the content of the game scene's boss-level object — the turn manager, the three boss fights
// with their virus streams, and their panels in the heads-up display.
#pragma once

#include <array>

#include "content/templates/Effects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

class BossBomb;
class BossBombSpawner;
class BossLevelManager;
class BossLevelSpawner;
class GameManager;
class RoboBoss;
class SpawnerBoss;

/// What BuildBossLevels made (owned by the scene).
struct BossLevels {
    BossLevelManager* manager = nullptr;
    /// The variants in turn order: the spawner boss, the boss bomb, the robot.
    std::array<GameObject*, 3> variants{};
    /// Each variant's virus stream.
    std::array<BossLevelSpawner*, 3> streams{};
    SpawnerBoss* spawnerBoss = nullptr;
    BossBomb* bossBomb = nullptr;
    BossBombSpawner* bossBombSpawner = nullptr;
    RoboBoss* roboBoss = nullptr;
    /// The panels: the spawner boss's (shown with its variant), bl2 (the boss bomb's), bl3 (the robot's).
    GameObject* spawnerPanel = nullptr;
    GameObject* bl2 = nullptr;
    GameObject* bl3 = nullptr;
    /// Shown when a boss level starts: warning beacons over the field.
    GameObject* arena = nullptr;
};

/// Fills the boss-level object `blM` (hidden; the game manager shows it on boss levels) inside the game
/// scene's build: a BossLevelManager on blM with three variants in this turn order — (0) the spawner boss on
/// its path with its health bar, releasing waves of viruses and a time bomb; (1) the boss bomb with the boss
/// bomb spawner, bl2 shown; (2) the robot boss with its height bar, bl3 shown — each with a stream of
/// viruses. The panels go beside bossLevelUI in the display, so they hide with it at the end of the level;
/// the level's progress bar (gameManager.levelSlider) is hidden on boss levels. Call it after the display
/// is built.
BossLevels BuildBossLevels(Scene& scene, GameObject& blM, GameObject& bossLevelUI, GameManager& gameManager,
                           const fx::EffectTemplates& effects);

}  // namespace gf
