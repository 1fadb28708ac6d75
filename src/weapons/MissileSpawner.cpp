// MissileSpawner: the salvo.
#include "weapons/MissileSpawner.h"

#include "content/sound/SoundNames.h"
#include "platform/GameObject.h"
#include "services/AudioManager.h"
#include "weapons/PowerUpSpawner.h"

namespace gf {

Sequence MissileSpawner::SpawnMissiles() {
    // This runs on the game manager's object: the spawner may be gone after a wait.
    const Ref<MissileSpawner> self = Self<MissileSpawner>();
    for (int k = 0; k < noOfMissiles; ++k) {
        sound::Play(sounds::MissileStart, transform().position());
        if (missile) Spawn(*missile, transform().position(), missile->rotation);
        co_await Wait{timebtwMissiles};
        if (!self) break;
    }
    PowerUpSpawner::FreeSlot();
}

}  // namespace gf
