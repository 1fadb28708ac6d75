// GameScenes: the game's scene list. Code looks scenes up by name; their order is only the list's.
#pragma once

#include <vector>

#include "platform/Scenes.h"

namespace gf {

/// "Menu" (the main menu) and "FPS" (the game scene).
std::vector<SceneEntry> GameSceneList();

}  // namespace gf
