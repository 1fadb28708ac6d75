// LevelState: what the pieces of a level see of its game manager, and the level's shared values. The
// viruses, bombs, bosses, weapon and services live below the level folder and call up through this.
#pragma once

#include "platform/Component.h"

namespace gf {

class LevelState : public Component {
public:
    // Shared values: one set for the whole program, kept across scene loads.
    /// The running score of the series of won levels.
    static inline int currScore = 0;
    /// Set with every raise of currScore; the next frame tick shows the new score.
    static inline bool addScore = false;
    /// Level progress, copied into the progress bar by the repeating call.
    static inline float sliderValue = 0.0f;
    /// Game-play sounds allowed (false from a game over until the next level starts).
    static inline bool aMActive = true;
    /// Live-virus count: viruses that have started and not yet ended, split children included. Every virus
    /// raises it when it starts and lowers it when it ends.
    static inline int noOfBalls = 0;
    /// Shots left in the running level; the weapon's own name for it is Weapon::ammo.
    static inline int ammo = 0;
    /// Restores the initial shared values (tests).
    static void ResetShared() {
        currScore = 0;
        addScore = false;
        sliderValue = 0.0f;
        aMActive = true;
        noOfBalls = 0;
        ammo = 0;
    }

    /// The level is running; cleared by GameOver and LevelComplete, never set back.
    bool active = true;
    /// Infinite ammunition in force.
    bool infiniteAmmo = false;

    /// The level is lost. Does nothing once the level has ended.
    virtual void GameOver() = 0;
    /// The level is won. Does nothing once the level has ended.
    virtual void LevelComplete() = 0;
    /// Shows the new ammunition count after a shot; a negative count ends the game.
    virtual void AmmoSetter(int ammoI) = 0;

    // Power-up effects, started by a power-up that is shot.
    virtual void PowerInfiniteAmmo() = 0;
    virtual void BlasterPowerUp() = 0;
    virtual void MachineGunPowerUp() = 0;
    virtual void MissilePowerUp() = 0;
    virtual void BlastCoin() = 0;
};

}  // namespace gf
