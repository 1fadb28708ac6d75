// SpawnerBoss: the boss that sweeps back and forth above the field, releases waves and takes one point of
// health per shot, with one recovery and an extra wave at a quarter of its health.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class AnimationController;
class LevelState;
class ParticleEffect;
class Slider;

class SpawnerBoss : public ShotTarget {
public:
    /// Burst effect where the boss is beaten.
    TemplateRef blastParticle;
    /// Gates hits and waves; receives LevelComplete.
    Ref<LevelState> gameManager;
    /// The boss's health bar.
    Ref<Slider> spawnerSlider;
    /// Where waves are released (world position of the object).
    Ref<GameObject> spawnPos;
    /// One wave: every entry, in list order.
    std::vector<TemplateRef> bombs;
    /// Played at the start of every wave.
    Ref<ParticleEffect> spawnParticle;
    /// The ends of the boss's path, world units; it crosses from one to the other in 1 s.
    glm::vec3 pointA{-3.0f, 3.0f, 0.0f};
    glm::vec3 pointB{3.0f, 3.0f, 0.0f};
    /// Receives the trigger "Hit". Put it on a child model: a clip on the boss's own object would fight the
    /// path for its position.
    Ref<AnimationController> anim;
    /// Seconds of game time between two waves (set at start by level).
    float thresholdLimit = 10.0f;
    /// Health left (set at start).
    float currHealth = 50.0f;
    /// Full health and the bar's maximum (replaced at start by level).
    float maxHealth = 50.0f;
    /// The stored "LevelNo" (set at start).
    int levelNo = 0;
    /// The one-time quarter-health recovery has happened.
    bool done = false;

    /// One hit by the player's gun: one point of health whatever the gun's damage. Nothing once the level
    /// has ended.
    void Hitted();
    Rule ShotRule() const override { return {.order = ShotOrder::SpawnerBoss, .roboImpact = true}; }
    void Struck(LevelState*) override { Hitted(); }
    /// The boss's position on its path at a game clock (seconds).
    glm::vec3 PathPoint(double clock) const;

    void OnStart() override;
    void OnFrame() override;

private:
    Sequence SpawnBombs();
    void SpawnCopy(const TemplateRef& tpl);

    // Removal applies at the frame's end; a second hit in the same frame must not beat it twice.
    bool beaten_ = false;
};

}  // namespace gf
