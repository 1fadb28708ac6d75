// GameSounds: the audio manager's list of the game's named sounds.
#pragma once

#include <vector>

#include "services/Sound.h"

namespace gf {

/// Every named sound of the game. `audible`: each carries the recipe of its clip, made once the first frame
/// is shown; otherwise (a run with nothing to hear it) names and settings only, and no clip is ever made.
std::vector<Sound> GameSounds(bool audible);

}  // namespace gf
