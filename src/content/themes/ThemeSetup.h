// ThemeSetup: dresses the game scene for the colour themes — the theme manager with every theme's sky and
// object group, the platform variant and each theme's name sign.
#pragma once

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

class ThemeManager;

/// Adds, after the field is built (so the theme's sky is the one that stays):
/// - "Themes" with one inactive group per theme (named after it) holding its decor and name sign;
/// - "themeManager": a ThemeManager with the six skies and groups (it switches on the stored theme's);
/// - "theme1": a Theme1 over the field's ground (null: none) and its stripes, with the stored theme's
///   platform variants.
ThemeManager& AddThemes(Scene& scene, GameObject* ground);

}  // namespace gf
