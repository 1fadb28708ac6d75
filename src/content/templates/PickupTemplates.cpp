// PickupTemplates: a glowing orb per effect with an emblem inside (an infinity sign, a star burst, three
// barrels, a rocket, a coin) and a short label under it.
#include "content/templates/PickupTemplates.h"

#include <iterator>
#include <string>

#include "content/kit/ModelKit.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Palette.h"
#include "platform/Body.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"
#include "views/FloatBob.h"
#include "weapons/PowerUp.h"

namespace gf {

namespace {

using namespace hazard_parts;
namespace ht = hazard_tuning;

// Each pickup kind gets one look: three materials and the effect shown when it is used.
// MakePickupTemplates fills a look for every entry of the tuning table and hands it to that
// entry's template, whose build step passes it on to BuildPickup and from there to one of the
// emblem functions. The look is shared and read-only after that, so changing a material in it
// would show on everything built from the same template.
struct PickupLook {
    MaterialRef shell, emblem, dark;
    TemplateRef used;
};

// Mixes the colour half and half with white, so a channel of 0.2 becomes 0.6 and 1.0 stays 1.0.
// The alpha of the input is dropped and the result is opaque.
glm::vec4 Lighter(glm::vec4 c) {
    return {0.5f + 0.5f * c.r, 0.5f + 0.5f * c.g, 0.5f + 0.5f * c.b, 1.0f};
}

// The emblems, in the emblem object's space (the orb has radius 0.5 there), facing the player (-z).
void InfinityEmblem(GameObject& e, const Meshes& m, const PickupLook& look) {
    for (const float side : {-1.0f, 1.0f})
        kit::AddPart(e, "loop", m.torus, look.emblem, {0.2f * side, 0.0f, 0.0f}, {0.42f, 0.6f, 0.42f},
                     AlongZ());
}
void BlastEmblem(GameObject& e, const Meshes& m, const PickupLook& look) {
    kit::AddPart(e, "burst", m.mine, look.emblem, {0, 0, 0}, glm::vec3(0.48f));
}
void MachineGunEmblem(GameObject& e, const Meshes& m, const PickupLook& look) {
    // A gatling from the side: three barrels along x and the receiver at the back.
    const glm::quat alongX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // The barrels are 0.13 apart and 0.09 thick, which leaves a gap of 0.04 between them.
    for (const float y : {-0.13f, 0.0f, 0.13f})
        kit::AddPart(e, "barrel", m.cylinder, look.emblem, {0.08f, y, 0.0f}, {0.09f, 0.56f, 0.09f}, alongX);
    // The barrels reach back to x = -0.2 and the receiver forward to x = -0.16, so the two overlap
    // and show no gap.
    kit::AddPart(e, "receiver", m.box, look.dark, {-0.26f, 0.0f, 0.0f}, {0.2f, 0.42f, 0.2f});
}
void MissileEmblem(GameObject& e, const Meshes& m, const PickupLook& look) {
    // Tilted, nose up and to the right.
    const glm::quat tilt = glm::angleAxis(glm::radians(-40.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    kit::AddPart(e, "hull", m.cylinder, look.emblem, {0, 0, 0}, {0.16f, 0.5f, 0.16f}, tilt);
    // The offset is turned by the same tilt as the part, because positions are in the emblem's
    // space; otherwise the nose would leave the hull's axis. Here (0, 0.34) becomes about (0.22,
    // 0.26). Untilted, the cone's base lies at 0.34 - 0.09 = 0.25, just where the hull ends.
    kit::AddPart(e, "nose", m.cone, look.dark, tilt * glm::vec3(0.0f, 0.34f, 0.0f), {0.16f, 0.18f, 0.16f},
                 tilt);
    kit::AddPart(e, "fins", m.box, look.dark, tilt * glm::vec3(0.0f, -0.2f, 0.0f), {0.36f, 0.12f, 0.04f},
                 tilt);
}
void CoinEmblem(GameObject& e, const Meshes& m, const PickupLook& look) {
    kit::AddPart(e, "coin", m.cylinder, look.emblem, {0, 0, 0}, {0.6f, 0.1f, 0.6f}, AlongZ());
    GameObject& mark = e.scene().CreateObject("mark", &e.transform());
    // The coin is 0.1 thick, so its near face is at z = -0.05; at -0.08 the sign floats just in
    // front of it instead of being buried.
    mark.transform().localPosition = {0.0f, 0.0f, -0.08f};
    auto& text = mark.AddComponent<WorldText>();
    text.text = "$";
    text.height = 0.32f;
    text.color = {0.55f, 0.35f, 0.05f, 1.0f};
    text.outline = false;
}

using Emblem = void (*)(GameObject&, const Meshes&, const PickupLook&);
// Matched by index with ht::kPickupKinds. The assertion below checks the count, not the order, so
// reorder both together.
constexpr Emblem kEmblems[] = {&InfinityEmblem, &BlastEmblem, &MachineGunEmblem, &MissileEmblem, &CoinEmblem};
static_assert(std::size(kEmblems) == ht::kPickupKinds.size(), "one emblem per pickup kind");

// The PowerUp component comes last because it takes a handle to the body added at the top.
void BuildPickup(GameObject& root, const ht::PickupKind& kind, Emblem emblem, const Meshes& m,
                 const PickupLook& look) {
    Scene& scene = root.scene();
    root.tag = "PowerUp";
    auto& body = root.AddComponent<Body>();
    body.mass = ht::kPickupMass;
    // The emblem and the label hang under the body, so a body free to roll would turn them away
    // from the player.
    body.freezeRotation = glm::bvec3(true);
    auto& ball = root.AddComponent<SphereShape>();
    ball.radius = ht::kPickupRadius;
    ball.bounciness = ht::kPickupBounciness;
    ball.friction = 0.0f;

    GameObject& model = scene.CreateObject("model", &root.transform());
    // The scale is the orb's diameter, which gives the children a space where the orb has radius
    // 0.5. With a pickup radius of 0.6 the scale is 1.2, and the visible orb keeps matching the
    // sphere shape.
    model.transform().localScale = glm::vec3(2.0f * ht::kPickupRadius);
    kit::AddPart(model, "orb", m.sphere, look.shell, {0, 0, 0}, glm::vec3(1.0f));
    GameObject& inside = scene.CreateObject("emblem", &model.transform());
    auto& bob = inside.AddComponent<FloatBob>();
    bob.amplitude = 0.04f;
    bob.period = 1.6f;
    bob.spin = 70.0f;
    emblem(inside, m, look);

    GameObject& label = scene.CreateObject("label", &root.transform());
    // Placed under the root, not the model, so the model's scale does not touch the text. It sits
    // 0.35 below the orb's lowest point.
    label.transform().localPosition = {0.0f, -ht::kPickupRadius - 0.35f, -0.2f};
    auto& text = label.AddComponent<WorldText>();
    text.text = kind.label;
    text.height = 0.3f;
    text.color = Lighter(kind.colour);
    text.outline = true;

    auto& pickup = root.AddComponent<PowerUp>();
    pickup.powerNo = kind.powerNo;
    pickup.number = kind.number;
    pickup.deadParticle = look.used;
    pickup.rb = body.Self<Body>();
    // The movement values are the same for every kind; the kinds differ in power number, number,
    // label, name and colour.
    pickup.collisionForce = ht::kPickupLandingForce;
    pickup.velocity = ht::kPickupVelocity;
    pickup.sideCollisionForce = ht::kPickupSideForce;
}

}  // namespace

// The position in the result comes from the table's order, while the power number comes from the
// entry itself, so the table has to stay sorted by power number for the two to agree.
std::vector<TemplateRef> MakePickupTemplates(const std::shared_ptr<const Meshes>& meshes) {
    std::vector<TemplateRef> out;
    for (std::size_t i = 0; i < ht::kPickupKinds.size(); ++i) {
        const ht::PickupKind& kind = ht::kPickupKinds[i];
        auto look = std::make_shared<PickupLook>();
        // The low alpha lets the emblem show through the shell.
        const glm::vec4 glass{kind.colour.r, kind.colour.g, kind.colour.b, 0.42f};
        look->shell = MakeMaterial(std::string(kind.name) + " orb", glass, 0.9f, 0.35f);
        look->emblem = MakeMaterial(std::string(kind.name) + " emblem", Lighter(kind.colour), 0.6f, 0.55f);
        look->dark = MakeMaterial(std::string(kind.name) + " detail", palette::kGunMetal, 0.7f);
        ParticleSettings ring = Sparks(kind.colour, 40, 7.0f);
        ring.radius = ht::kPickupRadius;
        look->used = Effect(std::string(kind.name) + " used", {ring, Sparks(palette::kSpark, 16, 4.0f)});
        const std::shared_ptr<const PickupLook> shared = look;
        const Emblem emblem = kEmblems[i];
        // Capturing kind by reference is sound only because it refers to an entry of the
        // namespace-level table, which outlives the templates; a copy local to the loop would
        // dangle. The meshes and the look are captured by value to keep them alive.
        out.push_back(MakeTemplate(kind.name, [&kind, emblem, meshes, shared](GameObject& root) {
            BuildPickup(root, kind, emblem, *meshes, *shared);
        }));
    }
    return out;
}

}  // namespace gf
