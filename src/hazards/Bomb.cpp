// Bomb: countdown or growth, the bounce and turn, shrinking under fire, defusing and going off.
#include "hazards/Bomb.h"

#include "core/Drift.h"
#include "core/LevelState.h"
#include "hazards/BombSpawner.h"
#include "platform/Body.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/WorldText.h"
#include "services/AudioManager.h"

namespace gf {

namespace {
constexpr float kGrowthStep = 0.2f;
// Steps of 0.2 and 0.3 do not add up exactly in floats: 1.0 grown five times may land a hair below 2.0. The
// size limits count as reached within this much.
constexpr float kScaleSlack = 1e-4f;

}  // namespace

void Bomb::OnStart() {
    if (timeBomb)
        Begin(TimeBomb());
    else
        Begin(Increaser());
}

Sequence Bomb::TimeBomb() {
    for (;;) {
        if (timeText) timeText->text = FormatInt(timeT);
        if (timeT <= 0) {
            GameOver();
            co_return;
        }
        co_await Wait{1.0};
        timeT = SatSub(timeT, 1);
    }
}

Sequence Bomb::Increaser() {
    for (;;) {
        if (transform().localScale.x >= maxSize - kScaleSlack) {
            GameOver();
            co_return;
        }
        transform().localScale += glm::vec3(kGrowthStep);
        co_await Wait{timer};
    }
}

void Bomb::OnPhysicsTick() {
    // Inside a physics tick frameTime is the step length.
    if (rb) drift::Run(*rb, time().frameTime, multiplier, static_cast<float>(velocity));
}

void Bomb::OnContact(const Contact& contact) {
    drift::Bounce(contact, rb.get(), multiplier, collisionForce, sideCollisionForce);
}

bool Bomb::LevelOver() const {
    const LevelState* gm = scene().FindFirst<LevelState>();
    return gm && !gm->active;
}

void Bomb::Hitted() {
    if (ended_ || LevelOver()) return;
    if (transform().localScale.x <= minSize + kScaleSlack) {
        DestroyBomb();
        return;
    }
    transform().localScale -= glm::vec3(decreaser);
    if (transform().localScale.x <= minSize + kScaleSlack) DestroyBomb();
}

void Bomb::DestroyBomb() {
    if (ended_ || LevelOver()) return;
    ended_ = true;
    sound::Play("BombDestroy", transform().position());
    if (destroyed) Spawn(*destroyed, transform().position(), kNoRotation);
    BombSpawner::noOfBomb = SatSub(BombSpawner::noOfBomb, 1);
    Remove(gameObject());
}

void Bomb::GameOver() {
    if (ended_) return;
    ended_ = true;
    if (blast) Spawn(*blast, transform().position(), kNoRotation);
    sound::Play("Blast", transform().position());
    // After the level has ended this still explodes, but the game manager ignores the call.
    if (LevelState* gm = scene().FindFirst<LevelState>()) gm->GameOver();
    Remove(gameObject());
}

}  // namespace gf
