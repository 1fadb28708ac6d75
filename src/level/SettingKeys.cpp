// Stored setting names: the fixed-key list and the family key builders.
#include "level/SettingKeys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf::keys {
namespace {

// Names complete as they stand; the numbered gun and theme keys are built below and are not in
// this list. Static storage keeps the span from FixedKeys valid.
constexpr std::array kFixedKeys{LevelNo,     BossLevel,   BossLevelNo, Stuck, CurrScore, LastScore, HighScore,
                                GamesPlayed, TotallCoins, Sensitivity, Theme, GunNo,     Damage,    RV};

// Puts the number between prefix and suffix: "Gun", 3 and "Damage" give "Gun3Damage".
std::string Family(std::string_view prefix, int index, std::string_view suffix = {}) {
    std::string key(prefix);
    key += std::to_string(index);
    key += suffix;
    return key;
}

}  // namespace

std::span<const std::string_view> FixedKeys() {
    return kFixedKeys;
}

// The finite test comes first, because std::clamp passes a NaN through; an infinite value also
// gives the default rather than a bound.
float UsableSensitivity(float stored) {
    if (!std::isfinite(stored)) return kSensitivityDefault;
    return std::clamp(stored, kSensitivityMin, kSensitivityMax);
}

// The match is exact, so other names count as not a float.
bool IsFloatKey(std::string_view key) {
    return key == Sensitivity;
}

std::string GunUnlocked(int gun) {
    return Family("GunUnlocked", gun);
}
std::string ThemeUnlocked(int theme) {
    return Family("ThemeUnlocked", theme);
}
std::string GunDamage(int gun) {
    return Family("Gun", gun, "Damage");
}
std::string GunFR(int gun) {
    return Family("Gun", gun, "FR");
}
std::string DamageMoney(int gun) {
    return Family("DamageMoney", gun);
}
std::string FRMoney(int gun) {
    return Family("FRMoney", gun);
}
std::string DamageNS(int gun) {
    return Family("DamageNS", gun);
}
std::string FRNS(int gun) {
    return Family("FRNS", gun);
}

}  // namespace gf::keys
