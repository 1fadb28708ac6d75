// Pilot: the built-in player (--autoplay). It plays through the real touch path — one synthetic finger that
// presses, drags and lifts — so it exercises exactly what a player's finger does: on the menu it presses
// PLAY, in a level it aims at the viruses and fires and takes a skip-level offer, after a game over it
// watches the coin video, collects the reward, buys upgrades and presses restart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace gf {

class GameManager;
class GunTouchController;
class UIManager;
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
    /// How well it plays, (0, 1]: 1 is its best. Below 1 its aim strays by up to (1 - skill) x 20 degrees
    /// on each axis, an error drawn afresh every 0.4 s of game time, and its finger moves (1 + skill) / 2
    /// times as far per frame.
    float skill = 1.0f;
    /// Seeds the aiming errors (give the run's seed). They have random numbers of their own so that the
    /// game draws the same numbers as without the pilot: a recording of a handicapped run replays.
    std::uint64_t aimSeed = 1;

    /// After the aiming and the touch field have moved this frame, so it sees the aim it will correct.
    void OnLateFrame() override;

    /// The gun angles (yaw, pitch; degrees) that point a shot from `muzzle` at `target`.
    static glm::vec2 AnglesTowards(const glm::vec3& muzzle, const glm::vec3& target);
    /// The drag, pixels, that turns the gun by `error` (yaw, pitch; degrees) in a frame of `frameTime`
    /// seconds at `cameraSpeed` degrees per pixel per second, clamped to `maxDrag` on each axis.
    static glm::vec2 DragFor(glm::vec2 error, float cameraSpeed, float frameTime, float maxDrag);

private:
    /// Echoes the run's new level ends and ad ends to the log.
    void ReportLevels();
    void PlayMenu();
    void PlayLevel(GameManager& gm);
    void AfterLevel(GameManager& gm);
    void Progress(GameManager& gm);
    /// Starts a tap on a button (null: none); false if there is none to press, or it cannot be pressed now.
    bool TapButton(GameObject* button);
    bool TapButton(const std::string& name);
    /// The button (null: none) is on screen, pressable and not covered by anything in front of it.
    bool Usable(GameObject* button);
    bool Usable(const std::string& name);
    /// The scene's first live object of that name. Looked up every frame, so the answer is kept while it
    /// lives: searching the whole scene was a fifth of a headless frame in the browser.
    GameObject* Named(const std::string& name);
    /// The death screen's coin video and reward panel; true while they keep the pilot busy.
    bool TakeReward(const UIManager& ui);
    /// The wanted gun angles with this moment's aiming error added.
    glm::vec2 Stray(glm::vec2 want);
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
    std::unordered_map<std::string, Ref<GameObject>> named_;
    Ref<Virus> target_;
    Ref<GameManager> level_;
    double nextProgress_ = 0.0;
    std::size_t levelsReported_ = 0;
    std::size_t adsReported_ = 0;
    double quitAt_ = -1.0;
    // Once per scene: the pilot asks for one coin video per death screen and one skip per level.
    bool rewardAsked_ = false;
    bool skipAsked_ = false;
    // A collect tap made while the panel was up: its amount and the balance before, for the log line.
    bool collecting_ = false;
    int collectAmount_ = 0;
    int coinsBeforeCollect_ = 0;
    Random aimRandom_;
    bool aimSeeded_ = false;
    glm::vec2 aimError_{0.0f};
    double nextAimError_ = 0.0;
};

}  // namespace gf
