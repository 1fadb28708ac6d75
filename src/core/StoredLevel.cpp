// KeepStoredLevelPlayable: the clamp of a stored level, run once before the first scene.
#include "core/StoredLevel.h"

#include <string>

#include "core/SettingKeys.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace gf {

bool KeepStoredLevelPlayable(Settings& settings, Log& log, std::int32_t maxLevelNo) {
    const std::int32_t stored = settings.GetInt(keys::LevelNo);
    if (stored <= maxLevelNo) return false;
    const std::string what = "stored LevelNo " + FormatInt(stored) +
                             " is past the last level whose numbers the game counts exactly (" +
                             FormatInt(maxLevelNo) + ")";
    // Kept where a person can find it; never replaced unseen.
    const bool kept = settings.SetAside(keys::LevelNo, what);
    settings.SetInt(keys::LevelNo, maxLevelNo);
    log.Warning(what + "; playing level " + FormatInt(std::int64_t{maxLevelNo} + 1) +
                (kept ? "; the stored value is kept aside" : ""));
    return true;
}

}  // namespace gf
