// WeaponSwitching: shows the selected child gun of its object and drives it from the on-screen buttons.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Gun;

class WeaponSwitching : public Component {
public:
    /// Index of the selected child.
    std::int32_t seletedWeapon = 0;
    /// The selected child's gun.
    Ref<Gun> gun;
    /// The shoot button is held.
    bool startShooting = false;

    /// Shoot button press: arms the selected gun and starts shooting.
    void Shoot();
    /// Shoot button release.
    void UnShoot();
    /// Scope button: flips the selected gun's scope.
    void Scope();
    /// Weapon button: selects child weaponNo (an index beyond the children hides them all).
    void Weapon(int weaponNo);

    void OnStart() override;
    void OnFrame() override;

private:
    void SelectWeapon();
};

}  // namespace gf
