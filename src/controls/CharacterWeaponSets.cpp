// CharacterWeaponSets: show one set, hide the rest.
#include "controls/CharacterWeaponSets.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace gf {

void CharacterWeaponSets::Equip(const std::string& name) {
    const auto known =
        std::any_of(sets.begin(), sets.end(), [&](const WeaponSet& s) { return s.name == name; });
    // Tested before the loop, which would hide every model if no name matched.
    if (!known) {
        log().Warning("No weapon set named " + name);
        return;
    }
    // Entries sharing the name are all shown; a set without a model can still become the equipped
    // one.
    for (const WeaponSet& s : sets)
        if (s.model) s.model->SetActive(s.name == name);
    equipped_ = name;
}

}  // namespace gf
