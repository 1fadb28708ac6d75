// A stored level the game can play: one whose numbers it still counts exactly.
#pragma once

#include <cstdint>

namespace gf {

class Settings;
class Log;

/// When the stored "LevelNo" is above maxLevelNo, keeps the stored value aside in the store, stores
/// maxLevelNo in its place and warns once: the level played then has exact virus numbers, ammunition and
/// score, and can still be won or lost. Returns whether it changed anything.
bool KeepStoredLevelPlayable(Settings& settings, Log& log, std::int32_t maxLevelNo);

}  // namespace gf
