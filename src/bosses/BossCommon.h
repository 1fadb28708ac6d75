// BossCommon: what the boss components share — the level-running test and the size slack.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "core/LevelState.h"
#include "platform/Ref.h"
#include "services/AudioManager.h"

namespace gf::boss {

/// Scale steps of 0.03, 0.075 or 0.1 do not add up exactly in floats: 1.4 less thirty steps of 0.03 lands a
/// hair above 0.5. A size limit counts as reached within this much.
inline constexpr float kScaleSlack = 1e-4f;

/// The level this boss belongs to is still running. Without a game manager there is no level to win or lose.
inline bool Running(const Ref<LevelState>& gameManager) {
    return gameManager && gameManager->active;
}

}  // namespace gf::boss
