// Weapon: set-up from the stored gun and upgrades, firing while the touch field is pressed, and shot
// resolution.
#include "weapons/Weapon.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "content/sound/SoundNames.h"
#include "controls/TouchField.h"
#include "core/AnimatorParams.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "core/ShotTarget.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Lookup.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/RefOps.h"
#include "platform/Transform.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"
#include "weapons/Bullet.h"
#include "weapons/PowerUp.h"
#include "weapons/PowerUpSpawner.h"

namespace gf {

namespace {

constexpr double kMachineGunEntry = 0.3;
constexpr int kEndAnimations = 5;

// The target a shot meets on the object it hits: the lowest ShotOrder among the object's own components (not
// its children's), the first of them on a tie.
ShotTarget* TargetOn(const GameObject& object) {
    ShotTarget* best = nullptr;
    for (const auto& c : object.components()) {
        auto* t = dynamic_cast<ShotTarget*>(c.get());
        if (t && (!best || t->ShotRule().order < best->ShotRule().order)) best = t;
    }
    return best;
}

}  // namespace

bool Weapon::HasGun(int gun) const {
    return At(damages, gun) != nullptr;
}

void Weapon::OnCreate() {
    gunNo = settings().GetInt(keys::GunNo, 0);
    if (!HasGun(gunNo)) {
        log().Warning("Stored gun " + FormatInt(gunNo) + " is not in the gun list; using gun 0");
        gunNo = 0;
    }
    const std::string* sound = At(gunSoundNames, gunNo);
    soundName = sound ? *sound : std::string();

    // 64 bits hold (L + 11) x (L + 1) for every stored L; only the total is saturated.
    const std::int64_t level = settings().GetInt(keys::LevelNo, 0);
    const std::int64_t total = static_cast<std::int64_t>(tempAmmo) + (level + 11) * (level + 1);
    ammo = static_cast<int>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));

    if (GameObject* model = RefAt(gunModels, gunNo)) model->SetActive(true);
    const int* baseDamage = At(damages, gunNo);
    damage = SatAdd(baseDamage ? *baseDamage : 0, settings().GetInt(keys::GunDamage(gunNo), 0));
    settings().SetInt(keys::Damage, damage);
    const int* baseRate = At(fireRates, gunNo);
    firerate = static_cast<float>(SatAdd(baseRate ? *baseRate : 0, settings().GetInt(keys::GunFR(gunNo), 0)));
}

void Weapon::OnFrame() {
    if (!gameManager || !gameManager->active) return;
    RayHit hit;
    if (CastShot(hit)) MoveCrossHair(hit.point);
    const bool pressed = touchField && touchField->Pressed;
    if (pressed && !firing) {
        firing = true;
        fireId_ = Begin(Fire());
    } else if (!pressed && firing) {
        StopFiring();
    }
}

void Weapon::OnHidden() {
    // Hiding ends the Fire sequence; without this the next show would think one still runs.
    firing = false;
    fireId_ = 0;
}

Sequence Weapon::Fire() {
    while (firing) {
        FireOnce();
        // Only a damaged store can make the rate 0 or less; fire once a second rather than never stop.
        co_await Wait{firerate > 0.0f ? 1.0 / static_cast<double>(firerate) : 1.0};
    }
}

void Weapon::FireOnce() {
    if (parentAnim) parentAnim->SetTrigger(params::Shake);
    if (const Ref<ParticleEffect>* flash = At(muzzleFlashs, gunNo); flash && *flash) (*flash)->Play();
    ShootRayCast();
}

void Weapon::FireWU() {
    FireOnce();
}

void Weapon::StopFiring() {
    firing = false;
    Cancel(fireId_);
    fireId_ = 0;
}

bool Weapon::CastShot(RayHit& hit) {
    const GameObject* muzzle = RefAt(bulletPoses, gunNo);
    if (!muzzle || !fpsCam) return false;
    return engine().physics().CastRay(muzzle->transform().position(), fpsCam->transform().forward(), range,
                                      hit);
}

void Weapon::MoveCrossHair(const glm::vec3& world) {
    const Camera* camera = Camera::Main(scene());
    ScreenRect* marker = crossHair ? crossHair->GetComponent<ScreenRect>() : nullptr;
    if (!camera || !marker) return;
    marker->SetScreenPosition(glm::vec2(camera->WorldToScreen(world)));
}

void Weapon::ShootRayCast() {
    shots = SatAdd(shots, 1);
    if (!mgActive && gameManager) {
        if (!gameManager->infiniteAmmo) {
            ammo = SatSub(ammo, 1);
            gameManager->AmmoSetter(ammo);
        }
        // The shot that empties the gun still goes out (and may still hit) after ending the game.
        if (ammo == 0) gameManager->GameOver();
    }

    RayHit hit;
    if (!CastShot(hit)) return;
    MoveCrossHair(hit.point);
    sound::Play(soundName, hit.point);

    // The object owning the hit shape's body (or the shape's own): the components are looked up there.
    GameObject* target = hit.object;
    if (!target) return;
    ShotTarget* struck = TargetOn(*target);
    if (!struck) return;
    const ShotTarget::Rule rule = struck->ShotRule();

    const TemplateRef* effect = rule.roboImpact ? &roboImpact : At(impactEffects, gunNo);
    const glm::vec3 point = hit.point;
    const glm::quat facing = LookRotation(hit.normal, {0.0f, 1.0f, 0.0f});
    const auto spawnEffect = [&] {
        if (effect && *effect) Spawn(**effect, point, facing);
    };
    if (rule.effectFirst) spawnEffect();
    if (rule.struck) {
        hits = SatAdd(hits, 1);
        struck->Struck(gameManager.get());
    }
    if (!rule.effectFirst) spawnEffect();
}

Sequence Weapon::MachineGunActivated() {
    // This runs on the game manager's object: the weapon may be gone after a wait.
    const Ref<Weapon> self = Self<Weapon>();
    if (GameObject* model = RefAt(gunModels, gunNo)) model->SetActive(false);
    if (entryParticle) entryParticle->Play();
    soundName = sounds::MGun;
    co_await Wait{kMachineGunEntry};
    if (!self) co_return;

    SetShown(machineGun, true);
    SetShown(mGStand, true);
    mgActive = true;
    const float ownRate = firerate;
    firerate = static_cast<float>(mGFireRate);
    co_await Wait{mGTime};
    if (!self) co_return;

    mgActive = false;
    firerate = ownRate;
    SetShown(machineGun, false);
    SetShown(mGStand, false);
    const std::string* sound = At(gunSoundNames, gunNo);
    soundName = sound ? *sound : std::string();
    if (GameObject* model = RefAt(gunModels, gunNo)) model->SetActive(true);
    PowerUpSpawner::powerUpno = SatSub(PowerUpSpawner::powerUpno, 1);
}

void Weapon::Complete() {
    const int r = random().Int(1, kEndAnimations + 1);
    StopFiring();
    if (anim) {
        anim->SetInteger(params::RandEnd, r);
        anim->SetTrigger(params::Complete);
    }
}

void Weapon::GameOver() {
    sound::Stop(sounds::MGun);
    StopFiring();
}

void Weapon::WeaponChanger(int newGunNO) {
    if (!HasGun(newGunNO)) {
        log().Warning("Gun " + FormatInt(newGunNO) + " is not in the gun list");
        return;
    }
    if (GameObject* model = RefAt(gunModels, gunNo)) model->SetActive(false);
    gunNo = newGunNO;
    if (GameObject* model = RefAt(gunModels, gunNo)) model->SetActive(true);
    settings().SetInt(keys::Damage, *At(damages, gunNo));
}

void Weapon::Shoot() {
    const GameObject* muzzle = RefAt(bulletPoses, gunNo);
    if (!bullet || !muzzle) return;
    GameObject& copy = Spawn(*bullet, muzzle->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (Bullet* projectile = copy.GetComponent<Bullet>()) {
        projectile->diffVel = transform().forward();
        projectile->start = true;
    }
}

}  // namespace gf
