// The highest stored level the game still counts exactly in its 32-bit numbers, from the tuning tables.
#pragma once

#include <cstdint>

#include "content/tuning/Tuning.h"

namespace gf::tuning {

/// Most viruses a level at index L releases: the spawner's base count plus half the level (LevelSpawner).
inline constexpr std::int64_t kQuotaBase = 5;

/// The most a level at index L can add to the score and to the ammunition: every released virus at the
/// largest number a big one draws, times L + 1, and each of its generations of children, whose numbers
/// halve while their count doubles, adding as much again.
inline std::int64_t LevelTotalBound(std::int64_t level) {
    const std::int64_t quota = kQuotaBase + (level + 1) / 2 + 1;
    const std::int64_t generations = kVirusSizes;
    const std::int64_t largest = kVirusKinds[kBig].maxNumber * (level + 1);
    return quota * generations * largest;
}

/// The ammunition a level starts with (Weapon: base plus (L + 11) x (L + 1)).
inline constexpr std::int64_t StartAmmo(std::int64_t level) {
    return kBaseAmmo + (level + 11) * (level + 1);
}

/// True while a level's numbers stay exact: its ammunition with all it can win, and twice what it can add
/// to the score (room for a boss level's stream and the score carried in), within the 32-bit range.
inline bool LevelCountsExactly(std::int64_t level) {
    const std::int64_t kMax = 2147483647;
    return StartAmmo(level) + LevelTotalBound(level) <= kMax && 2 * LevelTotalBound(level) <= kMax;
}

/// The stored "LevelNo" past which the game plays this level instead, with a warning.
inline std::int32_t MaxLevelNo() {
    static const std::int32_t largest = [] {
        std::int64_t level = 0;
        while (LevelCountsExactly(level + 1)) ++level;
        return static_cast<std::int32_t>(level);
    }();
    return largest;
}

}  // namespace gf::tuning
