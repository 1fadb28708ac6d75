// Services: the audio manager and the advertising front that every scene able to open first carries.
#pragma once

#include "platform/Scene.h"

namespace gf {

/// Adds the "AudioManager" (every named sound of the game) and "AdManager" objects. A copy in a later
/// scene removes itself when created, leaving the first in charge.
void AddServices(Scene& scene);

}  // namespace gf
