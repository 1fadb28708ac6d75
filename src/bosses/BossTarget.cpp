// BossTarget: the robot or what it is about to swallow, the most urgent bomb, the spawner boss.
#include "bosses/BossTarget.h"

#include <limits>

#include "bosses/BossBomb.h"
#include "bosses/BossCommon.h"
#include "bosses/RoboBoss.h"
#include "bosses/SpawnerBoss.h"
#include "hazards/Bomb.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace gf {

namespace {

// A bomb that goes off sooner than this is shot before the spawner boss.
constexpr float kUrgentSeconds = 6.0f;
// A virus this close to the robot (world units between centres) may be swallowed before it can turn away.
constexpr float kSwallowReach = 4.5f;

/// Seconds until a bomb goes off if nobody shoots it.
float SecondsLeft(const BouncingBomb& b) {
    if (b.timeBomb) return static_cast<float>(b.timeT);
    return (b.maxSize - b.transform().localScale.x) / b.growthStep() * b.timer;
}

std::optional<glm::vec3> RobotTarget(Scene& scene, const RoboBoss& robot) {
    const glm::vec3 at = robot.transform().position();
    const bool full = robot.roboSlider
                          ? robot.roboSlider->value() >= robot.roboSlider->maxValue - boss::kScaleSlack
                          : robot.transform().localScale.y >= robot.maxSize - boss::kScaleSlack;
    if (full) {
        const Virus* nearest = nullptr;
        float best = kSwallowReach;
        for (const Virus* v : scene.FindAll<Virus>()) {
            // Gliding in: shots pass through it, and it cannot be swallowed yet either.
            if (v->circleCollider && !v->circleCollider->shapeEnabled()) continue;
            const float d = glm::length(v->transform().position() - at);
            if (d < best) {
                best = d;
                nearest = v;
            }
        }
        if (nearest) return nearest->transform().position();
    }
    return at;
}

}  // namespace

std::optional<glm::vec3> BossTarget(Scene& scene) {
    if (const RoboBoss* robot = scene.FindFirst<RoboBoss>()) return RobotTarget(scene, *robot);

    const SpawnerBoss* spawnerBoss = scene.FindFirst<SpawnerBoss>();
    const BossBomb* bossBomb = scene.FindFirst<BossBomb>();
    if (!spawnerBoss && !bossBomb) return std::nullopt;

    std::optional<glm::vec3> soonest;
    float soonestSeconds = std::numeric_limits<float>::infinity();
    auto consider = [&](float seconds, const glm::vec3& at) {
        if (seconds < soonestSeconds) {
            soonestSeconds = seconds;
            soonest = at;
        }
    };
    for (const Bomb* b : scene.FindAll<Bomb>()) consider(SecondsLeft(*b), b->transform().position());
    for (const BossBomb* b : scene.FindAll<BossBomb>()) consider(SecondsLeft(*b), b->transform().position());

    if (!spawnerBoss) return soonest;
    if (soonest && soonestSeconds < kUrgentSeconds) return soonest;
    const Time& time = scene.engine().time();
    return spawnerBoss->PathPoint(time.clock + static_cast<double>(time.frameTime));
}

}  // namespace gf
