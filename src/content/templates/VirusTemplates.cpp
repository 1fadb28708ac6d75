// VirusTemplates: a cartoon germ per size — spiked ball, face, number — on a bouncing body.
#include "content/templates/VirusTemplates.h"

#include <memory>
#include <string>

#include "content/kit/Animations.h"
#include "content/models/GermModel.h"
#include "content/models/Shadows.h"
#include "content/themes/ThemeLooks.h"
#include "content/tuning/Palette.h"
#include "hazards/Virus.h"
#include "platform/AnimationController.h"
#include "platform/Body.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"

namespace gf {

namespace {

using tuning::VirusKind;

// A role settles how a virus enters play: released and heading left, released and heading right,
// or split off from a bigger one. MakeVirusTemplates first gathers the meshes, materials and
// effects in one Shared block, then makes a child template for every size, and last the released
// templates, which refer to those children. Make wraps size, role, shared block and child into a
// template, and BuildVirus turns them into the body, the model, the number and the Virus
// component.
enum class Role { TravelsLeft, TravelsRight, Child };

/// What every virus template of the set shares.
struct Shared {
    // Indexed by size, like tuning::kVirusKinds.
    std::array<std::shared_ptr<const Mesh>, tuning::kVirusSizes> bodies;
    GermLook look;
    AnimatorDefRef shake;
    fx::EffectTemplates effects;
    std::array<std::vector<MaterialRef>, 6> materials;
    ThemeVirusLooks looks;
    shadows::ShadowLook shadow;
};

// The size indexes the tables without a range check, so it must lie between 0 and kVirusSizes - 1.
// The child may be null, which makes a virus that does not split.
void BuildVirus(GameObject& root, int size, Role role, const Shared& shared, const TemplateRef& child) {
    const VirusKind& k = tuning::kVirusKinds[static_cast<std::size_t>(size)];
    Scene& scene = root.scene();
    root.tag = "Virus";

    auto& body = root.AddComponent<Body>();
    body.mass = k.mass;
    // The face and the number stay towards the player.
    body.freezeRotation = glm::bvec3(true);
    auto& ball = root.AddComponent<SphereShape>();
    ball.radius = k.radius;
    ball.bounciness = k.bounciness;
    // Without friction a landing cannot brake the run or set the ball spinning.
    ball.friction = 0.0f;

    // The model starts with the first colour of the first theme; the other looks reach the virus
    // through FillVirusThemeLists. The model and the sphere shape take the same radius, so what is
    // seen matches what collides.
    GameObject& model =
        BuildGermModel(scene, &root.transform(), shared.look, shared.bodies[static_cast<std::size_t>(size)],
                       shared.materials[0][0], k.radius);
    auto& mesh = *model.GetComponent<MeshRenderer>();
    // The shake runs on the model, not on the root, so it does not work against the body that
    // moves the root.
    auto& anim = model.AddComponent<AnimationController>();
    anim.def = shared.shake;

    GameObject& number = scene.CreateObject("numberText", &root.transform());
    // One radius towards the player puts the number at the front of the ball, a little below the
    // middle: for radius 1 at (0, -0.12, -1).
    number.transform().localPosition = {0.0f, -0.12f * k.radius, -k.radius};
    auto& text = number.AddComponent<WorldText>();
    text.height = k.numberHeight;
    text.color = palette::kText;
    text.outline = true;

    auto& v = root.AddComponent<Virus>();
    const fx::EffectTemplates& fx = shared.effects;
    v.complimentTexts = fx.complimentTexts;
    FillVirusThemeLists(v, shared.looks);
    v.deadParticle = shared.looks.bursts[0][0];
    v.scoreParticle = fx.scoreParticle;
    v.coinParticle = fx.coinParticle;
    v.anim = anim.Self<AnimationController>();
    v.circleCollider = ball.Self<SphereShape>();
    v.modelMesh = mesh.Self<MeshRenderer>();
    v.rb = body.Self<Body>();
    shadows::AddBlobShadow(root, k.radius, shared.shadow);
    v.numberText = text.Self<WorldText>();
    v.virusGO = k.canSpawn ? child : nullptr;
    // True only if the kind may split and a child template was given, so canSpawn implies a
    // virusGO that is not null.
    v.canSpawn = k.canSpawn && child != nullptr;
    v.offset = k.offset;
    v.velocity = k.velocity;
    v.minNumber = k.minNumber;
    v.maxNumber = k.maxNumber;
    v.coin = k.coin;
    v.collisionForce = k.collisionForce;
    v.sideCollisionForce = k.sideCollisionForce;
    v.sliderAdder = 1.0f;
    v.isChild = role == Role::Child;
    v.starter = role != Role::Child && k.starter;
    // Children get 1 as well; only TravelsLeft gives -1.
    v.multiplier = role == Role::TravelsLeft ? -1 : 1;
}

// The three roles of one size share the same name. The lambda holds the shared block and the child
// template by value, so both live as long as the template does.
TemplateRef Make(int size, Role role, const std::shared_ptr<const Shared>& shared, const TemplateRef& child) {
    const std::string name = std::string("Virus") + tuning::kVirusKinds[static_cast<std::size_t>(size)].name;
    return MakeTemplate(name, [size, role, shared, child](GameObject& root) {
        BuildVirus(root, size, role, *shared, child);
    });
}

}  // namespace

VirusTemplates MakeVirusTemplates(const fx::EffectTemplates& effects) {
    VirusTemplates out;
    ThemeVirusLooks looks = MakeThemeVirusLooks();
    // Copied here because looks is moved into the shared block further down.
    out.materials = looks.materials;

    // The templates outlive this call (the scene keeps them), so what they share travels with them.
    auto shared = std::make_shared<Shared>();
    for (std::size_t s = 0; s < tuning::kVirusKinds.size(); ++s)
        shared->bodies[s] =
            MakeSpikedSphere(tuning::kVirusKinds[s].spikes, tuning::kVirusKinds[s].spikeLength);
    shared->look = MakeGermLook();
    shared->shake = anims::VirusShake();
    shared->effects = effects;
    shared->materials = out.materials;
    shared->looks = std::move(looks);
    shared->shadow = shadows::MakeShadowLook();
    const std::shared_ptr<const Shared> view = shared;

    // Smallest first: each size's child template is the next size down.
    for (int size = tuning::kVirusSizes - 1; size >= 0; --size) {
        // A negative child index means that the size has no child. Otherwise it must be larger
        // than the size's own index, as the loop runs from the highest index down and only those
        // entries are filled by then.
        const int childSize = tuning::kVirusKinds[static_cast<std::size_t>(size)].child;
        const TemplateRef child =
            childSize >= 0 ? out.children[static_cast<std::size_t>(childSize)] : nullptr;
        out.children[static_cast<std::size_t>(size)] = Make(size, Role::Child, view, child);
    }
    // Released viruses split into the same child templates made above. Both lists grow in the same
    // pass, which keeps entry i the same size on either side.
    for (const int size : tuning::kReleasedSizes) {
        const int childSize = tuning::kVirusKinds[static_cast<std::size_t>(size)].child;
        const TemplateRef child =
            childSize >= 0 ? out.children[static_cast<std::size_t>(childSize)] : nullptr;
        out.leftViruses.push_back(Make(size, Role::TravelsLeft, view, child));
        out.rightViruses.push_back(Make(size, Role::TravelsRight, view, child));
    }
    return out;
}

}  // namespace gf
