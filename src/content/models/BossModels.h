// BossModels: the bodies of the three bosses — model, contact shape, effects and sources — and the effect
// templates their rules spawn.
#pragma once

#include <memory>

#include "content/models/HazardParts.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace gf {

class AnimationController;
class AudioSource;
class Body;
class MeshRenderer;
class ParticleEffect;

namespace boss_models {

/// The one-shot effects spawned by the bosses' rules.
struct BossEffects {
    TemplateRef spawnerBlast;     ///< the spawner boss bursts
    TemplateRef bossBombDefused;  ///< the boss bomb is shot down to size
    TemplateRef bossBombBlast;    ///< the boss bomb goes off
    TemplateRef robotSwallow;     ///< where the robot swallowed a virus or a bomb
    TemplateRef robotBeaten;      ///< the robot falls apart
};
BossEffects MakeBossEffects();

/// What the boss rules and cues are wired to.
struct BossBody {
    Body* body = nullptr;
    /// The model part whose colour flashes, with a material of its own.
    MeshRenderer* flash = nullptr;
    AnimationController* anim = nullptr;
    ParticleEffect* spawnParticle = nullptr;
    GameObject* spawnPos = nullptr;
    ParticleEffect* growthEffect = nullptr;
    AudioSource* growthSound = nullptr;
    ParticleEffect* lossEffect = nullptr;
    AudioSource* lossSound = nullptr;
};

/// The spawner boss: a giant crowned germ with a trigger ball the shots hit (it moves by its path, not by
/// physics), a "Hit" squash-and-flash clip on its model, a wave burst and drop point below it, and a taunt.
BossBody BuildSpawnerBossBody(GameObject& root, const hazard_parts::Meshes& meshes);
/// The boss bomb: a big spiked bomb on a bouncing body (object tag "Bomb"), with a growth puff and sound.
BossBody BuildBossBombBody(GameObject& root, const hazard_parts::Meshes& meshes);
/// The robot: a boxy walker with a wide mouth on an upright body (object tag "Boss"), with a growth puff
/// and sound and a taunt.
BossBody BuildRobotBody(GameObject& root, const hazard_parts::Meshes& meshes);

}  // namespace boss_models
}  // namespace gf
