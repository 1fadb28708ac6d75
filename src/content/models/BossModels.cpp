// BossModels: parts, shapes and effects of the spawner boss, the boss bomb and the robot.
#include "content/models/BossModels.h"

#include <cmath>
#include <string>

#include "content/kit/ModelKit.h"
#include "content/models/GermModel.h"
#include "content/models/Shadows.h"
#include "content/sound/BossSounds.h"
#include "content/tuning/BossTuning.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Palette.h"
#include "core/AnimatorParams.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "views/DropIn.h"
#include "views/SizeReaction.h"

namespace gf::boss_models {

namespace {

using hazard_parts::Effect;
using hazard_parts::Fireball;
using hazard_parts::Smoke;
using hazard_parts::Sparks;
namespace bt = boss_tuning;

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
    def.transitions.push_back({"*", "Hit", {Trigger(params::Hit)}, false});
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

    // It drops in while the boss level holds its breath; the clips move the model, not the boss: its
    // position belongs to the path.
    GameObject& entrance = scene.CreateObject("entrance", &root.transform());
    entrance.AddComponent<DropIn>().rise = bt::kEntranceRise;
    GameObject& anim = scene.CreateObject("anim", &entrance.transform());
    b.anim = &anim.AddComponent<AnimationController>();
    b.anim->def = SpawnerBossAnimator();
    const MaterialRef skin = MakeMaterial("spawner boss", bt::kSpawnerSkin, 0.55f, 0.1f);
    const MaterialRef crown = MakeMaterial("spawner boss crown", bt::kSpawnerCrown, 0.9f, 0.35f);
    const MaterialRef dark = MakeMaterial("spawner boss hatch", {0.16f, 0.05f, 0.22f, 1.0f}, 0.4f);
    const MaterialRef glow = MakeMaterial("spawner boss glow", bt::kSpawnerCrown, 0.2f, 0.9f);
    // More and shorter spikes than a germ's, so the outline reads as a boss's, not a big germ's.
    GameObject& model = BuildGermModel(scene, &anim.transform(), MakeGermLook(), MakeSpikedSphere(14, 0.16f),
                                       skin, bt::kSpawnerRadius);
    b.flash = model.GetComponent<MeshRenderer>();
    // In the model's unit space (ball radius 0.5). Angry brows over the eyes.
    for (const float side : {-1.0f, 1.0f})
        kit::AddPart(model, "brow", meshes.box, dark, {0.17f * side, 0.36f, -0.43f}, {0.22f, 0.05f, 0.06f},
                     glm::angleAxis(glm::radians(16.0f * side), glm::vec3(0.0f, 0.0f, 1.0f)));
    // A crown of five points sitting on the ball.
    kit::AddPart(model, "crownRing", meshes.torus, crown, {0.0f, 0.47f, 0.0f}, {0.46f, 0.5f, 0.46f});
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(-90.0f + 36.0f * static_cast<float>(i - 2) * 1.3f);
        const float x = 0.2f * std::cos(a + glm::radians(90.0f)) * -1.0f;
        const float z = -0.2f * std::sin(a + glm::radians(90.0f)) + 0.0f;
        kit::AddPart(model, "crownSpike", meshes.cone, crown, {x, 0.58f, z},
                     {0.1f, i == 2 ? 0.22f : 0.16f, 0.1f});
    }
    kit::AddPart(model, "crownJewel", meshes.sphere, glow, {0.0f, 0.5f, -0.2f}, glm::vec3(0.08f));
    // The hatch the waves drop from, under the ball.
    kit::AddPart(model, "hatch", meshes.cylinder, dark, {0.0f, -0.47f, 0.0f}, {0.34f, 0.06f, 0.34f});
    kit::AddPart(model, "hatchGlow", meshes.cylinder, glow, {0.0f, -0.5f, 0.0f}, {0.22f, 0.02f, 0.22f});

    b.spawnParticle = &kit::AddEmitter(root, "spawnParticle", bt::kSpawnerDrop, WaveBurst());
    b.spawnPos = &scene.CreateObject("spawnPos", &root.transform());
    b.spawnPos->transform().localPosition = bt::kSpawnerDrop;
    b.lossEffect = &kit::AddEmitter(root, "lossEffect", {0.0f, 0.0f, 0.0f}, Taunt());
    b.lossSound = &Source(root, "lossSound", MakeBossTaunt(), 0.8f);
    shadows::AddBlobShadow(root, bt::kSpawnerRadius, shadows::MakeShadowLook());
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

    GameObject& entrance = scene.CreateObject("entrance", &root.transform());
    entrance.AddComponent<DropIn>().rise = bt::kEntranceRise / bt::kBossBombScale;
    GameObject& model = scene.CreateObject("model", &entrance.transform());
    model.transform().localScale = glm::vec3(2.0f * bt::kBossBombRadius);
    const MaterialRef shell = MakeMaterial("boss bomb shell", bt::kBossBombShell, 0.85f);
    const MaterialRef band = MakeMaterial("boss bomb band", bt::kBossBombBand, 0.5f, 0.5f);
    const MaterialRef metal = MakeMaterial("boss bomb cap", {0.55f, 0.57f, 0.62f, 1.0f}, 0.8f);
    const MaterialRef glow = MakeMaterial("boss bomb eyes", palette::kSpark, 0.2f, 1.0f);
    const MaterialRef teeth = MakeMaterial("boss bomb teeth", {0.95f, 0.95f, 0.90f, 1.0f}, 0.5f, 0.1f);
    b.flash = &kit::AddPart(model, "shell", meshes.mine, shell, {0, 0, 0}, glm::vec3(1.0f));
    MeshRenderer& belt = kit::AddPart(model, "band", meshes.torus, band, {0, 0, 0}, {1.08f, 1.3f, 1.08f});
    // Hazard stripes round the belt set it apart from the field's bombs.
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(22.5f + 45.0f * static_cast<float>(i));
        kit::AddPart(model, "stripe", meshes.box, shell, {0.54f * std::sin(a), 0.0f, 0.54f * std::cos(a)},
                     {0.08f, 0.14f, 0.04f}, glm::angleAxis(a, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    kit::AddPart(model, "cap", meshes.cylinder, metal, {0.0f, 0.5f, 0.0f}, {0.3f, 0.12f, 0.3f});
    kit::AddPart(model, "fuse", meshes.cylinder, metal, {0.0f, 0.62f, 0.0f}, {0.05f, 0.16f, 0.05f});
    // Angry eyes and a toothy grin towards the player.
    for (const float side : {-1.0f, 1.0f})
        kit::AddPart(model, "eye", meshes.sphere, glow, {0.15f * side, 0.18f, -0.45f}, {0.17f, 0.09f, 0.06f},
                     glm::angleAxis(glm::radians(-18.0f * side), glm::vec3(0.0f, 0.0f, 1.0f)));
    kit::AddPart(model, "grin", meshes.box, teeth, {0.0f, -0.2f, -0.44f}, {0.36f, 0.08f, 0.06f});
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

    // Each hit shrinks it: the shell and belt flash white.
    auto& react = root.AddComponent<SizeReaction>();
    react.flash = {b.flash->Self<MeshRenderer>(), belt.Self<MeshRenderer>()};
    react.flashMaterial = MakeMaterial("boss bomb flash", {1.0f, 1.0f, 1.0f, 1.0f}, 0.2f, 0.8f);

    b.growthEffect =
        &kit::AddEmitter(root, "growthEffect", {0.0f, 0.0f, 0.0f}, GrowthPuff(bt::kBossBombBand));
    // It grows every step: quieter than the robot, which grows only when it swallows.
    b.growthSound = &Source(root, "growthSound", MakeBossGrowth(), 0.3f);
    shadows::AddBlobShadow(root, bt::kBossBombRadius, shadows::MakeShadowLook());
    return b;
}

BossBody BuildRobotBody(GameObject& root, const hazard_parts::Meshes& meshes) {
    Scene& scene = root.scene();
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

    GameObject& entrance = scene.CreateObject("entrance", &root.transform());
    entrance.AddComponent<DropIn>().rise = bt::kEntranceRise / bt::kRobotScale;
    GameObject& model = scene.CreateObject("model", &entrance.transform());
    // Parts are given in fractions of the body box (x, y, z each from -0.5 to 0.5), so the model fills the
    // collider whatever its size; the face looks along -z.
    const glm::vec3 S = bt::kRobotSize;
    const auto Fit = [&](GameObject& parent, const char* name, const std::shared_ptr<const Mesh>& mesh,
                         const MaterialRef& material, glm::vec3 at, glm::vec3 size) -> MeshRenderer& {
        return kit::AddPart(parent, name, mesh, material, at * S, size * S);
    };
    const MaterialRef metal = MakeMaterial("robot", bt::kRobotMetal, 0.8f);
    const MaterialRef trim = MakeMaterial("robot trim", bt::kRobotMetal, 0.8f);
    const MaterialRef dark = MakeMaterial("robot joints", bt::kRobotDark, 0.6f);
    const MaterialRef eye = MakeMaterial("robot eye", bt::kRobotEye, 0.3f, 1.0f);
    const MaterialRef mouth = MakeMaterial("robot mouth", {0.05f, 0.05f, 0.07f, 1.0f}, 0.2f);
    const MaterialRef teeth = MakeMaterial("robot teeth", {0.92f, 0.92f, 0.88f, 1.0f}, 0.6f);
    const MaterialRef warn = MakeMaterial("robot stripes", {1.0f, 0.78f, 0.12f, 1.0f}, 0.5f, 0.1f);

    // The torso is the belly the robot stores what it eats in: wide at the shoulders, a furnace window.
    // The flash colours the torso only, so it keeps a material of its own.
    b.flash = &Fit(model, "meshRenderer", meshes.box, metal, {0.0f, -0.08f, 0.0f}, {0.72f, 0.46f, 0.8f});
    Fit(model, "belly", meshes.sphere, eye, {0.0f, -0.1f, -0.4f}, {0.3f, 0.18f, 0.06f});
    Fit(model, "stripeL", meshes.box, warn, {-0.25f, -0.28f, -0.41f}, {0.14f, 0.04f, 0.02f});
    Fit(model, "stripeR", meshes.box, warn, {0.25f, -0.28f, -0.41f}, {0.14f, 0.04f, 0.02f});
    // The head, a wide one-eyed visor on top.
    Fit(model, "head", meshes.box, trim, {0.0f, 0.31f, 0.0f}, {0.56f, 0.2f, 0.7f});
    Fit(model, "visor", meshes.box, mouth, {0.0f, 0.33f, -0.36f}, {0.46f, 0.1f, 0.02f});
    Fit(model, "eye", meshes.sphere, eye, {0.0f, 0.33f, -0.37f}, {0.16f, 0.08f, 0.03f});
    Fit(model, "antenna", meshes.cylinder, dark, {0.0f, 0.44f, 0.0f}, {0.03f, 0.08f, 0.03f});
    Fit(model, "antennaTip", meshes.sphere, eye, {0.0f, 0.48f, 0.0f}, {0.07f, 0.05f, 0.07f});
    // The jaw hangs from a hinge at the top of the mouth and swings open to swallow.
    Fit(model, "mouth", meshes.box, mouth, {0.0f, 0.12f, -0.38f}, {0.5f, 0.1f, 0.04f});
    GameObject& jaw = scene.CreateObject("jaw", &model.transform());
    jaw.transform().localPosition = glm::vec3(0.0f, 0.18f, -0.36f) * S;
    Fit(jaw, "jawPlate", meshes.box, dark, {0.0f, -0.08f, -0.03f}, {0.58f, 0.1f, 0.06f});
    for (int i = 0; i < 4; ++i)
        Fit(jaw, "tooth", meshes.cone, teeth, {-0.18f + 0.12f * static_cast<float>(i), -0.02f, -0.05f},
            {0.05f, 0.05f, 0.02f});
    // Big shoulders and claw arms make the outline a robot's, legs planted wide.
    for (const float side : {-1.0f, 1.0f}) {
        Fit(model, "shoulder", meshes.sphere, trim, {0.4f * side, 0.12f, 0.0f}, {0.2f, 0.14f, 0.34f});
        Fit(model, "arm", meshes.cylinder, dark, {0.43f * side, -0.1f, 0.0f}, {0.08f, 0.26f, 0.1f});
        Fit(model, "fist", meshes.box, trim, {0.43f * side, -0.28f, -0.04f}, {0.14f, 0.1f, 0.22f});
        Fit(model, "leg", meshes.cylinder, dark, {0.2f * side, -0.38f, 0.0f}, {0.14f, 0.16f, 0.2f});
        Fit(model, "foot", meshes.box, trim, {0.22f * side, -0.47f, -0.06f}, {0.26f, 0.06f, 0.5f});
    }

    // A swallow opens the jaw and the body gulps.
    auto& react = root.AddComponent<SizeReaction>();
    react.jaw = jaw.Self();
    react.model = model.Self();

    b.growthEffect = &kit::AddEmitter(root, "growthEffect", {0.0f, 0.25f, 0.0f}, GrowthPuff(bt::kRobotEye));
    b.growthSound = &Source(root, "growthSound", MakeBossGrowth(), 0.45f);
    b.lossEffect = &kit::AddEmitter(root, "lossEffect", {0.0f, 0.4f, 0.0f}, Taunt());
    b.lossSound = &Source(root, "lossSound", MakeBossTaunt(), 0.8f);
    // Its feet stand on the ground: the spot spreads a little wider than the body box's half width.
    shadows::AddBlobShadow(root, 0.5f * bt::kRobotSize.x, shadows::MakeShadowLook());
    return b;
}

}  // namespace gf::boss_models
