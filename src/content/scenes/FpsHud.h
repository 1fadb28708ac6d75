// FpsHud: the game scene's screen overlay — heads-up display, crosshair, touch field, pause, finish and
// death panels — wired into the game manager, the UI manager and the weapon.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

class GameManager;
class LevelLoader;
class TouchField;
class UIManager;

/// Draw order of the overlay's roots: the touch field lies under everything, so buttons win a press.
namespace hud_order {
inline constexpr int kTouchField = 0;
inline constexpr int kMainUi = 10;
inline constexpr int kFinish = 20;
inline constexpr int kDeath = 30;
inline constexpr int kNewBest = 31;
inline constexpr int kPause = 40;
inline constexpr int kLoading = 50;
}  // namespace hud_order

/// The full-screen, invisible touch field ("touchField").
TouchField& BuildTouchField(Scene& scene);

struct FpsHud {
    GameObject* mainUI = nullptr;
    GameObject* crossHair = nullptr;
    /// The HUD panels over the field, which bombs may hide under.
    std::vector<GameObject*> covers;
};

/// The heads-up display under "mainUI" and the panels; fills the game manager's display fields and the UI
/// manager's death-screen fields, and binds the buttons.
FpsHud BuildFpsHud(Scene& scene, GameManager& gm, UIManager& uiManager, LevelLoader& loader,
                   TouchField& touch);

}  // namespace gf
