// GameManager: the controller of one level attempt — set-up, heads-up display, game over and level complete.
#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <string>

#include "core/LevelState.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class AnimationController;
class AudioSource;
class GunTouchController;
class Label;
class LevelLoader;
class LevelSpawner;
class MissileSpawner;
class OurCamera;
class ParticleEffect;
class Slider;
class UIManager;
class Weapon;

// The shared values (currScore, addScore, sliderValue, aMActive, noOfBalls) and the flags and calls the
// level's pieces use are in LevelState.
class GameManager : public LevelState {
public:
    // Scene references, set per object.
    Ref<GameObject> nISkipLevel;
    Ref<GameObject> bossLevelUI;
    Ref<GameObject> skipLevel;
    Ref<GameObject> tutorailUI;
    Ref<AudioSource> vD;
    Ref<AudioSource> cc;
    Ref<Slider> levelSlider;
    Ref<Label> scoreText;
    Ref<Label> ammoText;
    Ref<Label> coinText;
    Ref<Label> levelNoText;
    Ref<GameObject> finishPanel;
    Ref<Label> finishLevelText;
    Ref<Label> finishCoinText;
    Ref<Slider> sensiSlider;
    Ref<Label> newHS;
    Ref<AnimationController> hsAnim;
    Ref<AnimationController> pUIAnim;
    Ref<AnimationController> ammoAnimator;
    Ref<GameObject> lowAmmo;
    Ref<GameObject> normalSpawners;
    Ref<GameObject> blM;
    Ref<GunTouchController> gtc;
    Ref<LevelSpawner> levelSpawner;
    Ref<AnimationController> scoreAnim;
    Ref<Weapon> weapon;
    Ref<UIManager> uIManager;
    Ref<ParticleEffect> fireWorks;
    Ref<OurCamera> ourCamera;
    Ref<LevelLoader> ll;
    Ref<ParticleEffect> bossLevel;

    // Used by the power-up effects.
    Ref<MissileSpawner> missileSpawner;
    Ref<ParticleEffect> missileParticle;
    Ref<ParticleEffect> coinBlaster;
    Ref<ParticleEffect> infiniteParticleSystem;
    /// Seconds of game time that infinite ammunition lasts.
    float powerUpTime = 3.0f;
    TemplateRef blaster;
    /// World position of the blaster prop.
    glm::vec3 powerUpPos{0.0f, 7.0f, 0.0f};

    /// The last "LevelNo" the game plays: winning it keeps the stored level where it is, so the level is
    /// played again. Past it the game's numbers would no longer count exactly (set by the content).
    int lastLevelNo = std::numeric_limits<int>::max();

    // State of the level.
    /// Coins won at level complete.
    int tempCoin = 0;
    /// The low-ammunition warning has run during the current low phase.
    bool lowAmmoDone = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// The level is lost. Does nothing once the level has ended.
    void GameOver() override;
    /// The level is won: stores the progress and begins the 6.5 s level-complete sequence. Does nothing once
    /// the level has ended (a second call would advance the level and pay twice).
    void LevelComplete() override;
    /// Shows the new ammunition count after a shot; a negative count ends the game.
    void AmmoSetter(int ammoI) override;
    /// Watches, every frame, for the full progress bar and then completes the level. Begun by the level
    /// spawner as a sequence it owns.
    Sequence CheckLC();
    /// Stops game time (time scale 0) and shows the pause interface.
    void PauseGame();
    /// Hides the pause interface and restarts game time.
    void ResumeGame();
    /// Asks for a rewarded video that skips the level ("RV" = 2).
    void SkipLevel();
    /// Stores the in-game sensitivity slider's value as "Sensitivity".
    void SaveSliderValue();
    /// Once a second: progress bar, coin label, ammunition label and the low-ammunition warning.
    void UpdateTexts();

    // Power-up effects: filled by the power-up work.
    void PowerInfiniteAmmo() override;
    void BlasterPowerUp() override;
    void MachineGunPowerUp() override;
    void MissilePowerUp() override;
    void BlastCoin() override;

private:
    Sequence BossLevelPause();
    Sequence LowAmmoWarning();
    Sequence DeathScreenDelay();
    Sequence LevelCompleteSequence();
    void PickMusic();
    void RecordLevelEnd(const char* result);
    /// "Level " followed by the stored level number + 1.
    std::string LevelLabel() const;

    double startClock_ = 0.0;
};

}  // namespace gf
