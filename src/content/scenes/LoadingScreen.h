// LoadingScreen: the full-screen cover with a progress bar and percentage that the scene loader shows.
#pragma once

#include "platform/Scene.h"

namespace gf {

class LevelLoader;

/// Adds the hidden loading screen and the loader's "allObjects" group, and wires them into `loader`.
void BuildLoadingScreen(Scene& scene, LevelLoader& loader, int order);

}  // namespace gf
