// Weapon: the player's main gun: ammunition, damage and fire rate, ray-cast shots and machine-gun mode.
#pragma once

#include <string>
#include <vector>

#include "core/LevelState.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class AnimationController;
class LevelState;
class GameObject;
class ParticleEffect;
struct RayHit;
class TouchField;

class Weapon : public Component {
public:
    /// Impact effect where a shot hits the spawner boss.
    TemplateRef roboImpact;
    Ref<LevelState> gameManager;
    /// The aiming camera; its forward axis is the direction of every shot.
    Ref<GameObject> fpsCam;
    /// Its pressed flag drives firing.
    Ref<TouchField> touchField;
    /// Projectile template used by Shoot.
    TemplateRef bullet;
    /// The on-screen crosshair marker (a UI object with a ScreenRect).
    Ref<GameObject> crossHair;
    /// Base ammunition of a level, shots.
    int tempAmmo = 100;
    /// Shots left in the running level (kept in LevelState, where the viruses and bosses that pay
    /// ammunition can reach it).
    static inline int& ammo = LevelState::ammo;
    /// Played when the machine gun comes in.
    Ref<ParticleEffect> entryParticle;
    // Per gun, indexed by gunNo.
    std::vector<std::string> gunSoundNames;
    std::vector<Ref<GameObject>> gunModels;
    /// Muzzle points: the origin of the shot ray.
    std::vector<Ref<GameObject>> bulletPoses;
    std::vector<Ref<ParticleEffect>> muzzleFlashs;
    std::vector<TemplateRef> impactEffects;
    /// The weapon's own controller (end-of-level animation).
    Ref<AnimationController> anim;
    /// The parent object's controller (per-shot "Shake").
    Ref<AnimationController> parentAnim;
    /// The machine-gun model and its stand, shown only in machine-gun mode.
    Ref<GameObject> machineGun;
    Ref<GameObject> mGStand;
    /// Fire rate in machine-gun mode, shots per second.
    int mGFireRate = 10;
    /// Length of machine-gun mode after its 0.3 s entry, seconds.
    float mGTime = 5.0f;
    bool mgActive = false;
    /// Base fire rate (shots per second) and base damage per hit, per gun. `damages` is the gun list: a gun
    /// number outside it falls back to gun 0.
    std::vector<int> fireRates;
    std::vector<int> damages;
    /// Longest shot, world units.
    float range = 100.0f;
    /// A Fire sequence should be running.
    bool firing = false;
    /// The selected gun.
    int gunNo = 0;
    /// Current fire rate, shots per second.
    float firerate = 0.0f;
    /// Current damage per hit.
    int damage = 0;
    /// Current hit sound name.
    std::string soundName;
    /// For the report: every shot, and the shots that hit a target (not the ground).
    int shots = 0;
    int hits = 0;

    /// Stops firing and plays one of five end animations (level complete).
    void Complete();
    /// Stops the machine-gun sound and firing (game over); machine-gun mode runs on to its end.
    void GameOver();
    /// Machine-gun mode: 0.3 s entry, then mGTime seconds without ammunition at mGFireRate. Run it on the
    /// game manager's object: gameManager->Begin(weapon->MachineGunActivated()).
    Sequence MachineGunActivated();
    /// Shows another gun and stores its base damage under "Damage"; rate, damage and sound stay.
    void WeaponChanger(int newGunNO);

    static void ResetShared() { ammo = 0; }

    void OnCreate() override;
    void OnFrame() override;
    void OnHidden() override;

private:
    Sequence Fire();
    void ShootRayCast();
    void FireWU();
    void Shoot();
    void FireOnce();
    void StopFiring();
    bool HasGun(int gun) const;
    /// Casts the shot ray; false when nothing lies within range.
    bool CastShot(RayHit& hit);
    void MoveCrossHair(const glm::vec3& world);

    SequenceId fireId_ = 0;
};

}  // namespace gf
