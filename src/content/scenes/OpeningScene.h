// OpeningScene: the first scene, "Opening" — the video offers with their tallies and the way on to the menu.
#pragma once

#include "platform/Scene.h"

namespace gf {

/// Creates the audio manager and the advertising front, the StartUPManager with its three video cards and
/// clock, and a PLAY button that loads "Menu" through the scene loader.
void BuildOpening(Scene& scene);

}  // namespace gf
