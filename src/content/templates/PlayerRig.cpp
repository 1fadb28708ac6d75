// PlayerRig: weaponHOlder > parentAnim (recoil) > weapon > gunModels<i>; fpsCam turns with the holder.
#include "content/templates/PlayerRig.h"

#include "content/kit/Animations.h"
#include "content/models/GunModels.h"
#include "content/tuning/Guns.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Tuning.h"
#include "controls/GunTouchController.h"
#include "platform/AnimationController.h"
#include "platform/ParticleEffect.h"
#include "weapons/Weapon.h"

namespace gf {

// Builds the player's gun as a chain of objects, so that each kind of movement has a transform of
// its own: aiming turns the holder, recoil moves the joint below it, and the end animation moves
// the weapon below that. Each component is created before the field that refers to it is filled.
// The returned pointers do not own anything; the objects belong to the scene.
PlayerRig BuildPlayerRig(Scene& scene, const fx::EffectTemplates& effects) {
    PlayerRig out;
    GameObject& holder = scene.CreateObject("weaponHOlder");
    holder.transform().localPosition = layout::kHolderPosition;
    out.holder = &holder;

    // The aiming camera sits on the holder's pivot, not under the recoil joint, so the kick of a shot does
    // not throw the next one off.
    GameObject& fpsCam = scene.CreateObject("fpsCam", &holder.transform());
    out.fpsCam = &fpsCam;

    GameObject& recoil = scene.CreateObject("parentAnim", &holder.transform());
    auto& recoilAnim = recoil.AddComponent<AnimationController>();
    recoilAnim.def = anims::Recoil();

    GameObject& weaponObject = scene.CreateObject("weapon", &recoil.transform());
    weaponObject.transform().localPosition = layout::kGunOffset;
    // Offset and scale sit on the weapon object, so the gun models, the machine gun and the entry
    // effect below it all inherit them.
    weaponObject.transform().localScale = glm::vec3(layout::kGunScale);
    auto& endAnim = weaponObject.AddComponent<AnimationController>();
    endAnim.def = anims::WeaponEnd();
    auto& weapon = weaponObject.AddComponent<Weapon>();
    weapon.tempAmmo = tuning::kBaseAmmo;
    weapon.anim = endAnim.Self<AnimationController>();
    weapon.parentAnim = recoilAnim.Self<AnimationController>();
    weapon.fpsCam = fpsCam.Self();
    weapon.mGFireRate = guns::kMachineGunFireRate;
    // The weapon's lists run in parallel: index i means the same gun in each, so every pass must
    // add exactly one entry to all of them.
    for (std::size_t i = 0; i < guns::kGuns.size(); ++i) {
        const guns::GunDef& gun = guns::kGuns[i];
        const GunModel model = BuildGunModel(scene, weaponObject.transform(), gun, static_cast<int>(i));
        weapon.gunModels.push_back(model.model->Self());
        weapon.bulletPoses.push_back(model.muzzle->Self());
        weapon.muzzleFlashs.push_back(model.flash->Self<ParticleEffect>());
        // A gun without an impact effect gets a null entry, which keeps the later indices in step.
        weapon.impactEffects.push_back(i < effects.impacts.size() ? effects.impacts[i] : nullptr);
        weapon.damages.push_back(gun.damage);
        weapon.fireRates.push_back(gun.fireRate);
        weapon.gunSoundNames.emplace_back(gun.sound);
    }
    // The machine gun has fields of its own and stays out of the lists, so it takes no gun index.
    const MachineGunModel minigun = BuildMachineGun(scene, weaponObject.transform());
    weapon.machineGun = minigun.gun->Self();
    weapon.mGStand = minigun.stand->Self();
    GameObject& entry = scene.CreateObject("entryParticle", &weaponObject.transform());
    entry.AddComponent<ParticleEffect>().settings = fx::Sparkle(palette::kGold);
    // Set after the settings are assigned, since that assignment replaces the whole set, this flag
    // included.
    entry.GetComponent<ParticleEffect>()->settings.playOnStart = false;
    weapon.entryParticle = entry.GetComponent<ParticleEffect>()->Self<ParticleEffect>();
    // The check is needed because front() on an empty vector is undefined.
    weapon.roboImpact = effects.impacts.empty() ? nullptr : effects.impacts.front();
    out.weapon = &weapon;

    auto& gtc = scene.CreateObject("gtc").AddComponent<GunTouchController>();
    // Turning the holder carries the camera and the gun together, as both are its children.
    gtc.weaponHOlder = holder.Self();
    gtc.minYaw = layout::kMinYaw;
    gtc.maxYaw = layout::kMaxYaw;
    gtc.minPitch = layout::kMinPitch;
    gtc.maxPitch = layout::kMaxPitch;
    out.gtc = &gtc;
    return out;
}

}  // namespace gf
