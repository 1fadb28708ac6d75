// HazardTemplates: bombs with their countdown, the balloon bomb, the blaster's volume and the homing missile.
#include "content/templates/HazardTemplates.h"

#include <memory>
#include <string>

#include "content/kit/ModelKit.h"
#include "content/models/HazardParts.h"
#include "content/models/Shadows.h"
#include "content/sound/SoundBank.h"
#include "content/templates/PickupTemplates.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Palette.h"
#include "hazards/BallonBob.h"
#include "hazards/Bomb.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/WorldText.h"
#include "views/CountdownTick.h"
#include "views/MissileView.h"
#include "weapons/Blaster.h"
#include "weapons/HommingMissile.h"

namespace gf {

namespace {

using namespace hazard_parts;
namespace ht = hazard_tuning;

/// What the bomb templates share.
struct BombLook {
    // Shared ownership, because the builders run long after MakeBombs has returned and each bomb's
    // parts use these meshes.
    std::shared_ptr<const Meshes> meshes;
    MaterialRef metal, fuse, sparkTip;
    std::shared_ptr<const AudioClip> tick;
    TemplateRef destroyed, blast;
    shadows::ShadowLook shadow;
};

// Sparks is asked for a burst of 0 and then turned into a steady emitter: 30 per second living
// 0.25 s on average keeps seven or eight sparks alive. The zero radius makes them all start from
// one point, the tip of the fuse.
ParticleSettings FuseSpark() {
    ParticleSettings s = Sparks(palette::kSpark, 0, 1.6f);
    s.rate = 30.0f;
    s.loop = true;
    s.lifetimeMin = 0.15f;
    s.lifetimeMax = 0.35f;
    s.sizeStart = 0.22f;
    s.coneAngle = 50.0f;
    s.gravity = 2.0f;
    s.radius = 0.0f;
    return s;
}

// Assembles one bomb on the root: physics first, then the model, then the Bomb component, which
// needs a reference to the body. Only time bombs go on to get a label and a ticking sound. Shell
// and band come separately from the look because they differ by kind, while the look is common to
// all.
void BuildBomb(GameObject& root, const ht::BombKind& kind, const BombLook& look, const MaterialRef& shell,
               const MaterialRef& band) {
    Scene& scene = root.scene();
    const Meshes& m = *look.meshes;
    root.tag = "Bomb";
    // Set on the root, so the model, the fuse spark and the label all start at the kind's size
    // together.
    root.transform().localScale = glm::vec3(kind.startScale);

    auto& body = root.AddComponent<Body>();
    body.mass = ht::kBombMass;
    // The band and the countdown stay upright, facing the player.
    body.freezeRotation = glm::bvec3(true);
    auto& ball = root.AddComponent<SphereShape>();
    ball.radius = ht::kBombRadius;
    ball.bounciness = ht::kBombBounciness;
    ball.friction = 0.0f;

    GameObject& model = scene.CreateObject("model", &root.transform());
    // The parts below are laid out for a ball of diameter 1, and this scale brings them to the
    // diameter of the collision sphere. The cap at y = 0.5 therefore sits on the ball's surface,
    // and changing kBombRadius resizes shape and model alike.
    model.transform().localScale = glm::vec3(2.0f * ht::kBombRadius);
    // A growing bomb is a spiked mine; a time bomb a round shell.
    kit::AddPart(model, "shell", kind.timeBomb ? m.sphere : m.mine, shell, {0, 0, 0}, glm::vec3(1.0f));
    kit::AddPart(model, "band", m.torus, band, {0, 0, 0}, {1.08f, 1.3f, 1.08f});
    kit::AddPart(model, "cap", m.cylinder, look.metal, {0.0f, 0.5f, 0.0f}, {0.32f, 0.14f, 0.32f});
    kit::AddPart(model, "fuse", m.cylinder, look.fuse, {0.0f, 0.64f, 0.0f}, {0.05f, 0.18f, 0.05f});
    kit::AddPart(model, "sparkTip", m.sphere, look.sparkTip, {0.0f, 0.74f, 0.0f}, glm::vec3(0.08f));
    // A separate object at the same point as the sparkTip mesh: the mesh is the glowing dot, this
    // one throws the sparks. Move both together if the fuse changes length.
    GameObject& spark = scene.CreateObject("spark", &model.transform());
    spark.transform().localPosition = {0.0f, 0.74f, 0.0f};
    spark.AddComponent<ParticleEffect>().settings = FuseSpark();

    auto& bomb = root.AddComponent<Bomb>();
    bomb.timeBomb = kind.timeBomb;
    bomb.timeT = kind.countdownSeconds;
    bomb.maxSize = kind.maxSize;
    bomb.destroyed = look.destroyed;
    bomb.blast = look.blast;
    bomb.rb = body.Self<Body>();
    bomb.collisionForce = ht::kBombLandingForce;
    bomb.velocity = ht::kBombVelocity;
    bomb.sideCollisionForce = ht::kBombSideForce;
    shadows::AddBlobShadow(root, ht::kBombRadius, look.shadow);

    // Past this point only time bombs continue, so for a growing bomb timeText is left as the
    // component created it.
    if (!kind.timeBomb) return;
    // In front of the shell, so the digits are never hidden behind it.
    GameObject& label = scene.CreateObject("timeText", &root.transform());
    // The label hangs on the root, not on the scaled model, so its offset is in the same units as
    // kBombRadius. The player looks from the negative z side, and the digits float 0.05 in front
    // of the ball's surface.
    label.transform().localPosition = {0.0f, 0.05f, -ht::kBombRadius - 0.05f};
    auto& text = label.AddComponent<WorldText>();
    text.height = ht::kCountdownHeight;
    text.color = palette::kText;
    text.outline = true;
    bomb.timeText = text.Self<WorldText>();

    auto& tick = label.AddComponent<AudioSource>();
    tick.clip = look.tick;
    tick.volume = 0.55f;
    // The ticker is given the same label that the bomb holds as timeText, along with the source to
    // sound, so replacing the label means updating both references.
    auto& ticker = label.AddComponent<CountdownTick>();
    ticker.label = text.Self<WorldText>();
    ticker.source = tick.Self<AudioSource>();
}

// Makes one template per entry of kBombKinds, in table order. Materials, the tick clip and the
// effect templates are created once here and shared by every bomb built later, so changing one of
// these materials at run time would show on all bombs using it.
std::vector<TemplateRef> MakeBombs(const std::shared_ptr<const Meshes>& meshes) {
    auto look = std::make_shared<BombLook>();
    look->meshes = meshes;
    look->metal = MakeMaterial("bomb cap", {0.55f, 0.57f, 0.62f, 1.0f}, 0.8f);
    look->fuse = MakeMaterial("bomb fuse", {0.85f, 0.75f, 0.55f, 1.0f}, 0.1f);
    look->sparkTip = MakeMaterial("bomb spark", palette::kSpark, 0.2f, 1.0f);
    look->tick = MakeBombTick();
    look->destroyed = Effect("bombDefused", {Sparks(ht::kDefused, 36, 6.0f), Smoke(0.6f)});
    look->blast = Effect("bombBlast", {Fireball(2.2f), Smoke(2.0f), Sparks(ht::kFire, 30, 10.0f)});
    look->shadow = shadows::MakeShadowLook();
    const std::shared_ptr<const BombLook> shared = look;

    std::vector<TemplateRef> out;
    for (const ht::BombKind& kind : ht::kBombKinds) {
        const MaterialRef shell = MakeMaterial(std::string(kind.name) + " shell", kind.shell, 0.85f);
        const MaterialRef band = MakeMaterial(std::string(kind.name) + " band", kind.band, 0.5f, 0.45f);
        // The kind is captured by reference, which works because it is an element of a
        // namespace-level table that outlives the templates. A loop over copies would leave the
        // builder with a dangling reference. The rest is captured by value and keeps its resources
        // alive.
        out.push_back(MakeTemplate(kind.name, [&kind, shared, shell, band](GameObject& root) {
            BuildBomb(root, kind, *shared, shell, band);
        }));
    }
    return out;
}

// String, bomb, shine and warning materials are shared by all balloons; only the skin is created
// inside the builder, once per balloon.
TemplateRef MakeBalloon(const std::shared_ptr<const Meshes>& meshes) {
    const MaterialRef knot = MakeMaterial("balloon string", {0.95f, 0.95f, 0.95f, 1.0f}, 0.1f);
    const MaterialRef bombShell = MakeMaterial("balloon bomb", {0.12f, 0.12f, 0.16f, 1.0f}, 0.85f);
    const MaterialRef shine = MakeMaterial("balloon shine", {1.0f, 1.0f, 1.0f, 0.7f}, 0.9f, 0.8f);
    const MaterialRef warning = MakeMaterial("balloon warning", palette::kWarning, 0.4f, 0.6f);
    const TemplateRef burst =
        Effect("balloonBurst", {Fireball(1.6f), Smoke(1.4f), Sparks(palette::kGold, 30, 8.0f)});
    return MakeTemplate("BallonBob", [meshes, knot, bombShell, shine, warning, burst](GameObject& root) {
        const Meshes& m = *meshes;
        // Its own material, so balloons in play at once can wear different colours.
        const MaterialRef skin = MakeMaterial("balloon", ht::kBalloonColours[0], 0.7f, 0.12f);
        kit::AddPart(root, "balloon", m.sphere, skin, {0, 0, 0}, {1.5f, 1.8f, 1.5f});
        kit::AddPart(root, "shine", m.sphere, shine, {-0.35f, 0.45f, -0.62f}, glm::vec3(0.28f));
        // The knot wears the same skin material as the balloon, so recolouring that one material
        // changes both.
        kit::AddPart(root, "knot", m.cone, skin, {0.0f, -0.95f, 0.0f}, glm::vec3(0.22f));
        kit::AddPart(root, "string", m.cylinder, knot, {0.0f, -1.4f, 0.0f}, {0.03f, 0.8f, 0.03f});
        kit::AddPart(root, "bomb", m.sphere, bombShell, {0.0f, -2.05f, 0.0f}, glm::vec3(0.8f));
        kit::AddPart(root, "bombBand", m.torus, warning, {0.0f, -2.05f, 0.0f}, {0.86f, 1.0f, 0.86f});

        // A trigger: viruses pass through it, the gun's ray still finds it.
        auto& shape = root.AddComponent<CapsuleShape>();
        shape.radius = ht::kBalloonRadius;
        shape.height = ht::kBalloonHeight;
        // The centre is lowered so the capsule covers the hanging bomb as well as the balloon.
        // With meshes of unit size the figure runs from 0.9 at the balloon's top to -2.45 under
        // the bomb, whose middle is about -0.78.
        shape.center = {0.0f, -0.8f, 0.0f};
        shape.SetTrigger(true);

        auto& balloon = root.AddComponent<BallonBob>();
        balloon.bbMat = skin;
        // The balloon component gets its own material and the full palette to choose from; the
        // first colour is only what the skin starts with.
        balloon.bbMatColors.assign(ht::kBalloonColours.begin(), ht::kBalloonColours.end());
        balloon.bombParticle = burst;
        // The same depth as the third spawn point made in AddHazards, which keeps the balloon in
        // the lane.
        balloon.riseDepth = layout::kLaneZ;
    });
}

// Key times are fractions of kShockSeconds, so changing that constant stretches the wave without
// altering its shape.
AnimatorDefRef ShockWave() {
    AnimatorDef def;
    def.name = "ShockWave";
    AnimationClip wave;
    wave.name = "Wave";
    // Fast out of the centre, easing as it reaches the walls; gone well before the volume is.
    const float t = ht::kShockSeconds;
    // Growth slows from key to key. For t = 1 the average rates are 0.41 / 0.15 = 2.7 per second,
    // then 0.37 / 0.3 = 1.2, then 0.18 / 0.55 = 0.33.
    wave.scaleX = Curve{{{0.0f, 0.04f}, {0.15f * t, 0.45f}, {0.45f * t, 0.82f}, {t, 1.0f}}};
    // All three axes share one curve so that the ring stays round. The copies must be made before
    // the clip is moved into its state below.
    wave.scaleY = wave.scaleX;
    wave.scaleZ = wave.scaleX;
    // Nearly opaque for the first 40 % of the time, then down to zero exactly when the scale
    // reaches 1, so the ring fades out at full size instead of popping away.
    wave.alpha = Curve{{{0.0f, 1.0f}, {0.4f * t, 0.9f}, {t, 0.0f}}};
    def.states.push_back(AnimationState{"Wave", std::move(wave)});
    return std::make_shared<const AnimatorDef>(std::move(def));
}

// Mesh, material, animation and spark settings are prepared once and captured, so setting off a
// blast only creates objects and components.
TemplateRef MakeBlaster() {
    const MaterialRef glow = MakeMaterial("blaster", ht::kBlasterGlow, 0.2f, 1.0f);
    const AnimatorDefRef wave = ShockWave();
    // A thin ring, shared by every blast: one small mesh, little to fill on a software renderer.
    const std::shared_ptr<const Mesh> ring = MakeTorus(48, 6, 0.05f);
    ParticleSettings flash = Sparks(palette::kSpark, 120, 16.0f);
    flash.radius = 2.0f;
    flash.sizeStart = 0.6f;
    flash.gravity = 2.0f;
    return MakeTemplate("blaster", [ring, glow, wave, flash](GameObject& root) {
        // Shots pass through the volume to what is behind it.
        root.layer = kIgnoreRaysLayer;
        // The trigger box sits on the root, apart from the visible ring, so the volume has its
        // full size from the start however small the ring still is.
        auto& volume = root.AddComponent<BoxShape>();
        volume.size = ht::kBlasterVolume;
        volume.SetTrigger(true);
        root.AddComponent<Blaster>();

        // Stood up in the lane, facing the player (the torus is built around y).
        MeshRenderer& shell =
            kit::AddPart(root, "shockWave", ring, glow, {0, 0, 0}, glm::vec3(2.0f * ht::kShockReach),
                         glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        // The controller goes on the ring's own object: on the root, its scale curves would act on
        // the trigger volume and the sparks too.
        shell.gameObject().AddComponent<AnimationController>().def = wave;
        GameObject& sparks = root.scene().CreateObject("sparks", &root.transform());
        auto& effect = sparks.AddComponent<ParticleEffect>();
        effect.settings = flash;
        effect.settings.playOnStart = true;
    });
}

// No burst, only a steady stream: 45 per second with a mean life of about 0.53 s gives some 24
// puffs at once. They grow from 0.22 to 0.6 while fading, and the negative gravity lets them drift
// upward like smoke.
ParticleSettings Trail() {
    ParticleSettings s;
    s.burst = 0;
    s.rate = 45.0f;
    s.loop = true;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 0.1f;
    s.speedMax = 0.6f;
    s.sizeStart = 0.22f;
    s.sizeEnd = 0.6f;
    s.colorStart = ht::kTrail;
    s.colorEnd = {0.7f, 0.7f, 0.75f, 0.0f};
    s.gravity = -0.4f;
    return s;
}

// The root is the flying body with a trigger sphere, and the visible parts hang below it on a
// turned child. MissileView gets references to the parts, the trail, the body and the missile
// component, so a part added later must be registered with it as well.
TemplateRef MakeMissile(const std::shared_ptr<const Meshes>& meshes) {
    const MaterialRef hull = MakeMaterial("missile", ht::kMissileBody, 0.7f);
    const MaterialRef nose = MakeMaterial("missile nose", ht::kMissileNose, 0.6f, 0.2f);
    const MaterialRef flame = MakeMaterial("missile flame", ht::kFire, 0.1f, 1.0f);
    const TemplateRef strike =
        Effect("missileStrike", {Fireball(1.3f), Smoke(1.0f), Sparks(ht::kFire, 20, 7.0f)});
    // Launched nose up; a positive pitch turns the forward axis down.
    const glm::quat up = EulerToQuat(-90.0f, 0.0f, 0.0f);
    return MakeTemplate(
        "missile",
        [meshes, hull, nose, flame, strike](GameObject& root) {
            const Meshes& m = *meshes;
            // The same layer as the blaster's volume, so the player's shots pass through a missile
            // to the target behind it.
            root.layer = kIgnoreRaysLayer;
            auto& body = root.AddComponent<Body>();
            body.mass = 0.5f;
            // Without this the missile would sag below the course that its steering gives it.
            body.SetUseGravity(false);
            auto& shape = root.AddComponent<SphereShape>();
            shape.radius = ht::kMissileRadius;
            shape.SetTrigger(true);

            // Modelled along y, turned to fly along the object's forward axis.
            GameObject& model = root.scene().CreateObject("model", &root.transform());
            // Only the child is turned. Turning the root instead would change the forward axis
            // along which the missile flies.
            model.transform().localRotation = AlongZ();
            auto& view = root.AddComponent<MissileView>();
            // Puts each renderer on the view's list as it is made. It holds the view by reference,
            // so it must not be kept beyond this builder.
            const auto part = [&view](MeshRenderer& r) { view.parts.push_back(r.Self<MeshRenderer>()); };
            part(kit::AddPart(model, "hull", m.cylinder, hull, {0, 0, 0}, {0.24f, 0.8f, 0.24f}));
            // With meshes of unit size the hull ends at 0.4 and the nose spans 0.4 to 0.7, so they
            // meet without a gap; a change to the hull's length has to move nose and flame too.
            part(kit::AddPart(model, "nose", m.cone, nose, {0.0f, 0.55f, 0.0f}, {0.24f, 0.3f, 0.24f}));
            part(kit::AddPart(model, "finA", m.box, nose, {0.0f, -0.32f, 0.0f}, {0.52f, 0.2f, 0.04f}));
            part(kit::AddPart(model, "finB", m.box, nose, {0.0f, -0.32f, 0.0f}, {0.04f, 0.2f, 0.52f}));
            // Turned half round so that the cone's point faces backward, away from the hull.
            part(kit::AddPart(model, "flame", m.cone, flame, {0.0f, -0.55f, 0.0f}, {0.16f, 0.25f, 0.16f},
                              glm::angleAxis(glm::radians(180.0f), glm::vec3(1.0f, 0.0f, 0.0f))));
            GameObject& trail = root.scene().CreateObject("trail", &root.transform());
            // The trail hangs on the unturned root, where backward is negative z, and so starts
            // near the end of the flame.
            trail.transform().localPosition = {0.0f, 0.0f, -0.6f};
            auto& smoke = trail.AddComponent<ParticleEffect>();
            smoke.settings = Trail();
            view.trails.push_back(smoke.Self<ParticleEffect>());

            auto& missile = root.AddComponent<HommingMissile>();
            missile.rocketParticle = strike;
            missile.RocketRgb = body.Self<Body>();
            // Our field is small: at the default 1 degree per step the turning circle (11 units) is wider
            // than the distance to the lane, and a missile could circle a virus for ever.
            missile.turnSpeed = 3.0f;
            // Turning radius grows with this speed and shrinks as turnSpeed rises, so a faster
            // missile needs a quicker turn as well. At equal speed, 3 degrees per step instead of
            // 1 cuts a radius of 11 units to about 3.7.
            missile.rocketFlySpeed = 12.0f;
            view.missile = missile.Self<HommingMissile>();
            view.body = body.Self<Body>();
        },
        up);
}

}  // namespace

// One mesh set serves bombs, balloon, pickups and missile. The builders share its ownership, so it
// outlives this function. The blaster takes none of it because it makes its own thin ring.
HazardTemplates MakeHazardTemplates() {
    const std::shared_ptr<const Meshes> meshes = MakeMeshes();
    HazardTemplates t;
    t.bombs = MakeBombs(meshes);
    t.ballon = MakeBalloon(meshes);
    t.powerUps = MakePickupTemplates(meshes);
    t.blaster = MakeBlaster();
    t.missile = MakeMissile(meshes);
    return t;
}

}  // namespace gf
