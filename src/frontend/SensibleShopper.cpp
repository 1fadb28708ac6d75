// SensibleShopper: damage first while affordable, then fire rate.
#include "frontend/SensibleShopper.h"

#include "frontend/UIManager.h"
#include "level/SettingKeys.h"
#include "platform/Settings.h"

namespace gf {

namespace {

// Far more levels than any balance buys; a hostile stored price of 0 would otherwise never end the loop.
constexpr int kMaxPurchases = 200;
constexpr int kMaxFRLevel = 10;

}  // namespace

bool ShopAsSensiblePlayer(UIManager& shop) {
    if (!shop.deadUI || !shop.deadUI->activeInHierarchy()) return false;
    for (int i = 0; i < kMaxPurchases && shop.damageMoney > 0 && shop.defaultCoins >= shop.damageMoney; ++i)
        shop.IncreaseDamage();
    const auto frLevel = [&shop] { return shop.settings().GetInt(keys::GunFR(shop.gunNo)); };
    for (int i = 0; i < kMaxPurchases && frLevel() < kMaxFRLevel && shop.frMoney > 0 &&
                    shop.defaultCoins >= shop.frMoney;
         ++i)
        shop.IncreaseFR();
    return true;
}

}  // namespace gf
