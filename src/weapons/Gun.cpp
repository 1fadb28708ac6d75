// Gun: shots from the magazine and reserve, the reload sequence, and what a shot does to what it hits.
#include "weapons/Gun.h"

#include <limits>

#include "core/AnimatorParams.h"
#include "core/Shootable.h"
#include "platform/AnimationController.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

namespace {
// The "Reloading" pose ends this long before the magazine is refilled.
constexpr double kReloadTail = 0.25;
constexpr double kImpactLife = 2.0;
}  // namespace

void Gun::OnCreate() {
    ResetShown();
}

void Gun::OnStart() {
    currentAmmo = maxAmmo;
}

void Gun::OnShown() {
    ResetShown();
}

void Gun::OnHidden() {
    // Hiding ends the sequence anyway; cancelling here keeps the id from naming a dead reload.
    Cancel(reloadId_);
    reloadId_ = 0;
}

void Gun::ResetShown() {
    isReloading = false;
    if (animator) {
        animator->SetBool(params::Reloading, false);
        animator->SetBool(params::Scope, false);
    }
}

void Gun::OnFrame() {
    if (!isReloading && currentAmmo <= 0 && totalAmmo > 0) reloadId_ = Begin(Reload());
}

Sequence Gun::Reload() {
    if (totalAmmo <= 0) co_return;
    isReloading = true;
    log().Info("Reloading...");
    if (animator) animator->SetBool(params::Reloading, true);
    co_await Wait{static_cast<double>(reloadTime) - kReloadTail};
    if (animator) animator->SetBool(params::Reloading, false);
    co_await Wait{kReloadTail};
    if (totalAmmo >= maxAmmo) {
        // A scene may set a negative magazine; saturate rather than overflow the reserve.
        totalAmmo = SatSub(totalAmmo, maxAmmo);
        currentAmmo = maxAmmo;
    } else {
        currentAmmo = totalAmmo;
        totalAmmo = 0;
    }
    isReloading = false;
}

void Gun::Scope() {
    if (animator) animator->SetBool(params::Scope, !animator->GetBool(params::Scope));
}

void Gun::Shoot() {
    if (shooted) return;
    // A rate of 0 or less would divide by zero: such a gun fires once and then never again.
    const double interval =
        fireRate > 0.0f ? 1.0 / static_cast<double>(fireRate) : std::numeric_limits<double>::infinity();
    nextTimeToFire = time().clock + interval;
    if ((currentAmmo == 0 && totalAmmo == 0) || isReloading) return;

    if (muzzleFlash) muzzleFlash->Play();
    // Saturating: a magazine that a scene left negative with no reserve keeps firing without overflowing.
    currentAmmo = SatSub(currentAmmo, 1);
    if (totalAmmo > 0) --totalAmmo;
    ShootRayCast();
    if (oneShoot) shooted = true;
}

void Gun::ShootRayCast() {
    if (!fpsCam) return;
    const Transform& cam = fpsCam->transform();
    RayHit hit;
    if (!engine().physics().CastRay(cam.position(), cam.forward(), range, hit)) return;

    GameObject* target = hit.object ? hit.object : (hit.collider ? &hit.collider->eventObject() : nullptr);
    if (target) {
        log().Info(target->name);
        if (Shootable* s = target->GetComponent<Shootable>()) s->health -= damage;
    }
    if (hit.body) hit.body->AddForce(-hit.normal * impactForce);
    if (impactEffect) {
        GameObject& effect = Spawn(*impactEffect, hit.point, LookRotation(hit.normal));
        Remove(effect, kImpactLife);
    }
}

}  // namespace gf
