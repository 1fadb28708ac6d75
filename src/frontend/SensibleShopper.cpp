// SensibleShopper: damage first while affordable, then fire rate.
#include "frontend/SensibleShopper.h"

#include "core/SettingKeys.h"
#include "frontend/UIManager.h"
#include "platform/Settings.h"

namespace gf {

namespace {

// Far more levels than any balance buys: a stop for a shop whose handlers refuse to take the coins.
constexpr int kMaxPurchases = 500;
constexpr int kMaxFRLevel = 10;

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

bool Affordable(const UIManager& shop, int price) {
    // A stored price of 0 or less is no bargain but a broken store: buying on would never end.
    return price > 0 && shop.defaultCoins >= price;
}

}  // namespace

Purchase NextSensiblePurchase(const UIManager& shop) {
    if (!Shown(shop.deadUI) || Shown(shop.weaponsPanel) || Shown(shop.rewardPanel)) return Purchase::None;
    if (Affordable(shop, shop.damageMoney)) return Purchase::Damage;
    if (shop.settings().GetInt(keys::GunFR(shop.gunNo)) < kMaxFRLevel && Affordable(shop, shop.frMoney))
        return Purchase::FireRate;
    return Purchase::None;
}

bool ShopAsSensiblePlayer(UIManager& shop) {
    if (!Shown(shop.deadUI)) return false;
    for (int i = 0; i < kMaxPurchases; ++i) {
        const Purchase next = NextSensiblePurchase(shop);
        if (next == Purchase::None) break;
        if (next == Purchase::Damage)
            shop.IncreaseDamage();
        else
            shop.IncreaseFR();
    }
    return true;
}

}  // namespace gf
