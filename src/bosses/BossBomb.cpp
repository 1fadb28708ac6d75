// BossBomb: hits and growth pace by level, countdown or growth, the bounce and turn, defusing and going off.
#include "bosses/BossBomb.h"

#include <string>

#include "bosses/BossCommon.h"
#include "core/Drift.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/Body.h"
#include "platform/Format.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace gf {

namespace {

struct Toughness {
    int maxNo;
    /// Seconds between growth steps; 0 keeps the template's timer.
    float timer;
};

Toughness ToughnessFor(int levelNo) {
    if (levelNo <= 9) return {20, 0.0f};
    if (levelNo <= 29) return {30, 0.7f};
    if (levelNo <= 49) return {80, 0.6f};
    if (levelNo <= 79) return {120, 0.5f};
    if (levelNo <= 99) return {130, 0.4f};
    if (levelNo <= 149) return {150, 0.3f};
    // From 150 on a hit per level number, at the template's own pace.
    return {levelNo, 0.0f};
}

}  // namespace

void BossBomb::OnStart() {
    levelNo = settings().GetInt(keys::LevelNo);
    const Toughness t = ToughnessFor(levelNo);
    maxNo = t.maxNo;
    if (t.timer > 0.0f) timer = t.timer;
    decreaser = (maxSize - minSize) / static_cast<float>(maxNo);
    if (timeBomb)
        Begin(TimeBomb());
    else
        Begin(Increaser());
}

Sequence BossBomb::TimeBomb() {
    for (;;) {
        if (timeT <= 0) {
            GameOver();
            co_return;
        }
        co_await Wait{1.0};
        timeT = SatSub(timeT, 1);
    }
}

Sequence BossBomb::Increaser() {
    for (;;) {
        if (transform().localScale.x >= maxSize - boss::kScaleSlack) {
            GameOver();
            co_return;
        }
        transform().localScale += glm::vec3(kGrowthStep);
        co_await Wait{timer};
    }
}

void BossBomb::OnPhysicsTick() {
    // Inside a physics tick frameTime is the step length.
    if (rb) drift::Run(*rb, time().frameTime, multiplier, static_cast<float>(velocity));
}

void BossBomb::OnContact(const Contact& contact) {
    drift::Bounce(contact, rb.get(), multiplier, collisionForce, sideCollisionForce);
}

void BossBomb::Hitted() {
    if (ended_ || !boss::Running(gameManager)) return;
    if (transform().localScale.x <= minSize + boss::kScaleSlack) {
        DestroyBomb();
        return;
    }
    transform().localScale -= glm::vec3(decreaser);
    if (transform().localScale.x <= minSize + boss::kScaleSlack) DestroyBomb();
}

void BossBomb::DestroyBomb() {
    // Defused after the level has ended (lost to another bomb, a balloon or the ammunition): nothing.
    if (ended_ || !boss::Running(gameManager)) return;
    ended_ = true;
    sound::Play("BombDestroy", transform().position());
    if (destroyed) Spawn(*destroyed, transform().position(), kNoRotation);
    gameManager->LevelComplete();
    Remove(gameObject());
}

void BossBomb::GameOver() {
    if (ended_) return;
    ended_ = true;
    if (blast) Spawn(*blast, transform().position(), kNoRotation);
    sound::Play("Blast", transform().position());
    // After the level has ended this still explodes, but the game manager ignores the call.
    if (gameManager) gameManager->GameOver();
    Remove(gameObject());
}

}  // namespace gf
