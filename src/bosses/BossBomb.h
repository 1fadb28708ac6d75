// BossBomb: the boss-level bomb — it bounces and grows (or counts down) like a bomb, takes a level-dependent
// number of shots to shrink, wins the level when defused and loses it when it goes off.
#pragma once

#include <glm/glm.hpp>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class Body;
class LevelState;

class BossBomb : public ShotTarget {
public:
    /// Hits that shrink the bomb from maxSize to minSize (replaced at start by level).
    int maxNo = 50;
    /// Receives LevelComplete and GameOver.
    Ref<LevelState> gameManager;
    /// true: counts timeT down (TimeBomb); false: grows until it blows (Increaser).
    bool timeBomb = false;
    /// Seconds left on a time bomb.
    int timeT = 10;
    /// Scale removed from each axis per hit (replaced at start by (maxSize - minSize) / maxNo).
    float decreaser = 0.25f;
    /// Seconds of game time between two growth steps (replaced at start on levels 10 to 149).
    float timer = 1.0f;
    /// A growing boss bomb blows when its x scale reaches this.
    float maxSize = 2.0f;
    /// A hit boss bomb is defused when its x scale is at or below this.
    float minSize = 0.5f;
    /// Effect spawned where it is defused.
    TemplateRef destroyed;
    /// Explosion spawned where it goes off.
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
    /// The stored "LevelNo" (set at start).
    int levelNo = 0;

    /// Growth per step of a growing boss bomb, on each axis.
    static constexpr float kGrowthStep = 0.1f;

    /// One hit by the player's gun: shrinks it by decreaser, and defuses it at minSize. Nothing once the
    /// level has ended.
    void Hitted();
    Rule ShotRule() const override { return {ShotOrder::BossBomb}; }
    void Struck(LevelState*) override { Hitted(); }
    /// Defuses it and wins the level. Nothing once the level has ended.
    void DestroyBomb();
    /// It goes off: explosion, sound, the level is lost (if still running), removal.
    void GameOver();

    void OnStart() override;
    void OnPhysicsTick() override;
    void OnContact(const Contact& contact) override;

private:
    Sequence TimeBomb();
    Sequence Increaser();

    // Set by the first defuse or explosion: removal applies at the frame's end, and in between a hit and the
    // bomb's own growth must not both end it.
    bool ended_ = false;
};

}  // namespace gf
