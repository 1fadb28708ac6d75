// BouncingBomb: the rules a bomb and a boss bomb share — the bounce and turn, a countdown or growth to a
// maximum size, shrinking under fire to a minimum size, defusing and going off. What a defused or exploded
// bomb does to its level is the derived bomb's.
#pragma once

#include <glm/glm.hpp>

#include "core/ShotTarget.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class Body;
class LevelState;

class BouncingBomb : public ShotTarget {
public:
    /// true: counts timeT down (TimeBomb); false: grows until it blows (Increaser).
    bool timeBomb = false;
    /// Seconds left on a time bomb.
    int timeT = 10;
    /// Scale removed from each axis per hit.
    float decreaser;
    /// Seconds of game time between two growth steps of a growing bomb.
    float timer = 1.0f;
    /// A growing bomb blows when its x scale reaches this.
    float maxSize = 2.0f;
    /// A hit bomb is defused when its x scale is at or below this.
    float minSize = 0.5f;
    /// Effect spawned where the bomb is defused.
    TemplateRef destroyed;
    /// Explosion spawned where the bomb goes off.
    TemplateRef blast;
    Ref<Body> rb;
    /// Push on every landing (x 100), newtons.
    glm::vec3 collisionForce{0.0f};
    /// Horizontal speed factor: each physics step sets the speed to step x velocity.
    int velocity = 40;
    /// Horizontal direction: +1 towards +x, -1 towards -x.
    int multiplier = 1;
    /// Push after turning at a side wall (x 50 x multiplier), newtons.
    glm::vec3 sideCollisionForce{50.0f, 0.0f, 0.0f};

    /// Steps of 0.1 to 0.3 do not add up exactly in floats: 1.0 grown five times by 0.2 may land a hair below
    /// 2.0. The size limits count as reached within this much.
    static constexpr float kScaleSlack = 1e-4f;

    /// Growth per step of a growing bomb, on each axis.
    float growthStep() const { return growthStep_; }

    /// One hit by the player's gun: shrinks the bomb by decreaser, and defuses it at minSize. Does nothing
    /// once the level has ended.
    void Hitted();
    void Struck(LevelState*) override { Hitted(); }
    /// Defuses the bomb: sound, effect, what defusing does to the level, removal. Does nothing once the
    /// level has ended (lost to another bomb, a balloon or the ammunition).
    void DestroyBomb();
    /// The bomb goes off: explosion, sound, the level is lost (if still running), removal.
    void GameOver();

    /// Starts the countdown or the growth.
    void OnStart() override;
    void OnPhysicsTick() override;
    void OnContact(const Contact& contact) override;

protected:
    BouncingBomb(float growthStep, float decreaser) : decreaser(decreaser), growthStep_(growthStep) {}

    /// The level has ended: hits and defusing do nothing.
    virtual bool LevelOver() const = 0;
    /// What defusing does to the level, after the effect and before the removal.
    virtual void Defused() = 0;
    /// The level an explosion loses, or null.
    virtual LevelState* LevelToLose() const = 0;
    /// Each second of a countdown, before it is checked (a bomb with a label shows it).
    virtual void ShowTime() {}

private:
    Sequence TimeBomb();
    Sequence Increaser();

    float growthStep_;
    // Set by the first defuse or explosion: removal is applied at the frame's end, and in between a hit and
    // the bomb's own countdown must not both end it.
    bool ended_ = false;
};

}  // namespace gf
