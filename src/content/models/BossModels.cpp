// BossModels: parts, shapes and effects of the spawner boss, the boss bomb and the robot.
#include "content/models/BossModels.h"

#include <string>

#include "content/sound/BossSounds.h"
#include "content/tuning/BossTuning.h"
#include "content/models/GermModel.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Palette.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"

namespace gf::boss_models {

namespace {

using hazard_parts::AddPart;
using hazard_parts::Effect;
using hazard_parts::Fireball;
using hazard_parts::Smoke;
using hazard_parts::Sparks;
namespace bt = boss_tuning;

ParticleEffect& Emitter(GameObject& parent, const std::string& name, const glm::vec3& at,
                        ParticleSettings settings) {
    GameObject& holder = parent.scene().CreateObject(name, &parent.transform());
    holder.transform().localPosition = at;
    auto& effect = holder.AddComponent<ParticleEffect>();
    settings.playOnStart = false;
    effect.settings = settings;
    return effect;
}

AudioSource& Source(GameObject& parent, const std::string& name, std::shared_ptr<const AudioClip> clip,
                    float volume) {
    GameObject& holder = parent.scene().CreateObject(name, &parent.transform());
    auto& source = holder.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.volume = volume;
    return source;
}

ParticleSettings WaveBurst() {
    ParticleSettings s = Sparks(bt::kSpawnerSkin, 50, 6.0f);
    s.sizeStart = 0.45f;
    s.gravity = 2.0f;
    s.radius = 0.6f;
    return s;
}

ParticleSettings GrowthPuff(glm::vec4 colour) {
    ParticleSettings s = Sparks(colour, 18, 3.0f);
    s.coneAngle = 60.0f;
    s.gravity = -2.0f;
    s.radius = 0.8f;
    return s;
}

ParticleSettings Taunt() {
    ParticleSettings s = Sparks(palette::kWarning, 40, 5.0f);
    s.lifetimeMax = 1.2f;
    s.gravity = -1.0f;
    s.radius = 1.0f;
    return s;
}

Condition Trigger(const char* name) {
    return Condition{name, ParamKind::Trigger, true, 0};
}

// Idle: a slow bob and sway. Hit: a quick squash with a white flash.
AnimatorDefRef SpawnerBossAnimator() {
    AnimatorDef def;
    def.name = "SpawnerBoss";
    AnimationClip idle;
    idle.name = "Idle";
    idle.loop = true;
    idle.offsetY = Curve{{{0.0f, 0.0f}, {0.6f, 0.18f}, {1.2f, 0.0f}, {1.8f, -0.18f}, {2.4f, 0.0f}}};
    idle.roll = Curve{{{0.0f, 0.0f}, {0.6f, 6.0f}, {1.8f, -6.0f}, {2.4f, 0.0f}}};
    AnimationClip hit;
    hit.name = "Hit";
    hit.scaleX = Curve{{{0.0f, 1.0f}, {0.06f, 1.14f}, {0.18f, 1.0f}}};
    hit.scaleY = Curve{{{0.0f, 1.0f}, {0.06f, 0.86f}, {0.18f, 1.0f}}};
    hit.scaleZ = hit.scaleX;
    hit.colorMix = Curve{{{0.0f, 0.0f}, {0.04f, 0.7f}, {0.18f, 0.0f}}};
    hit.mixColor = {1.0f, 1.0f, 1.0f, 1.0f};
    def.states.push_back(AnimationState{"Idle", std::move(idle)});
    def.states.push_back(AnimationState{"Hit", std::move(hit)});
    def.transitions.push_back({"*", "Hit", {Trigger("Hit")}, false});
    def.transitions.push_back({"Hit", "Idle", {}, true});
    return std::make_shared<const AnimatorDef>(std::move(def));
}

}  // namespace

BossEffects MakeBossEffects() {
    BossEffects e;
    e.spawnerBlast = Effect("spawnerBossBlast", {Fireball(2.6f), Sparks(bt::kSpawnerSkin, 70, 12.0f),
                                                 Sparks(bt::kSpawnerCrown, 30, 9.0f), Smoke(2.2f)});
    e.bossBombDefused = Effect("bossBombDefused", {Sparks(hazard_tuning::kDefused, 80, 9.0f), Smoke(1.4f)});
    e.bossBombBlast =
        Effect("bossBombBlast", {Fireball(3.4f), Smoke(3.0f), Sparks(hazard_tuning::kFire, 60, 15.0f)});
    e.robotSwallow = Effect("roboHitted", {Sparks(bt::kRobotEye, 26, 5.0f), Smoke(0.7f)});
    e.robotBeaten = Effect("robotBeaten", {Fireball(2.3f), Sparks(bt::kRobotMetal, 70, 11.0f), Smoke(2.0f)});
    return e;
}

BossBody BuildSpawnerBossBody(GameObject& root, const hazard_parts::Meshes& meshes) {
    Scene& scene = root.scene();
    BossBody b;
    // A trigger: the viruses and bombs it drops fall through it, the gun's ray still finds it.
    auto& ball = root.AddComponent<SphereShape>();
    ball.radius = bt::kSpawnerRadius;
    ball.SetTrigger(true);

    // The clips move the model, not the boss: its position belongs to the path.
    GameObject& anim = scene.CreateObject("anim", &root.transform());
    b.anim = &anim.AddComponent<AnimationController>();
    b.anim->def = SpawnerBossAnimator();
    const MaterialRef skin = MakeMaterial("spawner boss", bt::kSpawnerSkin, 0.55f, 0.1f);
    const MaterialRef crown = MakeMaterial("spawner boss crown", bt::kSpawnerCrown, 0.9f, 0.35f);
    GameObject& model = BuildGermModel(scene, &anim.transform(), MakeGermLook(), MakeSpikedSphere(16, 0.3f),
                                       skin, bt::kSpawnerRadius);
    b.flash = model.GetComponent<MeshRenderer>();
    // In the model's unit space (ball radius 0.5): a crown of three spikes on a ring.
    AddPart(model, "crownRing", meshes.torus, crown, {0.0f, 0.58f, 0.0f}, {0.5f, 0.6f, 0.5f});
    for (const float x : {-0.16f, 0.0f, 0.16f})
        AddPart(model, "crownSpike", meshes.cone, crown, {x, 0.76f, 0.0f},
                {0.14f, x == 0.0f ? 0.32f : 0.24f, 0.14f});

    b.spawnParticle = &Emitter(root, "spawnParticle", bt::kSpawnerDrop, WaveBurst());
    b.spawnPos = &scene.CreateObject("spawnPos", &root.transform());
    b.spawnPos->transform().localPosition = bt::kSpawnerDrop;
    b.lossEffect = &Emitter(root, "lossEffect", {0.0f, 0.0f, 0.0f}, Taunt());
    b.lossSound = &Source(root, "lossSound", MakeBossTaunt(), 0.8f);
    return b;
}

BossBody BuildBossBombBody(GameObject& root, const hazard_parts::Meshes& meshes) {
    Scene& scene = root.scene();
    BossBody b;
    root.tag = "Bomb";
    root.transform().localScale = glm::vec3(bt::kBossBombScale);
    b.body = &root.AddComponent<Body>();
    b.body->mass = bt::kBossBombMass;
    b.body->freezeRotation = glm::bvec3(true);
    auto& ball = root.AddComponent<SphereShape>();
    ball.radius = bt::kBossBombRadius;
    ball.bounciness = bt::kBossBombBounciness;
    ball.friction = 0.0f;

    GameObject& model = scene.CreateObject("model", &root.transform());
    model.transform().localScale = glm::vec3(2.0f * bt::kBossBombRadius);
    const MaterialRef shell = MakeMaterial("boss bomb shell", bt::kBossBombShell, 0.85f);
    const MaterialRef band = MakeMaterial("boss bomb band", bt::kBossBombBand, 0.5f, 0.5f);
    const MaterialRef metal = MakeMaterial("boss bomb cap", {0.55f, 0.57f, 0.62f, 1.0f}, 0.8f);
    const MaterialRef glow = MakeMaterial("boss bomb eyes", palette::kSpark, 0.2f, 1.0f);
    b.flash = &AddPart(model, "shell", meshes.mine, shell, {0, 0, 0}, glm::vec3(1.0f));
    AddPart(model, "band", meshes.torus, band, {0, 0, 0}, {1.08f, 1.3f, 1.08f});
    AddPart(model, "cap", meshes.cylinder, metal, {0.0f, 0.5f, 0.0f}, {0.3f, 0.12f, 0.3f});
    AddPart(model, "fuse", meshes.cylinder, metal, {0.0f, 0.62f, 0.0f}, {0.05f, 0.16f, 0.05f});
    // Angry eyes towards the player.
    for (const float side : {-1.0f, 1.0f})
        AddPart(model, "eye", meshes.sphere, glow, {0.15f * side, 0.14f, -0.46f}, {0.17f, 0.09f, 0.06f},
                glm::angleAxis(glm::radians(-18.0f * side), glm::vec3(0.0f, 0.0f, 1.0f)));
    GameObject& spark = scene.CreateObject("spark", &model.transform());
    spark.transform().localPosition = {0.0f, 0.72f, 0.0f};
    ParticleSettings fuse = Sparks(palette::kSpark, 0, 1.8f);
    fuse.rate = 40.0f;
    fuse.loop = true;
    fuse.lifetimeMin = 0.15f;
    fuse.lifetimeMax = 0.4f;
    fuse.coneAngle = 50.0f;
    fuse.radius = 0.0f;
    spark.AddComponent<ParticleEffect>().settings = fuse;

    b.growthEffect = &Emitter(root, "growthEffect", {0.0f, 0.0f, 0.0f}, GrowthPuff(bt::kBossBombBand));
    // It grows every step: quieter than the robot, which grows only when it swallows.
    b.growthSound = &Source(root, "growthSound", MakeBossGrowth(), 0.3f);
    return b;
}

BossBody BuildRobotBody(GameObject& root, const hazard_parts::Meshes& meshes) {
    BossBody b;
    root.tag = "Boss";
    root.transform().localScale = glm::vec3(bt::kRobotScale);
    b.body = &root.AddComponent<Body>();
    b.body->mass = bt::kRobotMass;
    b.body->freezeRotation = glm::bvec3(true);
    b.body->freezePosition = {false, false, true};
    auto& box = root.AddComponent<BoxShape>();
    box.size = bt::kRobotSize;
    box.friction = 0.0f;

    // In the body's space: 1.3 wide, 2 tall, 1.1 deep, centred; the face looks along -z.
    const MaterialRef metal = MakeMaterial("robot", bt::kRobotMetal, 0.8f);
    const MaterialRef dark = MakeMaterial("robot joints", bt::kRobotDark, 0.6f);
    const MaterialRef eye = MakeMaterial("robot eye", bt::kRobotEye, 0.3f, 1.0f);
    const MaterialRef mouth = MakeMaterial("robot mouth", {0.05f, 0.05f, 0.07f, 1.0f}, 0.2f);
    b.flash = &AddPart(root, "meshRenderer", meshes.box, metal, {0.0f, -0.05f, 0.0f}, {1.2f, 1.0f, 1.0f});
    // The flash colours the torso only, so it keeps a material of its own.
    AddPart(root, "head", meshes.box, MakeMaterial("robot head", bt::kRobotMetal, 0.8f), {0.0f, 0.72f, 0.0f},
            {0.9f, 0.5f, 0.85f});
    AddPart(root, "visor", meshes.box, eye, {0.0f, 0.76f, -0.43f}, {0.7f, 0.14f, 0.04f});
    AddPart(root, "mouth", meshes.box, mouth, {0.0f, -0.08f, -0.51f}, {0.85f, 0.34f, 0.04f});
    AddPart(root, "antenna", meshes.cylinder, dark, {0.0f, 1.08f, 0.0f}, {0.05f, 0.25f, 0.05f});
    AddPart(root, "antennaTip", meshes.sphere, eye, {0.0f, 1.22f, 0.0f}, glm::vec3(0.1f));
    for (const float side : {-1.0f, 1.0f}) {
        AddPart(root, "arm", meshes.box, dark, {0.72f * side, -0.05f, 0.0f}, {0.18f, 0.8f, 0.3f});
        AddPart(root, "leg", meshes.cylinder, dark, {0.3f * side, -0.78f, 0.0f}, {0.28f, 0.45f, 0.28f});
    }

    b.growthEffect = &Emitter(root, "growthEffect", {0.0f, 0.6f, 0.0f}, GrowthPuff(bt::kRobotEye));
    b.growthSound = &Source(root, "growthSound", MakeBossGrowth(), 0.45f);
    b.lossEffect = &Emitter(root, "lossEffect", {0.0f, 0.8f, 0.0f}, Taunt());
    b.lossSound = &Source(root, "lossSound", MakeBossTaunt(), 0.8f);
    return b;
}

}  // namespace gf::boss_models
