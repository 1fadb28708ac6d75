// The game manager's power-up effects: infinite ammunition, the blaster, the machine gun, the missile salvo
// and the coin burst. Each gives the power-up slot back when it is over.
#include "content/sound/SoundNames.h"
#include "core/SettingKeys.h"
#include "level/GameManager.h"
#include "platform/Format.h"
#include "platform/ParticleEffect.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"
#include "weapons/MissileSpawner.h"
#include "weapons/PowerUpSpawner.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

constexpr double kBlasterSlotSeconds = 1.0;
// The coin burst pays a draw over [500, 1100).
constexpr int kLeastCoins = 500;
constexpr int kCoinsEnd = 1100;

// Free coroutines rather than members, so the effects need nothing of the game manager's header beyond its
// public fields. They run on the game manager's object and end with it.
Sequence InfiniteAmmo(Ref<GameManager> gm) {
    sound::Play(sounds::Infinite);
    gm->infiniteAmmo = true;
    if (gm->ammoText) gm->ammoText->text = "999999";
    if (gm->infiniteParticleSystem) gm->infiniteParticleSystem->Play();
    co_await Wait{gm->powerUpTime};
    if (!gm) co_return;
    // The label keeps "999999" / "99999" until the next repeating call or shot shows the real count.
    if (gm->infiniteParticleSystem) gm->infiniteParticleSystem->Stop();
    gm->infiniteAmmo = false;
    PowerUpSpawner::FreeSlot();
}

Sequence FreeSlotAfter(double seconds) {
    co_await Wait{seconds};
    PowerUpSpawner::FreeSlot();
}

}  // namespace

void GameManager::PowerInfiniteAmmo() {
    sound::Play(sounds::PUDestroy);
    Begin(InfiniteAmmo(Self<GameManager>()));
}

void GameManager::BlasterPowerUp() {
    sound::Play(sounds::PUDestroy);
    sound::Play(sounds::Blaster);
    if (blaster) Spawn(*blaster, powerUpPos, kNoRotation);
    Begin(FreeSlotAfter(kBlasterSlotSeconds));
}

void GameManager::MachineGunPowerUp() {
    sound::Play(sounds::PUDestroy);
    if (!weapon) {
        // No gun to turn into a machine gun: give the slot back rather than keep it for the level.
        log().Warning("Machine gun power-up without a weapon");
        PowerUpSpawner::FreeSlot();
        return;
    }
    // The weapon gives the slot back at the end of machine-gun mode.
    Begin(weapon->MachineGunActivated());
}

void GameManager::MissilePowerUp() {
    sound::Play(sounds::PUDestroy);
    if (missileSpawner) {
        // The spawner gives the slot back after its salvo.
        Begin(missileSpawner->SpawnMissiles());
    } else {
        log().Warning("Missile power-up without a missile spawner");
        PowerUpSpawner::FreeSlot();
    }
    if (missileParticle) missileParticle->Play();
}

void GameManager::BlastCoin() {
    // Free before the sounds, so the next pickup can be scheduled at once.
    PowerUpSpawner::FreeSlot();
    sound::Play(sounds::PUDestroy);
    sound::Play(sounds::PUCoin);
    const int coins = random().Int(kLeastCoins, kCoinsEnd);
    settings().SetInt(keys::TotallCoins, SatAdd(settings().GetInt(keys::TotallCoins, 0), coins));
    if (coinBlaster) coinBlaster->Play();
}

}  // namespace gf
