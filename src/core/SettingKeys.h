// Names of the stored settings: the fixed keys and the per-gun and per-theme key families.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Settings.h"

namespace gf::keys {

// Fixed keys. Case-sensitive and spelled as stored; "TotallCoins" has two l's and must keep them.
/// int: levels completed = index of the level played
inline constexpr std::string_view LevelNo = "LevelNo";
/// int: 1 while the level played is a boss level
inline constexpr std::string_view BossLevel = "BossLevel";
/// int: boss layout the next boss level uses
inline constexpr std::string_view BossLevelNo = "BossLevelNo";
/// int: attempts at the current level
inline constexpr std::string_view Stuck = "Stuck";
/// int: score carried through a series of wins
inline constexpr std::string_view CurrScore = "CurrScore";
/// int: score of the last series lost
inline constexpr std::string_view LastScore = "LastScore";
/// int: best score, only ever raised
inline constexpr std::string_view HighScore = "HighScore";
/// int: game overs so far
inline constexpr std::string_view GamesPlayed = "GamesPlayed";
/// int: the coin balance
inline constexpr std::string_view TotallCoins = "TotallCoins";
/// float: aiming sensitivity, default 5.0
inline constexpr std::string_view Sensitivity = "Sensitivity";
/// int: selected colour theme index
inline constexpr std::string_view Theme = "Theme";
/// int: selected gun index
inline constexpr std::string_view GunNo = "GunNo";
/// int: damage per hit, default 1
inline constexpr std::string_view Damage = "Damage";
/// int: pending video reward, 0 none, 1 coins, 2 skip level
inline constexpr std::string_view RV = "RV";

/// Read defaults that differ from 0.
inline constexpr float kSensitivityDefault = 5.0f;
/// The range the sensitivity sliders offer.
inline constexpr float kSensitivityMin = 1.0f;
inline constexpr float kSensitivityMax = 15.0f;
inline constexpr int kDamageDefault = 1;

/// Every fixed key, in the order above.
std::span<const std::string_view> FixedKeys();

/// A stored sensitivity as the aim may use it: the default when it is not a number, else within the sliders'
/// range (a value no slider offers would turn the aim by infinity).
float UsableSensitivity(float stored);

/// True for a key of one of the families below, spelt as they spell it ("Gun3Damage", not "Gun03Damage").
bool IsFamilyKey(std::string_view key);

/// True for the keys that hold a float (only "Sensitivity"); every other key, fixed or family, holds an int.
bool IsFloatKey(std::string_view key);

/// The type the game reads a key with: Float for "Sensitivity", Int for every other fixed or family key,
/// nothing for a key the game does not know.
std::optional<StoredValue::Type> KnownType(std::string_view key);

// Key families. The index (gun i or theme t, 0 or more) is written in decimal without leading zeros.
std::string GunUnlocked(int gun);      ///< "GunUnlocked3": 1 once the gun is bought
std::string ThemeUnlocked(int theme);  ///< "ThemeUnlocked2": 1 once the theme is bought
std::string GunDamage(int gun);        ///< "Gun3Damage": damage upgrades bought
std::string GunFR(int gun);            ///< "Gun3FR": fire-rate upgrades bought, 0 to 10
std::string DamageMoney(int gun);      ///< "DamageMoney3": price of the next damage upgrade
std::string FRMoney(int gun);          ///< "FRMoney3": price of the next fire-rate upgrade
std::string DamageNS(int gun);         ///< "DamageNS3": 1 once DamageMoney was initialised
std::string FRNS(int gun);             ///< "FRNS3": 1 once FRMoney was initialised

}  // namespace gf::keys
