// The pilot's shopping on the death screen: damage while affordable, then fire rate, only while the
// screen is up and uncovered.
#include "frontend/SensibleShopper.h"
#include "frontend/ShopFixture.h"

namespace gf::test {
namespace {

using SensibleShopperTest = ShopTest;

TEST_F(SensibleShopperTest, BuysDamageWhileAffordableThenFireRate) {
    Coins(100);
    EXPECT_EQ(NextSensiblePurchase(*ui), Purchase::None);
    EXPECT_FALSE(ShopAsSensiblePlayer(*ui));  // no death screen yet
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 100);

    ui->ShowDeadUI();
    EXPECT_EQ(NextSensiblePurchase(*ui), Purchase::Damage);
    EXPECT_TRUE(ShopAsSensiblePlayer(*ui));
    // Damage 5+6+7+8+9+10+12+14+16 = 87 leaves 13, short of 19; fire rate 10 leaves 3.
    EXPECT_EQ(store().GetInt(keys::GunDamage(0)), 9);
    EXPECT_EQ(store().GetInt(keys::GunFR(0)), 1);
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 3);
    EXPECT_EQ(Played("Error"), 0);  // it never presses a button it cannot afford
    EXPECT_EQ(NextSensiblePurchase(*ui), Purchase::None);
}

TEST_F(SensibleShopperTest, TheNextPurchaseWaitsWhileAPanelCoversTheScreen) {
    store().SetInt(keys::DamageNS(0), 1);
    store().SetInt(keys::DamageMoney(0), 500);
    Coins(15);
    ui->ShowDeadUI();
    EXPECT_EQ(NextSensiblePurchase(*ui), Purchase::FireRate);
    ui->rewardPanel->SetActive(true);
    EXPECT_EQ(NextSensiblePurchase(*ui), Purchase::None);
    ui->rewardPanel->SetActive(false);
    OpenShop();
    EXPECT_EQ(NextSensiblePurchase(*ui), Purchase::None);
}

TEST_F(SensibleShopperTest, StopsAtTheFireRateCapAndOnAFreeHostilePrice) {
    Coins(2147483647);
    ui->ShowDeadUI();
    ShopAsSensiblePlayer(*ui);
    EXPECT_EQ(store().GetInt(keys::GunFR(0)), 10);
    EXPECT_EQ(Played("Error"), 0);

    // A stored price of 0 would buy for ever.
    store().SetInt(keys::GunNo, 1);
    for (const auto& ns : {keys::DamageNS(1), keys::FRNS(1)}) store().SetInt(ns, 1);
    store().SetInt(keys::DamageMoney(1), 0);
    store().SetInt(keys::FRMoney(1), 0);
    ui->ShowDeadUI();
    EXPECT_EQ(NextSensiblePurchase(*ui), Purchase::None);
    EXPECT_TRUE(ShopAsSensiblePlayer(*ui));
    EXPECT_EQ(store().GetInt(keys::GunDamage(1)), 0);
}

}  // namespace
}  // namespace gf::test
