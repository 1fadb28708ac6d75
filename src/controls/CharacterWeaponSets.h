// CharacterWeaponSets: the character's named weapon sets (models it holds); equipping one shows it alone.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class GameObject;

class CharacterWeaponSets : public Component {
public:
    struct WeaponSet {
        std::string name;
        /// Shown while the set is equipped.
        Ref<GameObject> model;
    };
    std::vector<WeaponSet> sets;

    /// Shows the set with this name and hides the others. An unknown name logs a warning and changes nothing.
    void Equip(const std::string& name);
    /// The name of the equipped set ("" before any).
    const std::string& equipped() const { return equipped_; }

private:
    std::string equipped_;
};

}  // namespace gf
