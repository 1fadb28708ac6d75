// Stored setting names: exact spellings of the fixed keys and of every key family.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "core/SettingKeys.h"

namespace gf::keys {
namespace {

TEST(SettingKeysTest, FixedKeysAreSpelledAsStored) {
    const std::vector<std::pair<std::string_view, const char*>> expected = {
        {LevelNo, "LevelNo"},
        {BossLevel, "BossLevel"},
        {BossLevelNo, "BossLevelNo"},
        {Stuck, "Stuck"},
        {CurrScore, "CurrScore"},
        {LastScore, "LastScore"},
        {HighScore, "HighScore"},
        {GamesPlayed, "GamesPlayed"},
        {TotallCoins, "TotallCoins"},
        {Sensitivity, "Sensitivity"},
        {Theme, "Theme"},
        {GunNo, "GunNo"},
        {Damage, "Damage"},
        {RV, "RV"},
    };
    const auto fixed = FixedKeys();
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same k.
    ASSERT_EQ(fixed.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(expected[k].first, expected[k].second);
        // Compares position by position, so the order of FixedKeys() is checked too: moving a key
        // fails the test even if every spelling is right.
        EXPECT_EQ(fixed[k], expected[k].second);
    }
    // A set drops repeats, so equal sizes mean that no two fixed keys share a name.
    EXPECT_EQ(std::set<std::string_view>(fixed.begin(), fixed.end()).size(), fixed.size());
}

// The index goes last in most families but in the middle for GunDamage and GunFR: 3 gives
// "Gun3Damage", not "GunDamage3". Zero is written as "0", and 10 or 123 keep all their digits.
TEST(SettingKeysTest, FamiliesPutTheIndexInDecimalWithoutPadding) {
    const std::vector<std::pair<std::string, const char*>> cases = {
        {GunUnlocked(3), "GunUnlocked3"},     {ThemeUnlocked(2), "ThemeUnlocked2"},
        {GunDamage(3), "Gun3Damage"},         {GunFR(3), "Gun3FR"},
        {DamageMoney(3), "DamageMoney3"},     {FRMoney(3), "FRMoney3"},
        {DamageNS(3), "DamageNS3"},           {FRNS(3), "FRNS3"},
        {GunDamage(0), "Gun0Damage"},         {GunFR(10), "Gun10FR"},
        {ThemeUnlocked(0), "ThemeUnlocked0"}, {DamageMoney(123), "DamageMoney123"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(key, text);
}

TEST(SettingKeysTest, OnlySensitivityHoldsAFloat) {
    for (const std::string_view key : FixedKeys()) EXPECT_EQ(IsFloatKey(key), key == "Sensitivity") << key;
    for (const std::string& key : {GunUnlocked(1), ThemeUnlocked(1), GunDamage(1), GunFR(1), DamageMoney(1),
                                   FRMoney(1), DamageNS(1), FRNS(1)}) {
        EXPECT_FALSE(IsFloatKey(key)) << key;
    }
    // The match is case-sensitive.
    EXPECT_FALSE(IsFloatKey("sensitivity"));
}

TEST(SettingKeysTest, FamilyKeysAreKnownOnlyAsTheFamiliesSpellThem) {
    for (const std::string& key : {GunUnlocked(0), GunUnlocked(12), ThemeUnlocked(5), GunDamage(0), GunFR(7),
                                   DamageMoney(3), FRMoney(40), DamageNS(1), FRNS(0), GunDamage(123456)})
        EXPECT_TRUE(IsFamilyKey(key)) << key;
    // Each of these is close to a real key but is one that no family function returns: the index
    // is missing, padded ("03"), signed or followed by extra text, or the suffix is cut short or
    // in the wrong case. Fixed keys such as "LevelNo" are not family keys either.
    for (const char* key : {"GunUnlocked", "GunUnlocked03", "GunUnlocked-1", "GunUnlocked1x", "Gun03Damage",
                            "GunDamage", "Gun1", "Gun1Damag", "Gun1Fr", "Gun+1FR", "gun1FR", "Gun1FRFR",
                            "FRNS", "LevelNo", "Sensitivity", "GunUnlockedDamage", ""})
        EXPECT_FALSE(IsFamilyKey(key)) << key;
}

TEST(SettingKeysTest, AStoredSensitivityIsUsedWithinTheSlidersRange) {
    const float inf = std::numeric_limits<float>::infinity();
    // Finite values are clamped to 1 through 15, so 0 becomes 1 and 1e30 becomes 15. Infinities
    // and NaN give 5 instead. A plain clamp would not pass: it would turn inf into 15 and -inf
    // into 1.
    const std::pair<float, float> cases[] = {
        {5.0f, 5.0f},
        {1.0f, 1.0f},
        {15.0f, 15.0f},
        {7.25f, 7.25f},
        {0.0f, 1.0f},
        {-3.0f, 1.0f},
        {1e30f, 15.0f},
        {-1e30f, 1.0f},
        {inf, 5.0f},
        {-inf, 5.0f},
        {std::numeric_limits<float>::quiet_NaN(), 5.0f},
    };
    for (const auto& [stored, used] : cases) EXPECT_EQ(UsableSensitivity(stored), used) << stored;
}

}  // namespace
}  // namespace gf::keys
