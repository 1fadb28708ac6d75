// DeathScreen: the game scene's death screen and shop as the player sees them — results, the upgrades of the
// selected gun, the gun and theme lists, the coin reward — wired into the UI manager.
#pragma once

#include "platform/Scene.h"

namespace gf {

class GameManager;
class LevelLoader;
class UIManager;
class Weapon;

/// Builds the death screen ("deadUI", hidden), the shop panel and the reward panel on the screen overlay and
/// fills every field of the UI manager but mainUI; also the game manager's "New Best" label (newHS, hsAnim).
/// Call after the heads-up display is built: it copies the display's level bar (gm.levelSlider). The menu
/// button loads "Menu" through the loader.
void BuildDeathScreen(Scene& scene, UIManager& uim, GameManager& gm, Weapon& weapon, LevelLoader& loader);

}  // namespace gf
