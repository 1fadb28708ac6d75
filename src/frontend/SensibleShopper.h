// SensibleShopper: how a sensible player spends coins on the death screen — the pilot's shopping.
#pragma once

namespace gf {

class UIManager;

/// While the death screen is up: buys damage levels for the selected gun while the coins reach the price,
/// then fire-rate levels likewise, pressing the same handlers as the upgrade buttons. Returns false (and buys
/// nothing) when the death screen is not shown.
bool ShopAsSensiblePlayer(UIManager& shop);

}  // namespace gf
