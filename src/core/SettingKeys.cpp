// Stored setting names: the fixed-key list and the family key builders.
#include "core/SettingKeys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gf::keys {
namespace {

// Builds the names of the numbered settings and recognises stored names, so that a key can be
// matched to its value type. The builders all join their parts through Family, and IsFamilyKey
// takes the same spelling apart again, so a prefix or suffix changed on one side must change on
// the other. KnownType tries the float key first, then the fixed list, then the families.
constexpr std::array kFixedKeys{LevelNo,     BossLevel,   BossLevelNo, Stuck, CurrScore, LastScore, HighScore,
                                GamesPlayed, TotallCoins, Sensitivity, Theme, GunNo,     Damage,    RV};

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

float UsableSensitivity(float stored) {
    // Tested before the clamp because NaN compares false with both limits and would pass through
    // it; an infinity also becomes 5, not 15.
    if (!std::isfinite(stored)) return kSensitivityDefault;
    return std::clamp(stored, kSensitivityMin, kSensitivityMax);
}

namespace {
// A family index: decimal, no sign, no leading zeros.
bool IsIndex(std::string_view s) {
    if (s.empty() || (s.size() > 1 && s.front() == '0')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

bool IsFamilyKey(std::string_view key) {
    for (const std::string_view prefix :
         {"GunUnlocked", "ThemeUnlocked", "DamageMoney", "FRMoney", "DamageNS", "FRNS"})
        if (key.starts_with(prefix) && IsIndex(key.substr(prefix.size()))) return true;
    // "Gun3Damage" loses "Gun", then "Damage", leaving the index "3"; "GunDamage" leaves nothing
    // and is refused.
    if (!key.starts_with("Gun")) return false;
    key.remove_prefix(3);
    for (const std::string_view suffix : {"Damage", "FR"})
        if (key.ends_with(suffix) && IsIndex(key.substr(0, key.size() - suffix.size()))) return true;
    return false;
}

bool IsFloatKey(std::string_view key) {
    return key == Sensitivity;
}

std::optional<StoredValue::Type> KnownType(std::string_view key) {
    // Must precede the fixed list, which also holds Sensitivity and would call it an Int.
    if (IsFloatKey(key)) return StoredValue::Type::Float;
    for (const auto k : FixedKeys())
        if (k == key) return StoredValue::Type::Int;
    if (IsFamilyKey(key)) return StoredValue::Type::Int;
    return std::nullopt;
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
