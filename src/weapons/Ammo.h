// Ammo: shows the selected hand gun's magazine and reserve, e.g. "7 / 177".
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Gun;
class Label;
class WeaponSwitching;

class Ammo : public Component {
public:
    Ref<Label> ammoStats;
    Ref<WeaponSwitching> ws;
    /// In the order of the switching object's children.
    std::vector<Ref<Gun>> guns;

    void OnFrame() override;
};

}  // namespace gf
