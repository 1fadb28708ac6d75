// SensibleShopper: how a sensible player spends coins on the death screen — the pilot's shopping.
#pragma once

namespace gf {

class UIManager;

enum class Purchase { None, Damage, FireRate };

/// The upgrade a sensible player buys next on the death screen: a damage level while its price is within
/// the coins, else a fire-rate level (up to 10) likewise. None when the death screen is not up, when the
/// shop or reward panel covers it, or when nothing is affordable.
Purchase NextSensiblePurchase(const UIManager& shop);

/// Presses the upgrade handlers in the order NextSensiblePurchase gives until it gives None. Returns false
/// (and buys nothing) when the death screen is not up.
bool ShopAsSensiblePlayer(UIManager& shop);

}  // namespace gf
