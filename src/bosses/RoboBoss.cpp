// RoboBoss: hits by level, the walk, swallowing, shrinking under fire and the flash.
#include "bosses/RoboBoss.h"

#include <cmath>
#include <string>

#include "bosses/BossCommon.h"
#include "content/sound/SoundNames.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/Body.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace gf {

namespace {

constexpr float kSpeedScale = 100.0f;
constexpr float kLandingForceScale = 100.0f;
constexpr double kFlashSeconds = 0.5;

/// Hits from the start height to minSize by level; 0 keeps the template's value.
int HitsFor(int levelNo) {
    if (levelNo <= 19) return 30;
    if (levelNo <= 39) return 60;
    if (levelNo <= 59) return 80;
    if (levelNo <= 79) return 120;
    if (levelNo <= 99) return 130;
    if (levelNo <= 149) return 150;
    return 0;
}

}  // namespace

void RoboBoss::OnStart() {
    if (roboSlider) {
        roboSlider->SetMin(minSize);
        roboSlider->SetMax(maxSize);
    }
    levelNo = settings().GetInt(keys::LevelNo);
    if (const int hits = HitsFor(levelNo); hits > 0) maxNo = hits;
    if (maxNo < 1) {
        log().Warning("RoboBoss: maxNo " + FormatInt(maxNo) + " is below 1; using 1");
        maxNo = 1;
    }
    decreaser = (transform().localScale.y - minSize) / static_cast<float>(maxNo);
}

void RoboBoss::OnPhysicsTick() {
    if (roboSlider) roboSlider->SetValue(transform().localScale.y);
    if (!rb) return;
    // Inside a physics tick frameTime is the step length.
    const float step = time().frameTime;
    rb->SetVelocity({step * static_cast<float>(multiplier) * static_cast<float>(velocity) * kSpeedScale,
                     rb->velocity().y, 0.0f});
}

void RoboBoss::OnContact(const Contact& contact) {
    if (!contact.other || beaten_) return;
    GameObject& other = *contact.other;
    const std::string& tag = other.tag;
    if (tag == "Virus") {
        Swallow(other, increaser);
    } else if (tag == "Bomb") {
        Swallow(other, increaser + 1.0f);
    } else if (tag == "Ground") {
        if (rb) rb->AddForce(collisionForce * kLandingForceScale);
    } else if (tag == "Left" || tag == "Right") {
        multiplier = -multiplier;
        transform().localScale.x = -transform().localScale.x;
    }
}

void RoboBoss::Swallow(GameObject& food, float growth) {
    // Swallowed earlier this frame (its removal applies at the frame's end): not a second meal.
    if (food.removing()) return;
    if (roboHitted) Spawn(*roboHitted, food.transform().position(), kNoRotation);
    // Directly: none of the virus's or bomb's own ending steps (score, coins, ammunition, counts, blast).
    Remove(food);
    transform().localScale += glm::vec3(growth * static_cast<float>(multiplier), growth, growth);
    sound::Play(sounds::VDestroy, transform().position());
    // The bar still shows the height before this swallow (the physics tick set it): the swallow that first
    // fills it does not lose, the next one does.
    if (roboSlider && roboSlider->value() >= roboSlider->maxValue - boss::kScaleSlack && gameManager)
        gameManager->GameOver();
}

void RoboBoss::Hitted() {
    if (beaten_ || !boss::Running(gameManager)) return;
    if (std::abs(transform().localScale.x) <= minSize + boss::kScaleSlack) {
        DestroyBomb();
        return;
    }
    sound::Play(sounds::Error, transform().position());
    transform().localScale += glm::vec3(-decreaser * static_cast<float>(multiplier), -decreaser, -decreaser);
    Begin(hitC());
    if (std::abs(transform().localScale.y) <= minSize + boss::kScaleSlack) DestroyBomb();
}

Sequence RoboBoss::hitC() {
    if (meshRenderer && meshRenderer->material) meshRenderer->material->color = hittedColor;
    co_await Wait{kFlashSeconds};
    if (meshRenderer && meshRenderer->material) meshRenderer->material->color = normalColor;
}

void RoboBoss::DestroyBomb() {
    if (beaten_ || !boss::Running(gameManager)) return;
    beaten_ = true;
    sound::Play(sounds::BombDestroy, transform().position());
    if (destroyed) Spawn(*destroyed, transform().position(), kNoRotation);
    gameManager->LevelComplete();
    Remove(gameObject());
}

}  // namespace gf
