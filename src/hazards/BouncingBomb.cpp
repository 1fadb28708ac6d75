// BouncingBomb: countdown or growth, the bounce and turn, shrinking under fire, defusing and going off.
#include "hazards/BouncingBomb.h"

#include "content/sound/SoundNames.h"
#include "core/Drift.h"
#include "core/LevelState.h"
#include "platform/Body.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "services/AudioManager.h"

namespace gf {

// Runs a bomb from its start to one of two ends. OnStart begins a single sequence, countdown or
// growth, which leads to GameOver unless hits shrink the bomb to its minimum first and lead to
// DestroyBomb. Both ends set ended_, so whichever comes first shuts out the other.
void BouncingBomb::OnStart() {
    if (timeBomb)
        Begin(TimeBomb());
    else
        Begin(Increaser());
}

Sequence BouncingBomb::TimeBomb() {
    for (;;) {
        ShowTime();
        // Tested after showing, so a bomb starting at 10 shows 0 as it goes off, ten waits later.
        if (timeT <= 0) {
            GameOver();
            co_return;
        }
        co_await Wait{1.0};
        timeT = SatSub(timeT, 1);
    }
}

Sequence BouncingBomb::Increaser() {
    for (;;) {
        // Tested before growing: from 1.0 to 2.0 by 0.2 takes five steps, each followed by a wait,
        // and the sixth test sets the bomb off.
        if (transform().localScale.x >= maxSize - kScaleSlack) {
            GameOver();
            co_return;
        }
        transform().localScale += glm::vec3(growthStep_);
        co_await Wait{timer};
    }
}

void BouncingBomb::OnPhysicsTick() {
    // Inside a physics tick frameTime is the step length.
    if (rb) drift::Run(*rb, time().frameTime, multiplier, static_cast<float>(velocity));
}

void BouncingBomb::OnContact(const Contact& contact) {
    drift::Bounce(contact, rb.get(), multiplier, collisionForce, sideCollisionForce);
}

void BouncingBomb::Hitted() {
    if (ended_ || LevelOver()) return;
    if (transform().localScale.x <= minSize + kScaleSlack) {
        DestroyBomb();
        return;
    }
    transform().localScale -= glm::vec3(decreaser);
    // The hit that reaches the limit also defuses: with a decreaser of 0.3 and minSize 0.5, a
    // scale of 1.0 goes to 0.7, then 0.4, and the second hit ends it.
    if (transform().localScale.x <= minSize + kScaleSlack) DestroyBomb();
}

void BouncingBomb::DestroyBomb() {
    if (ended_ || LevelOver()) return;
    ended_ = true;
    sound::Play(sounds::BombDestroy, transform().position());
    if (destroyed) Spawn(*destroyed, transform().position(), kNoRotation);
    Defused();
    Remove(gameObject());
}

void BouncingBomb::GameOver() {
    if (ended_) return;
    ended_ = true;
    if (blast) Spawn(*blast, transform().position(), kNoRotation);
    sound::Play(sounds::Blast, transform().position());
    // After the level has ended this still explodes, but the game manager ignores the call.
    if (LevelState* level = LevelToLose()) level->GameOver();
    Remove(gameObject());
}

}  // namespace gf
