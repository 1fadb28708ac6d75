// Gun: a hand gun with a magazine, a reserve and a timed reload, firing ray casts from its camera.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class AnimationController;
class Camera;
class ParticleEffect;

class Gun : public Component {
public:
    /// Each press of the shoot button fires a single shot.
    bool oneShoot = false;
    /// Blocks firing; cleared by each press of the shoot button.
    bool shooted = true;
    /// Health taken from a Shootable per hit.
    float damage = 10.0f;
    /// Length of the shot ray, world units.
    float range = 100.0f;
    /// Shots per second.
    float fireRate = 15.0f;
    /// Force pushed into a hit body, newtons for one physics step.
    float impactForce = 30.0f;
    /// Magazine size and reserve, shots.
    std::int32_t maxAmmo = 10;
    std::int32_t totalAmmo = 180;
    /// Shots left in the magazine; filled to maxAmmo when the gun first starts.
    std::int32_t currentAmmo = 0;
    /// Length of a reload, seconds of game time.
    float reloadTime = 1.0f;
    bool isReloading = false;
    /// The shot ray starts at its position and follows its forward axis.
    Ref<Camera> fpsCam;
    /// Played at every shot.
    Ref<ParticleEffect> muzzleFlash;
    /// Spawned at the hit point, removed 2 s later.
    TemplateRef impactEffect;
    /// Earliest game clock of the next shot, seconds. A double like the clock it is compared with.
    double nextTimeToFire = 0.0;
    /// Carries the bools "Reloading" and "Scope".
    Ref<AnimationController> animator;

    /// Flips the animation bool "Scope".
    void Scope();
    /// One shot attempt (the switching parent calls it each frame while the shoot button is held).
    void Shoot();

    void OnCreate() override;
    void OnStart() override;
    void OnShown() override;
    void OnHidden() override;
    void OnFrame() override;

private:
    Sequence Reload();
    /// The state every showing starts from.
    void ResetShown();
    void ShootRayCast();

    SequenceId reloadId_ = 0;
};

}  // namespace gf
