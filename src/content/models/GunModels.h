// GunModels: the procedural gun models (boxes and cylinders) with their muzzle points and muzzle flashes.
#pragma once

#include <string>

#include "content/tuning/Guns.h"
#include "platform/GameObject.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"

namespace gf {

struct GunModel {
    /// The model root, pointing along its local +z; hidden until the weapon shows it.
    GameObject* model = nullptr;
    /// At the barrel's tip: the origin of the shot ray.
    GameObject* muzzle = nullptr;
    ParticleEffect* flash = nullptr;
};

/// Builds a gun under `parent`, named by its list index (gunModels<i>, bulletPoses<i>, muzzleFlashs<i>).
GunModel BuildGunModel(Scene& scene, Transform& parent, const guns::GunDef& gun, int index);

/// The machine-gun power-up's model and its stand (both hidden).
struct MachineGunModel {
    GameObject* gun = nullptr;
    GameObject* stand = nullptr;
};
MachineGunModel BuildMachineGun(Scene& scene, Transform& parent);

}  // namespace gf
