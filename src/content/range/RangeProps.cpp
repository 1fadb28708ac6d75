// The practice range's yard and the things in it. Colliders sit on unscaled objects and the meshes on
// scaled children, so a shape's size never depends on how a mesh is scaled.
#include "content/range/RangeProps.h"

#include "content/kit/ModelKit.h"
#include "content/range/RangeTarget.h"
#include "controls/PlayerController2.h"
#include "controls/Rotate.h"
#include "core/Shootable.h"
#include "platform/Body.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/WorldText.h"
#include "weapons/Target.h"

namespace gf::range {

namespace {

// Builds the range's contents from plain boxes, cylinders and spheres, in world units with the
// ground's top at y = 0 and the targets towards +z. Fixed scenery comes from StaticBox, which
// gives the shape and the mesh the same size. Targets, crates and the ball pair a Shootable with a
// RangeTarget, which is handed references to the parts it watches and tints. The positions depend
// on each other across functions, so moving the lanes, fences or targets means checking the
// others.
GameObject& StaticBox(Scene& scene, const char* name, glm::vec3 centre, glm::vec3 size,
                      const MaterialRef& m) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(centre);
    o.AddComponent<BoxShape>().size = size;
    kit::AddPart(o, "mesh", MakeBox(), m, {0.0f, 0.0f, 0.0f}, size);
    return o;
}

// Hangs the text on the parent so it moves with it. It is left without content here;
// RangeTarget::OnStart writes the first number.
WorldText& AddHealthText(Scene& scene, GameObject& parent, float height) {
    GameObject& o = scene.CreateObject("healthText", &parent.transform());
    o.transform().localPosition = {0.0f, height, 0.0f};
    auto& text = o.AddComponent<WorldText>();
    text.height = 0.3f;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    return text;
}

}  // namespace

void BuildYard(Scene& scene) {
    const MaterialRef grass = MakeMaterial("Grass", {0.46f, 0.78f, 0.36f, 1.0f}, 0.05f);
    const MaterialRef paint = MakeMaterial("LanePaint", {0.97f, 0.97f, 0.92f, 1.0f}, 0.1f);
    const MaterialRef sand = MakeMaterial("Berm", {0.93f, 0.82f, 0.58f, 1.0f}, 0.05f);
    const MaterialRef wood = MakeMaterial("Fence", {0.72f, 0.5f, 0.3f, 1.0f}, 0.15f);

    // One unit thick and centred at -0.5, so the top face lies at y = 0, the level the other
    // heights in this file count from.
    GameObject& ground = StaticBox(scene, "Ground", {0.0f, -0.5f, 6.0f}, {44.0f, 1.0f, 48.0f}, grass);
    ground.tag = "Ground";

    GameObject& lanes = scene.CreateObject("lanes");
    // Lane paint is mesh only, with no shape to bump into. At 0.02 thick and centred at 0.01, its
    // top sits just above the grass, so the two surfaces don't flicker.
    kit::AddPart(lanes, "firingLine", MakeBox(), paint, {0.0f, 0.01f, 3.0f}, {17.0f, 0.02f, 0.15f});
    const float dividers[] = {-7.5f, -4.5f, -1.5f, 1.5f, 4.5f, 7.5f};
    for (float x : dividers)
        kit::AddPart(lanes, "divider", MakeBox(), paint, {x, 0.01f, 11.0f}, {0.08f, 0.02f, 16.0f});

    // The berm covers x -15 to 15 and z 20 to 22. The side fences run from z -9 to 21, so they
    // meet it at one end and the back fence at the other, closing the yard.
    StaticBox(scene, "berm", {0.0f, 1.5f, 21.0f}, {30.0f, 3.0f, 2.0f}, sand);
    StaticBox(scene, "fenceLeft", {-15.0f, 0.6f, 6.0f}, {0.3f, 1.2f, 30.0f}, wood);
    StaticBox(scene, "fenceRight", {15.0f, 0.6f, 6.0f}, {0.3f, 1.2f, 30.0f}, wood);
    StaticBox(scene, "fenceBack", {0.0f, 0.6f, -9.0f}, {30.0f, 1.2f, 0.3f}, wood);
}

void BuildTargets(Scene& scene) {
    const MaterialRef post = MakeMaterial("TargetPost", {0.55f, 0.38f, 0.22f, 1.0f}, 0.1f);
    const MaterialRef board = MakeMaterial("TargetBoard", {0.98f, 0.98f, 0.96f, 1.0f}, 0.1f);
    const MaterialRef red = MakeMaterial("TargetRed", {0.92f, 0.16f, 0.18f, 1.0f}, 0.25f);
    const glm::vec3 spots[] = {{-6.0f, 0.0f, 12.0f},
                               {-3.0f, 0.0f, 15.0f},
                               {0.0f, 0.0f, 11.0f},
                               {3.0f, 0.0f, 16.0f},
                               {6.0f, 0.0f, 13.0f}};
    constexpr float kBoardY = 1.3f;
    for (const glm::vec3& at : spots) {
        GameObject& t = scene.CreateObject("target");
        t.transform().SetPosition(at);
        auto& shape = t.AddComponent<BoxShape>();
        shape.size = {1.2f, 1.2f, 0.15f};
        // The object's origin stays on the ground, so the shape is raised to the board. It covers
        // y 0.7 to 1.9 and matches the board's mesh; the post has no shape of its own.
        shape.center = {0.0f, kBoardY, 0.0f};
        auto& target = t.AddComponent<Target>();
        auto& shootable = t.AddComponent<Shootable>();
        auto& feedback = t.AddComponent<RangeTarget>();
        // RangeTarget sees a hit as a drop in the Shootable's health and passes the loss to the
        // Target, so both references are needed for a shot to count against the board.
        feedback.target = target.Self<Target>();
        feedback.shootable = shootable.Self<Shootable>();

        // Reaches from the ground to 0.7, the board's lower edge (1.3 - 0.6).
        kit::AddPart(t, "post", MakeCylinder(), post, {0.0f, 0.35f, 0.05f}, {0.12f, 0.7f, 0.12f});
        MeshRenderer& face =
            kit::AddPart(t, "board", MakeBox(), board, {0.0f, kBoardY, 0.0f}, {1.2f, 1.2f, 0.15f});
        // Rings are flat cylinders turned to face down range (-z), stacked just in front of the board.
        MeshRenderer& outer = kit::AddPart(t, "ringOuter", MakeCylinder(32), red, {0.0f, kBoardY, -0.08f},
                                           {0.95f, 0.01f, 0.95f}, EulerToQuat(90.0f, 0.0f, 0.0f));
        MeshRenderer& inner = kit::AddPart(t, "ringInner", MakeCylinder(32), board, {0.0f, kBoardY, -0.09f},
                                           {0.6f, 0.01f, 0.6f}, EulerToQuat(90.0f, 0.0f, 0.0f));
        MeshRenderer& bull = kit::AddPart(t, "bull", MakeCylinder(24), red, {0.0f, kBoardY, -0.1f},
                                          {0.25f, 0.01f, 0.25f}, EulerToQuat(90.0f, 0.0f, 0.0f));
        // The four front parts are tinted together; the post is left out.
        feedback.flash = {face.Self<MeshRenderer>(), outer.Self<MeshRenderer>(), inner.Self<MeshRenderer>(),
                          bull.Self<MeshRenderer>()};
        feedback.healthText = AddHealthText(scene, t, 2.2f).Self<WorldText>();
    }
}

void BuildPushables(Scene& scene) {
    const MaterialRef crate = MakeMaterial("Crate", {0.95f, 0.6f, 0.2f, 1.0f}, 0.2f);
    const MaterialRef ball = MakeMaterial("Ball", {0.85f, 0.25f, 0.85f, 1.0f}, 0.6f);
    // Half a crate is 0.45, so two stand on the ground 0.1 apart. The third is centred at 0.45 +
    // 0.9 = 1.35 and overlaps each lower crate by 0.4 in x, so it rests on both.
    const glm::vec3 crates[] = {{5.0f, 0.45f, 7.0f}, {6.0f, 0.45f, 7.3f}, {5.5f, 1.35f, 7.1f}};
    for (const glm::vec3& at : crates) {
        GameObject& c = scene.CreateObject("crate");
        c.transform().SetPosition(at);
        auto& body = c.AddComponent<Body>();
        body.mass = 4.0f;
        c.AddComponent<BoxShape>().size = glm::vec3(0.9f);
        auto& shootable = c.AddComponent<Shootable>();
        shootable.health = 100.0f;
        auto& feedback = c.AddComponent<RangeTarget>();
        // No target or healthText is set, so a hit on a crate only makes it flash.
        feedback.shootable = shootable.Self<Shootable>();
        feedback.flash = {kit::AddPart(c, "mesh", MakeBox(), crate, {0.0f, 0.0f, 0.0f}, glm::vec3(0.9f))
                              .Self<MeshRenderer>()};
    }

    GameObject& b = scene.CreateObject("ball");
    // The height equals the sphere's radius, so the ball starts touching the ground instead of
    // dropping or sinking in.
    b.transform().SetPosition({-5.0f, 0.6f, 7.0f});
    auto& body = b.AddComponent<Body>();
    body.mass = 1.0f;
    body.angularDrag = 0.6f;
    auto& sphere = b.AddComponent<SphereShape>();
    sphere.radius = 0.6f;
    sphere.bounciness = 0.3f;
    b.AddComponent<PlayerController2>().Speed = 60.0f;
    auto& shootable = b.AddComponent<Shootable>();
    shootable.health = 500.0f;
    auto& feedback = b.AddComponent<RangeTarget>();
    feedback.shootable = shootable.Self<Shootable>();
    // The mesh scale is the diameter, twice the shape's 0.6 radius; change both together.
    feedback.flash = {kit::AddPart(b, "mesh", MakeSphere(), ball, {0.0f, 0.0f, 0.0f}, glm::vec3(1.2f))
                          .Self<MeshRenderer>()};
}

// Nests stand, hub, arms and blades so that turning the hub alone carries all four blades round.
// No part gets a shape, so the spinner is only something to look at.
void BuildSpinner(Scene& scene) {
    const MaterialRef pole = MakeMaterial("SpinnerPole", {0.9f, 0.9f, 0.95f, 1.0f}, 0.4f);
    const MaterialRef blades[] = {MakeMaterial("BladeA", {0.2f, 0.7f, 1.0f, 1.0f}, 0.4f),
                                  MakeMaterial("BladeB", {1.0f, 0.85f, 0.2f, 1.0f}, 0.4f)};
    GameObject& stand = scene.CreateObject("spinner");
    stand.transform().SetPosition({-10.0f, 0.0f, 15.0f});
    kit::AddPart(stand, "pole", MakeCylinder(), pole, {0.0f, 1.6f, 0.0f}, {0.15f, 3.2f, 0.15f});

    // Turned so the hub's own x axis points down range: it spins like a pinwheel facing the shooter.
    GameObject& hub = scene.CreateObject("hub", &stand.transform());
    hub.transform().localPosition = {0.0f, 3.3f, -0.15f};
    hub.transform().localRotation = EulerToQuat(0.0f, 90.0f, 0.0f);
    hub.AddComponent<Rotate>().rotationSpeed = 120;
    kit::AddPart(hub, "cap", MakeSphere(), pole, {0.0f, 0.0f, 0.0f}, glm::vec3(0.3f));
    for (int i = 0; i < 4; ++i) {
        const float angle = 90.0f * static_cast<float>(i);
        // An empty arm takes the turn about the hub's spin axis, 0, 90, 180 or 270 degrees, so
        // each blade can use the same outward offset.
        GameObject& arm = scene.CreateObject("arm", &hub.transform());
        arm.transform().localRotation = EulerToQuat(angle, 0.0f, 0.0f);
        // The blade runs from 0.1 to 1.4 out from the hub, its inner end hidden in the cap of
        // radius 0.15. Colours alternate, so opposite blades match, and the 20 degree twist about
        // its length gives it a propeller's pitch.
        kit::AddPart(arm, "blade", MakeBox(), blades[i % 2], {0.0f, 0.75f, 0.0f}, {0.06f, 1.3f, 0.4f},
                     EulerToQuat(0.0f, 20.0f, 0.0f));
    }
}

}  // namespace gf::range
