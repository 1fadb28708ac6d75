/*
 * Calls ResetShared on seven classes whose static values would otherwise outlive a test;
 * EngineTest runs it before it builds each engine.
 */
#include "support/SharedValues.h"

#include "bosses/BossBombSpawner.h"
#include "core/LevelState.h"
#include "hazards/BombSpawner.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "weapons/PowerUpSpawner.h"
#include "weapons/Weapon.h"

namespace gf {

void ResetSharedValues() {
    LevelState::ResetShared();
    AudioManager::ResetShared();
    AdManager::ResetShared();
    Weapon::ResetShared();
    PowerUpSpawner::ResetShared();
    BossBombSpawner::ResetShared();
    BombSpawner::ResetShared();
}

}  // namespace gf
