// FpsScene: the game scene "FPS" — one attempt at one level.
#pragma once

#include "platform/Scene.h"

namespace gf {

/// Builds the whole game scene: services, field, gun, spawner, display and panels, all wired.
void BuildFps(Scene& scene);

}  // namespace gf
