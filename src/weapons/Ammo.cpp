// Ammo: the counter label of the selected gun.
#include "weapons/Ammo.h"

#include "platform/Format.h"
#include "platform/Ui.h"
#include "weapons/Gun.h"
#include "weapons/WeaponSwitching.h"

namespace gf {

void Ammo::OnFrame() {
    if (!ws || !ammoStats) return;
    const std::int32_t i = ws->seletedWeapon;
    // A selection beyond the list (every gun hidden) leaves the last text standing.
    if (i < 0 || static_cast<std::size_t>(i) >= guns.size()) return;
    const Gun* g = guns[static_cast<std::size_t>(i)].get();
    if (!g) return;
    ammoStats->text = FormatInt(g->currentAmmo) + " / " + FormatInt(g->totalAmmo);
}

}  // namespace gf
