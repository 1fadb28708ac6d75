// The practice range's third-person character.
#include "content/range/RangeCharacter.h"

#include <initializer_list>

#include "content/kit/ModelKit.h"
#include "controls/CharacterAnimations.h"
#include "controls/CharacterWeaponSets.h"
#include "core/AnimatorParams.h"
#include "platform/AnimationController.h"
#include "platform/Body.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace gf::range {

namespace {

constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.35f;

Curve Keys(std::initializer_list<std::pair<float, float>> keys) {
    return Curve{std::vector(keys)};
}

// The figure's clips, relative to its rest pose. The states follow the "Action" int of CharacterAnimations.
AnimatorDefRef FigureClips() {
    auto def = std::make_shared<AnimatorDef>();
    def->name = "Character";
    AnimationState stay{"Stay", {}};
    stay.clip.name = "Stay";
    stay.clip.loop = true;
    stay.clip.scaleY = Keys({{0.0f, 1.0f}, {1.2f, 1.015f}, {2.4f, 1.0f}});
    AnimationState walk{"Walk", {}};
    walk.clip.name = "Walk";
    walk.clip.loop = true;
    walk.clip.offsetY = Keys({{0.0f, 0.0f}, {0.25f, 0.05f}, {0.5f, 0.0f}, {0.75f, 0.05f}, {1.0f, 0.0f}});
    walk.clip.roll = Keys({{0.0f, -3.0f}, {0.5f, 3.0f}, {1.0f, -3.0f}});
    AnimationState run{"Run", {}};
    run.clip.name = "Run";
    run.clip.loop = true;
    run.clip.offsetY = Keys({{0.0f, 0.0f}, {0.15f, 0.12f}, {0.3f, 0.0f}, {0.45f, 0.12f}, {0.6f, 0.0f}});
    // The figure's front is its -z side: leaning into the run is a negative pitch.
    run.clip.pitch = Keys({{0.0f, -10.0f}, {0.6f, -10.0f}});
    run.clip.roll = Keys({{0.0f, -5.0f}, {0.3f, 5.0f}, {0.6f, -5.0f}});
    AnimationState attack{"Attack", {}};
    attack.clip.name = "Attack";
    attack.clip.loop = true;
    attack.clip.pitch = Keys({{0.0f, 0.0f}, {0.05f, 6.0f}, {0.3f, 0.0f}});
    attack.clip.offsetZ = Keys({{0.0f, 0.0f}, {0.05f, 0.06f}, {0.3f, 0.0f}});
    def->states = {stay, walk, run, attack};
    const char* names[] = {"Stay", "Walk", "Run", "Attack"};
    for (int i = 0; i < 4; ++i)
        def->transitions.push_back({"*", names[i], {Condition{params::Action, ParamKind::Int, true, i}}});
    return def;
}

}  // namespace

GameObject& BuildCharacter(Scene& scene, glm::vec3 feet) {
    const MaterialRef skin = MakeMaterial("Skin", {0.96f, 0.78f, 0.62f, 1.0f}, 0.2f);
    const MaterialRef shirt = MakeMaterial("Shirt", {0.15f, 0.55f, 0.95f, 1.0f}, 0.25f);
    const MaterialRef trousers = MakeMaterial("Trousers", {0.2f, 0.22f, 0.3f, 1.0f}, 0.2f);
    const MaterialRef vest = MakeMaterial("Vest", {1.0f, 0.75f, 0.15f, 1.0f}, 0.3f);

    GameObject& root = scene.CreateObject("player");
    root.layer = kIgnoreRaysLayer;
    root.transform().SetPosition(feet);
    Body& body = root.AddComponent<Body>();
    body.mass = 70.0f;
    // Upright: the controller turns it, physics must not tip it over.
    body.freezeRotation = glm::bvec3(true);
    auto& capsule = root.AddComponent<CapsuleShape>();
    capsule.radius = kRadius;
    capsule.height = kHeight;
    capsule.center = {0.0f, 0.5f * kHeight, 0.0f};
    capsule.friction = 0.0f;

    // The figure faces its -z side; the animation moves it relative to the root.
    GameObject& figure = scene.CreateObject("figure", &root.transform());
    figure.layer = kIgnoreRaysLayer;
    auto& animator = figure.AddComponent<AnimationController>();
    animator.def = FigureClips();

    kit::AddPart(figure, "legL", MakeBox(), trousers, {-0.12f, 0.42f, 0.0f}, {0.17f, 0.84f, 0.22f});
    kit::AddPart(figure, "legR", MakeBox(), trousers, {0.12f, 0.42f, 0.0f}, {0.17f, 0.84f, 0.22f});
    kit::AddPart(figure, "torso", MakeCapsule(16, 1.6f), shirt, {0.0f, 1.18f, 0.0f}, {0.5f, 0.45f, 0.32f});
    kit::AddPart(figure, "vest", MakeBox(), vest, {0.0f, 1.2f, -0.04f}, {0.44f, 0.36f, 0.3f});
    kit::AddPart(figure, "head", MakeSphere(), skin, {0.0f, 1.66f, 0.0f}, {0.32f, 0.34f, 0.32f});
    kit::AddPart(figure, "armL", MakeCapsule(), shirt, {-0.32f, 1.18f, -0.1f}, {0.13f, 0.3f, 0.13f});
    kit::AddPart(figure, "armR", MakeCapsule(), shirt, {0.32f, 1.18f, -0.1f}, {0.13f, 0.3f, 0.13f});
    kit::AddPart(figure, "handL", MakeSphere(), skin, {-0.3f, 0.88f, -0.14f}, glm::vec3(0.12f));
    kit::AddPart(figure, "handR", MakeSphere(), skin, {0.3f, 0.88f, -0.14f}, glm::vec3(0.12f));

    // The "Rifle" weapon set, shouldered on the side that is on the right of a view from behind, pointing
    // forward (-z), so a camera over the shoulder sees it.
    GameObject& rifle = scene.CreateObject("Rifle", &figure.transform());
    rifle.layer = kIgnoreRaysLayer;
    rifle.transform().localPosition = {-0.46f, 1.22f, -0.12f};
    // The scene puts its hand guns here; the muzzle below is where the attack's flash comes out.
    GameObject& muzzle = scene.CreateObject("shootParticles", &rifle.transform());
    muzzle.layer = kIgnoreRaysLayer;
    muzzle.transform().localPosition = {0.0f, 0.0f, -0.34f};
    // Particles leave along +y: tip it to point out of the barrel (-z).
    muzzle.transform().localRotation = EulerToQuat(-90.0f, 0.0f, 0.0f);
    auto& flash = muzzle.AddComponent<ParticleEffect>();
    flash.settings.playOnStart = false;
    flash.settings.burst = 12;
    flash.settings.lifetimeMin = 0.05f;
    flash.settings.lifetimeMax = 0.12f;
    flash.settings.coneAngle = 30.0f;
    flash.settings.sizeStart = 0.14f;
    flash.settings.colorStart = {1.0f, 0.92f, 0.5f, 1.0f};
    flash.settings.colorEnd = {1.0f, 0.4f, 0.1f, 0.0f};
    flash.settings.shape = 1;

    auto& actions = root.AddComponent<CharacterAnimations>();
    actions.animator = figure.GetRef<AnimationController>();
    auto& sets = root.AddComponent<CharacterWeaponSets>();
    sets.sets.push_back({"Rifle", rifle.Self()});
    return root;
}

}  // namespace gf::range
