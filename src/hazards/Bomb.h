// Bomb: a bouncing hazard that goes off on its own (a countdown, or growth to a maximum size) unless it is
// shot down to its minimum size first.
#pragma once

#include <glm/glm.hpp>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class Body;
class WorldText;

class Bomb : public ShotTarget {
public:
    /// true: counts down on timeText (TimeBomb); false: grows until it blows (Increaser).
    bool timeBomb = false;
    /// Seconds left on a time bomb, shown on timeText.
    int timeT = 10;
    /// Scale removed from each axis per hit.
    float decreaser = 0.3f;
    /// The countdown label.
    Ref<WorldText> timeText;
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

    /// One hit by the player's gun: shrinks the bomb, and defuses it at minSize. Does nothing once the level
    /// has ended.
    void Hitted();
    Rule ShotRule() const override { return {ShotOrder::Bomb}; }
    void Struck(LevelState*) override { Hitted(); }
    /// Defuses the bomb: sound, effect, one bomb fewer in play, removal. Does nothing once the level has
    /// ended.
    void DestroyBomb();
    /// The bomb goes off: explosion, sound, the level is lost (if still running), removal.
    void GameOver();

    void OnStart() override;
    void OnPhysicsTick() override;
    void OnContact(const Contact& contact) override;

private:
    Sequence TimeBomb();
    Sequence Increaser();
    bool LevelOver() const;

    // Set by the first defuse or explosion: removal is applied at the frame's end, and in between a hit and
    // the bomb's own countdown must not both end it.
    bool ended_ = false;
};

}  // namespace gf
