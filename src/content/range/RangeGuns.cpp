// The practice range's hand guns: models, reload and scope poses, muzzle flash and impact sparks.
#include "content/range/RangeGuns.h"

#include "content/kit/ModelKit.h"
#include "core/AnimatorParams.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "weapons/Gun.h"
#include "weapons/WeaponSwitching.h"

namespace gf::range {

namespace {

// Where the guns rest in front of the camera: low and to the right.
const glm::vec3 kHoldPoint{0.3f, -0.27f, 0.85f};
// Turned a little inwards, so the barrel points towards the middle of the view.
constexpr float kHoldYaw = -4.0f;
constexpr float kGunScale = 0.75f;

Curve Keys(std::initializer_list<std::pair<float, float>> keys) {
    return Curve{std::vector(keys)};
}

// Idle, reloading (tipped down and rolled) and scoped (brought to the middle of the view, closer).
AnimatorDefRef GunPoses() {
    auto def = std::make_shared<AnimatorDef>();
    def->name = "HandGun";
    AnimationState idle{"Idle", {}};
    idle.clip.name = "Idle";
    AnimationState reload{"Reload", {}};
    reload.clip.name = "Reload";
    reload.clip.pitch = Keys({{0.0f, 0.0f}, {0.18f, 40.0f}, {0.55f, 40.0f}, {0.75f, 25.0f}});
    reload.clip.roll = Keys({{0.0f, 0.0f}, {0.18f, -25.0f}});
    reload.clip.offsetY = Keys({{0.0f, 0.0f}, {0.18f, -0.12f}});
    AnimationState scope{"Scope", {}};
    scope.clip.name = "Scope";
    scope.clip.offsetX = Keys({{0.0f, 0.0f}, {0.15f, -kHoldPoint.x}});
    // Just under the crosshair, so the sight lines up without covering what is aimed at.
    scope.clip.offsetY = Keys({{0.0f, 0.0f}, {0.15f, 0.07f}});
    scope.clip.offsetZ = Keys({{0.0f, 0.0f}, {0.15f, -0.1f}});
    def->states = {idle, reload, scope};
    const auto when = [](const char* bool_, bool value) {
        return Condition{bool_, ParamKind::Bool, value, 0};
    };
    def->transitions = {
        {"*", "Reload", {when(params::Reloading, true)}},
        {"Reload", "Scope", {when(params::Reloading, false), when(params::Scope, true)}},
        {"Reload", "Idle", {when(params::Reloading, false)}},
        {"Idle", "Scope", {when(params::Scope, true)}},
        {"Scope", "Idle", {when(params::Scope, false)}},
    };
    return def;
}

TemplateRef ImpactSparks() {
    return MakeTemplate("impactEffect", [](GameObject& root) {
        auto& fx = root.AddComponent<ParticleEffect>();
        ParticleSettings& s = fx.settings;
        s.burst = 14;
        s.lifetimeMin = 0.15f;
        s.lifetimeMax = 0.4f;
        s.speedMin = 2.0f;
        s.speedMax = 5.0f;
        s.coneAngle = 70.0f;
        s.sizeStart = 0.12f;
        s.sizeEnd = 0.0f;
        s.colorStart = {1.0f, 0.9f, 0.45f, 1.0f};
        s.colorEnd = {1.0f, 0.45f, 0.1f, 0.0f};
        s.gravity = 6.0f;
        s.shape = 1;
    });
}

void AddMuzzleFlash(Scene& scene, GameObject& gun, glm::vec3 at, Gun& g) {
    GameObject& muzzle = scene.CreateObject("muzzleFlash", &gun.transform());
    muzzle.transform().localPosition = at;
    // Particles leave along the object's +y: turn it to point down the barrel (+z).
    muzzle.transform().localRotation = EulerToQuat(90.0f, 0.0f, 0.0f);
    auto& fx = muzzle.AddComponent<ParticleEffect>();
    ParticleSettings& s = fx.settings;
    s.playOnStart = false;
    s.burst = 10;
    s.lifetimeMin = 0.04f;
    s.lifetimeMax = 0.09f;
    s.speedMin = 1.0f;
    s.speedMax = 3.0f;
    s.coneAngle = 25.0f;
    s.sizeStart = 0.09f;
    s.sizeEnd = 0.02f;
    s.colorStart = {1.0f, 0.95f, 0.6f, 1.0f};
    s.colorEnd = {1.0f, 0.55f, 0.1f, 0.0f};
    s.shape = 1;
    g.muzzleFlash = muzzle.GetRef<ParticleEffect>();
}

GameObject& MakeGunObject(Scene& scene, GameObject& parent, const char* name, Camera& camera,
                          const AnimatorDefRef& poses, const TemplateRef& sparks) {
    GameObject& gun = scene.CreateObject(name, &parent.transform());
    gun.layer = kIgnoreRaysLayer;
    gun.transform().localPosition = kHoldPoint;
    gun.transform().localRotation = EulerToQuat(0.0f, kHoldYaw, 0.0f);
    gun.transform().localScale = glm::vec3(kGunScale);
    Gun& g = gun.AddComponent<Gun>();
    g.fpsCam = camera.Self<Camera>();
    g.impactEffect = sparks;
    auto& anim = gun.AddComponent<AnimationController>();
    anim.def = poses;
    g.animator = gun.GetRef<AnimationController>();
    return gun;
}

}  // namespace

HandGuns BuildHandGuns(Scene& scene, Camera& camera) {
    const MaterialRef metal = MakeMaterial("GunMetal", {0.22f, 0.24f, 0.28f, 1.0f}, 0.7f);
    const MaterialRef grip = MakeMaterial("GunGrip", {0.45f, 0.28f, 0.16f, 1.0f}, 0.2f);
    const MaterialRef accent = MakeMaterial("GunAccent", {1.0f, 0.62f, 0.12f, 1.0f}, 0.5f);
    const AnimatorDefRef poses = GunPoses();
    const TemplateRef sparks = ImpactSparks();

    GameObject& holder = scene.CreateObject("ws", &camera.transform());
    auto& switching = holder.AddComponent<WeaponSwitching>();

    // Pistol: one shot per press, a small magazine.
    GameObject& pistol = MakeGunObject(scene, holder, "Pistol", camera, poses, sparks);
    Gun& p = *pistol.GetComponent<Gun>();
    p.oneShoot = true;
    p.damage = 25.0f;
    p.fireRate = 5.0f;
    p.maxAmmo = 8;
    p.totalAmmo = 48;
    p.impactForce = 60.0f;
    kit::AddPart(pistol, "slide", MakeBox(), metal, {0.0f, 0.03f, 0.06f}, {0.07f, 0.08f, 0.26f});
    kit::AddPart(pistol, "grip", MakeBox(), grip, {0.0f, -0.08f, -0.03f}, {0.06f, 0.16f, 0.08f},
                 EulerToQuat(-12.0f, 0, 0));
    kit::AddPart(pistol, "sight", MakeBox(), accent, {0.0f, 0.085f, 0.16f}, {0.02f, 0.025f, 0.03f});
    AddMuzzleFlash(scene, pistol, {0.0f, 0.03f, 0.21f}, p);

    // Rifle: held for automatic fire at the gun's default rate.
    GameObject& rifle = MakeGunObject(scene, holder, "Rifle", camera, poses, sparks);
    Gun& r = *rifle.GetComponent<Gun>();
    kit::AddPart(rifle, "body", MakeBox(), metal, {0.0f, 0.0f, 0.05f}, {0.08f, 0.1f, 0.42f});
    kit::AddPart(rifle, "barrel", MakeCylinder(), metal, {0.0f, 0.015f, 0.36f}, {0.035f, 0.24f, 0.035f},
                 EulerToQuat(90.0f, 0, 0));
    kit::AddPart(rifle, "stock", MakeBox(), grip, {0.0f, -0.03f, -0.22f}, {0.07f, 0.12f, 0.16f});
    kit::AddPart(rifle, "magazine", MakeBox(), accent, {0.0f, -0.11f, 0.08f}, {0.05f, 0.14f, 0.07f},
                 EulerToQuat(15.0f, 0, 0));
    kit::AddPart(rifle, "scope", MakeCylinder(), metal, {0.0f, 0.08f, 0.05f}, {0.035f, 0.14f, 0.035f},
                 EulerToQuat(90.0f, 0, 0));
    kit::AddPart(rifle, "scopeRing", MakeCylinder(), accent, {0.0f, 0.08f, 0.12f}, {0.045f, 0.02f, 0.045f},
                 EulerToQuat(90.0f, 0, 0));
    AddMuzzleFlash(scene, rifle, {0.0f, 0.015f, 0.49f}, r);

    HandGuns out;
    out.switching = switching.Self<WeaponSwitching>();
    out.pistol = p.Self<Gun>();
    out.rifle = r.Self<Gun>();
    return out;
}

void HoldInHands(GameObject& switching, GameObject& hands) {
    Transform& t = switching.transform();
    t.SetParent(&hands.transform(), false);
    t.localPosition = glm::vec3(0.0f);
    // The guns point along their +z; the character's front is its -z.
    t.localRotation = EulerToQuat(0.0f, 180.0f, 0.0f);
    // Held, the guns are seen from metres away, not from the eye: a little larger reads better.
    t.localScale = glm::vec3(1.5f);
    for (Transform* gun : t.children()) {
        gun->localPosition = glm::vec3(0.0f);
        gun->localRotation = {1.0f, 0.0f, 0.0f, 0.0f};
    }
}

}  // namespace gf::range
