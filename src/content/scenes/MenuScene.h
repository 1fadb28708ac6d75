// MenuScene: the main menu "Menu" — title, best score, games played, PLAY, sensitivity, sound, links, quit.
#pragma once

#include "platform/Scene.h"

namespace gf {

void BuildMenu(Scene& scene);

}  // namespace gf
