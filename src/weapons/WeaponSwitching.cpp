// WeaponSwitching: child selection and the held-shoot loop.
#include "weapons/WeaponSwitching.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "weapons/Gun.h"

namespace gf {

namespace {
// The clock is a running sum of frame lengths: a shot due exactly on a frame must not slip to the next one
// because the sum came out a hair short (15 shots a second at 60 frames is every 4th frame).
constexpr double kClockSlack = 1e-6;
}  // namespace

void WeaponSwitching::OnStart() {
    SelectWeapon();
}

void WeaponSwitching::OnFrame() {
    if (startShooting && gun && time().clock + kClockSlack >= gun->nextTimeToFire) gun->Shoot();
}

void WeaponSwitching::SelectWeapon() {
    // Copied first: showing a gun for the first time runs its creation calls, which could add children.
    const std::vector<Transform*> children = transform().children();
    std::int32_t i = 0;
    for (Transform* child : children) {
        GameObject& object = child->gameObject();
        if (i == seletedWeapon) {
            object.SetActive(true);
            gun = object.GetRef<Gun>();
        } else {
            object.SetActive(false);
        }
        ++i;
    }
}

void WeaponSwitching::Shoot() {
    if (gun) gun->shooted = false;
    startShooting = true;
}

void WeaponSwitching::UnShoot() {
    startShooting = false;
}

void WeaponSwitching::Scope() {
    if (gun) gun->Scope();
}

void WeaponSwitching::Weapon(int weaponNo) {
    seletedWeapon = weaponNo;
    SelectWeapon();
}

}  // namespace gf
