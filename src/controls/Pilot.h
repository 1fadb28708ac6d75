// Pilot: the built-in player (--autoplay). It plays through the real touch path — one synthetic finger that
// presses, drags and lifts — so it exercises exactly what a player's finger does: on the menu it presses
// PLAY, in a level it aims at the viruses and fires, after a game over it presses restart.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class GameManager;
class GunTouchController;
class Virus;
class Weapon;

class Pilot : public Component {
public:
    /// Quit once this many levels have ended (0: play on).
    int levelsToPlay = 0;
    /// Seconds of game time between progress lines while a level runs.
    double progressEvery = 10.0;
    /// The longest drag a finger makes in one frame, pixels.
    float maxDragPerFrame = 60.0f;
    /// Share of the aiming error corrected per frame (below 1 keeps a late frame from overshooting).
    float gain = 0.8f;

    /// After the aiming and the touch field have moved this frame, so it sees the aim it will correct.
    void OnLateFrame() override;

    /// The gun angles (yaw, pitch; degrees) that point a shot from `muzzle` at `target`.
    static glm::vec2 AnglesTowards(const glm::vec3& muzzle, const glm::vec3& target);
    /// The drag, pixels, that turns the gun by `error` (yaw, pitch; degrees) in a frame of `frameTime`
    /// seconds at `cameraSpeed` degrees per pixel per second, clamped to `maxDrag` on each axis.
    static glm::vec2 DragFor(glm::vec2 error, float cameraSpeed, float frameTime, float maxDrag);

private:
    void ReportLevels();
    void PlayMenu();
    void PlayLevel(GameManager& gm);
    void AfterLevel(GameManager& gm);
    void Progress(GameManager& gm);
    /// Starts a tap on a named button; false if there is none to press.
    bool TapButton(const std::string& name);
    bool ContinueTap();
    Virus* PickTarget(const Weapon& weapon, const GunTouchController& gtc, glm::vec3 muzzle);
    glm::vec3 AimPoint(Virus& virus) const;
    bool PressFinger();
    void LiftFinger();
    void Say(const std::string& line);

    bool fingerDown_ = false;
    glm::vec2 finger_{0.0f};
    // A tap on a button: down this frame, up the next.
    int tapPhase_ = 0;
    glm::vec2 tapAt_{0.0f};
    double lastTapReal_ = -1e9;
    double seenButtonReal_ = -1.0;
    Ref<GameObject> seenButton_;
    Ref<Virus> target_;
    Ref<GameManager> level_;
    double nextProgress_ = 0.0;
    std::size_t levelsReported_ = 0;
    double quitAt_ = -1.0;
};

}  // namespace gf
