// PlayerRig: the player's gun — the holder the touch aiming turns, the recoil joint, the weapon with one
// model per gun, the aiming camera and the touch aiming itself.
#pragma once

#include "content/templates/Effects.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

class GunTouchController;
class Weapon;

struct PlayerRig {
    GameObject* holder = nullptr;  // "weaponHOlder"
    Weapon* weapon = nullptr;
    GunTouchController* gtc = nullptr;
    GameObject* fpsCam = nullptr;
};

/// Builds the rig; the caller wires the weapon's game manager, touch field and crosshair, and the touch
/// aiming's game manager and touch field.
PlayerRig BuildPlayerRig(Scene& scene, const fx::EffectTemplates& effects);

}  // namespace gf
