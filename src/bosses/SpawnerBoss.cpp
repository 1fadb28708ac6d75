// SpawnerBoss: health and wave pace by level, the path, the waves and the hit with its recovery.
#include "bosses/SpawnerBoss.h"

#include <cmath>

#include "bosses/BossCommon.h"
#include "content/sound/SoundNames.h"
#include "core/AnimatorParams.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/AnimationController.h"
#include "platform/Format.h"
#include "platform/ParticleEffect.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace gf {

namespace {

// Runs a boss that sweeps along a straight path, releases waves and loses health to hits. OnStart
// picks health and pace from the stored level, then begins SpawnBombs, a sequence that waits
// between copies while OnFrame keeps the boss moving. Hitted lowers currHealth, which OnFrame also
// copies to the bar. The timed waves and the extra wave of the recovery both go through SpawnCopy.
constexpr double kBetweenWaveCopies = 0.5;
constexpr float kRecovery = 20.0f;
constexpr float kRecoveryAtPercent = 25.0f;
// Copies land at spawnPos + (r, 0, 0), r drawn over [-2, 2): -2 to 1.
constexpr int kSpreadFrom = -2;
constexpr int kSpreadEnd = 2;

struct Pace {
    float thresholdLimit;
    float health;
};

// The first matching limit wins, so the tests must stay in ascending order; a level of 0 or below
// gets the first pace.
Pace PaceFor(int levelNo) {
    if (levelNo <= 19) return {10.0f, 40.0f};
    if (levelNo <= 39) return {7.5f, 80.0f};
    if (levelNo <= 59) return {5.0f, 100.0f};
    if (levelNo <= 119) return {5.0f, 120.0f};
    if (levelNo <= 149) return {5.0f, 150.0f};
    // From level 150 on health follows the level number: 150 gives 165.
    return {2.0f, static_cast<float>(SatAdd(levelNo, 15))};
}

}  // namespace

void SpawnerBoss::OnStart() {
    levelNo = settings().GetInt(keys::LevelNo);
    const Pace pace = PaceFor(levelNo);
    thresholdLimit = pace.thresholdLimit;
    currHealth = maxHealth = pace.health;
    if (spawnerSlider) {
        spawnerSlider->SetMax(maxHealth);
        spawnerSlider->SetValue(currHealth);
    }
    // Comes last, so the pace is set before SpawnBombs waits on it.
    Begin(SpawnBombs());
}

glm::vec3 SpawnerBoss::PathPoint(double clock) const {
    // Ping-pong between 0 and 1 with a period of 2 s.
    const double phase = std::fmod(std::abs(clock), 2.0);
    // A clock of 1.25 gives 0.75, on the way back to pointA; with the default ends that is x =
    // 1.5.
    const float t = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
    return pointA + (pointB - pointA) * t;
}

void SpawnerBoss::OnFrame() {
    if (spawnerSlider) spawnerSlider->SetValue(currHealth);
    transform().SetPosition(PathPoint(time().clock));
}

void SpawnerBoss::SpawnCopy(const TemplateRef& tpl) {
    const int r = random().Int(kSpreadFrom, kSpreadEnd);
    if (!tpl || !spawnPos) return;
    Spawn(*tpl, spawnPos->transform().position() + glm::vec3(static_cast<float>(r), 0.0f, 0.0f), kNoRotation);
}

Sequence SpawnerBoss::SpawnBombs() {
    for (;;) {
        // Looked at only between waves: a wave that has begun is finished even after the level ended.
        if (!boss::Running(gameManager)) co_return;
        // Waiting first delays the opening wave too. Each copy adds its own 0.5 s, so three bombs
        // at a limit of 10 start a wave every 11.5 s.
        co_await Wait{thresholdLimit};
        if (spawnParticle) spawnParticle->Play();
        for (std::size_t i = 0; i < bombs.size(); ++i) {
            const TemplateRef tpl = bombs[i];
            SpawnCopy(tpl);
            co_await Wait{kBetweenWaveCopies};
        }
    }
}

void SpawnerBoss::Hitted() {
    if (beaten_ || !boss::Running(gameManager)) return;
    currHealth -= 1.0f;
    if (anim) anim->SetTrigger(params::Hit);
    sound::Play(sounds::Land4, transform().position());

    // The recovery comes before the death test, once per boss.
    if (!done && maxHealth > 0.0f && currHealth / maxHealth * 100.0f <= kRecoveryAtPercent) {
        // With 40 health the 30th hit leaves 10, exactly 25 percent, and lifts it to 30; the boss
        // then takes 60 hits in all.
        currHealth += kRecovery;
        done = true;
        if (spawnParticle) spawnParticle->Play();
        // These copies come all at once, without the half-second gaps of a timed wave.
        for (std::size_t i = 0; i < bombs.size(); ++i) SpawnCopy(bombs[i]);
    }
    if (spawnerSlider) spawnerSlider->SetValue(currHealth);

    if (currHealth <= 0.0f) {
        beaten_ = true;
        sound::Play(sounds::BombDestroy, transform().position());
        gameManager->LevelComplete();
        if (blastParticle) Spawn(*blastParticle, transform().position(), kNoRotation);
        Remove(gameObject());
    }
}

}  // namespace gf
