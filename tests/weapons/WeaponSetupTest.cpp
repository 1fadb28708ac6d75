// Weapon set-up: the selected gun, the level's ammunition, damage and fire rate from the stored upgrades.
#include <gtest/gtest.h>

#include <climits>

#include "core/SettingKeys.h"
#include "weapons/WeaponFixture.h"

namespace gf::test {
namespace {

using WeaponSetupTest = WeaponTest;

// The rows fit tempAmmo + (levelNo + 1) x (levelNo + 11): level 4 gives 100 + 5 x 15 = 175, and
// level -6 gives 100 - 5 x 5 = 75. For level 46340 the product alone already exceeds INT_MAX.
TEST_F(WeaponSetupTest, AmmunitionGrowsWithTheLevelAndSaturates) {
    struct Case {
        int levelNo;
        int tempAmmo;
        int ammo;
    };
    for (const Case c :
         {Case{0, 100, 111}, Case{1, 100, 124}, Case{4, 100, 175}, Case{9, 100, 300}, Case{19, 100, 700},
          Case{0, 0, 11}, Case{-6, 100, 75},
          // Hostile stored levels: the product needs 64 bits and the sum saturates.
          Case{INT_MAX, 100, INT_MAX}, Case{INT_MIN, 100, INT_MAX}, Case{46340, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(c.levelNo);
        engine->settings().SetInt(keys::LevelNo, c.levelNo);
        // Each row creates a further weapon. The ammunition is static, so the latest creation
        // decides its value, and no frame is needed before the check.
        scene().Build([&](Scene& s) {
            Weapon& w = s.CreateObject("weapon").AddComponent<Weapon>();
            w.damages = {1};
            w.fireRates = {5};
            w.tempAmmo = c.tempAmmo;
        });
        EXPECT_EQ(Weapon::ammo, c.ammo);
    }
}

TEST_F(WeaponSetupTest, TheSelectedGunWithItsUpgradesSetsDamageRateAndSound) {
    // All four settings must be in place before BuildStage, because the weapon reads them once, at
    // creation.
    engine->settings().SetInt(keys::GunNo, 1);
    engine->settings().SetInt(keys::GunDamage(1), 4);
    engine->settings().SetInt(keys::GunFR(1), 3);
    engine->settings().SetInt(keys::GunDamage(0), 50);  // another gun's upgrades do not count
    BuildStage();
    EXPECT_EQ(weapon->gunNo, 1);
    EXPECT_EQ(weapon->damage, 3 + 4);
    // The total is also stored, since a virus takes the damage from the settings.
    EXPECT_EQ(engine->settings().GetInt(keys::Damage), 7);
    EXPECT_FLOAT_EQ(weapon->firerate, 6.0f + 3.0f);
    EXPECT_EQ(weapon->soundName, "Gun1");
    EXPECT_TRUE(weapon->gunModels[1]->activeSelf());
    EXPECT_FALSE(weapon->gunModels[0]->activeSelf());
}

TEST_F(WeaponSetupTest, AStoredGunOutsideTheListFallsBackToGunZero) {
    // With two guns, 2 is the first index past the end; -1 and INT_MAX cover the far sides.
    for (const int stored : {2, -1, INT_MAX}) {
        SCOPED_TRACE(stored);
        // Cleared in each round, so the warning found below belongs to this stored value and not
        // to the one before.
        engine->log().Clear();
        engine->settings().SetInt(keys::GunNo, stored);
        scene().Build([&](Scene& s) {
            Weapon& w = s.CreateObject("weapon").AddComponent<Weapon>();
            w.damages = {4, 6};
            w.fireRates = {5, 7};
            w.gunSoundNames = {"Gun0", "Gun1"};
            weapon = &w;
        });
        EXPECT_EQ(weapon->gunNo, 0);
        EXPECT_EQ(weapon->damage, 4);
        EXPECT_EQ(weapon->soundName, "Gun0");
        // Fatal on failure, because back() on an empty list is undefined.
        ASSERT_FALSE(engine->log().Lines().empty());
        EXPECT_EQ(engine->log().Lines().back().level, LogLevel::Warning);
    }
}

TEST_F(WeaponSetupTest, HostileUpgradeCountsSaturate) {
    engine->settings().SetInt(keys::GunDamage(0), INT_MAX);
    engine->settings().SetInt(keys::GunFR(0), INT_MAX);
    BuildStage();
    EXPECT_EQ(weapon->damage, INT_MAX);
    EXPECT_EQ(engine->settings().GetInt(keys::Damage), INT_MAX);
    // INT_MAX is about 2.147e9, so a sum that had wrapped round to a negative value would fail
    // here. A bound is used because a float cannot hold the exact sum.
    EXPECT_GT(weapon->firerate, 2.0e9f);
}

TEST_F(WeaponSetupTest, WeaponChangerStoresTheNewGunsBaseDamageOnly) {
    engine->settings().SetInt(keys::GunDamage(1), 9);
    BuildStage();
    const float rate = weapon->firerate;
    weapon->WeaponChanger(1);
    EXPECT_EQ(weapon->gunNo, 1);
    // The base damage of gun 1 alone: with its 9 stored upgrades it would be 12.
    EXPECT_EQ(engine->settings().GetInt(keys::Damage), 3);
    EXPECT_FALSE(weapon->gunModels[0]->activeSelf());
    EXPECT_TRUE(weapon->gunModels[1]->activeSelf());
    // What was worked out at creation stays.
    EXPECT_EQ(weapon->damage, 2);
    EXPECT_FLOAT_EQ(weapon->firerate, rate);
    EXPECT_EQ(weapon->soundName, "Gun0");

    // An index outside the list changes nothing. This differs from creation, where a bad stored
    // number falls back to gun 0.
    weapon->WeaponChanger(7);
    EXPECT_EQ(weapon->gunNo, 1);
    EXPECT_EQ(engine->settings().GetInt(keys::Damage), 3);
}

}  // namespace
}  // namespace gf::test
