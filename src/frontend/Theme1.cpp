// Theme1: the platform variant draw.
#include "frontend/Theme1.h"

#include "core/SettingKeys.h"
#include "hazards/Ground.h"
#include "platform/Random.h"
#include "platform/Settings.h"

namespace gf {

void Theme1::OnCreate() {
    randM = random().Int(0, 3);
    if (settings().GetInt(keys::GamesPlayed, 0) < kGamesBeforeVariants || randM != 2) return;
    if (mats.empty()) return;
    randM = random().Int(0, static_cast<int>(mats.size()));
    const MaterialRef& chosen = mats[static_cast<std::size_t>(randM)];
    for (const Ref<MeshRenderer>& platform : platforms)
        if (platform) platform->material = chosen;
    // A shorter dust list leaves the old dust rather than reading past it.
    if (ground && static_cast<std::size_t>(randM) < newDusPart.size())
        ground->dustParticles = newDusPart[static_cast<std::size_t>(randM)];
}

}  // namespace gf
