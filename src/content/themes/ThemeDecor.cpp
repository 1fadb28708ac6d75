// ThemeDecor: six sets of scenery from boxes, spheres, cylinders, cones and rings.
//
// World layout (see Layout.h): the lane runs at z = 15 between walls at x = +-8.5, the back wall stands at
// z = 21 up to y = 6 and the camera at z = 1.2, y = 3.3. Scenery goes beside the walls (|x| > 9.5) and
// behind the back wall (z > 24); tall pieces far behind show above the wall.
#include "content/themes/ThemeDecor.h"

#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>

#include "content/kit/ModelKit.h"
#include "controls/Rotate.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"

namespace gf {

namespace {

using Shape = std::shared_ptr<const Mesh>;

/// Shared meshes and the theme's group, which parts without a holder of their own go under.
struct Decor {
    // Each builder starts with Decor{scene, group}, so these two fields must stay first and in
    // this order, while the meshes below fill themselves in. The builders pass *group on to their
    // parts, so group must not be null. A Decor lives only as long as its builder runs; the
    // objects it made stay in the scene.
    Scene& scene;
    Transform* group;
    // The parts are laid out for meshes of unit size around their own centre, so a scale reads as
    // a full width or height. A piece of height h that stands on the ground is therefore placed at
    // 0.5 * h.
    Shape box = MakeBox();
    Shape sphere = MakeSphere(20, 12);
    Shape cylinder = MakeCylinder(16);
    Shape cone = MakeCone(16);
    Shape ring = MakeTorus(28, 10, 0.3f);

    /// An empty holder at `at` (local to parent, or to the group).
    GameObject& Node(const char* name, glm::vec3 at, Transform* parent = nullptr, glm::vec3 euler = {}) {
        GameObject& o = scene.CreateObject(name, parent ? parent : group);
        o.transform().localPosition = at;
        o.transform().localRotation = EulerToQuat(euler);
        return o;
    }
};

// By default a material is slightly shiny and does not glow; lamps, lava, stars and the like pass
// an emission of 1.
MaterialRef Mat(const char* name, glm::vec4 colour, float specular = 0.2f, float emission = 0.0f) {
    return MakeMaterial(name, colour, specular, emission);
}

/// A fixed scatter in [0, 1) from an index: the scenery looks hand-placed and never touches the game's
/// random draws.
float Scatter(int i, int salt) {
    // The same index and salt give the same value on every run. Each use has its own salt, because
    // two coordinates drawn with one salt would be equal fractions and would line the pieces up
    // along a diagonal.
    const float v =
        std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    // Subtracting the floor keeps negative values in range too: -2.3 gives -2.3 + 3 = 0.7, where
    // cutting off the whole part would leave -0.3.
    return v - std::floor(v);
}

// ---- Meadow ---------------------------------------------------------------------------------------------

void Tree(Decor& k, glm::vec3 at, float size, const MaterialRef& trunk, const MaterialRef& leaves,
          const MaterialRef& leavesLight) {
    // The node stands at the foot of the trunk and every measure is multiplied by size, so a tree
    // grows from the ground up. At size 1 the trunk ends at 3.0 and the canopy starts at 2.4,
    // which hides the trunk's end inside the leaves.
    Transform* t = &k.Node("tree", at).transform();
    kit::AddPart(*t, "trunk", k.cylinder, trunk, {0.0f, 1.5f * size, 0.0f},
                 glm::vec3(0.55f, 3.0f, 0.55f) * size);
    kit::AddPart(*t, "canopy", k.sphere, leaves, {0.0f, 3.9f * size, 0.0f},
                 glm::vec3(3.4f, 3.0f, 3.4f) * size);
    kit::AddPart(*t, "canopy", k.sphere, leavesLight, glm::vec3(0.7f, 4.7f, -0.6f) * size,
                 glm::vec3(2.0f) * size);
}

void Windmill(Decor& k, glm::vec3 at, const MaterialRef& tower, const MaterialRef& roof,
              const MaterialRef& blade) {
    Transform* w = &k.Node("windmill", at).transform();
    kit::AddPart(*w, "tower", k.cone, tower, {0.0f, 5.0f, 0.0f}, {4.2f, 10.0f, 4.2f});
    // The cap spans 9.3 to 11.1 and so covers the tower's tip at 10.
    kit::AddPart(*w, "cap", k.cone, roof, {0.0f, 10.2f, 0.0f}, {2.4f, 1.8f, 2.4f});
    // The hub turns about its own x axis, which the quarter turn points at the camera.
    GameObject& hub = k.Node("hub", {0.0f, 9.2f, -1.6f}, w, {0.0f, 90.0f, 0.0f});
    // Only the hub's children turn; tower and cap are attached to the windmill node instead. The
    // hub stands 1.6 in front of the axis, and the cap's radius is 1.2, so the sails pass in front
    // of the cap.
    hub.AddComponent<Rotate>().rotationSpeed = 35;
    // The arms are a quarter turn apart about the hub's axis. Each blade is centred 3.4 out and
    // 6.2 long, so it runs from 0.3 to 6.5 and the four do not meet in the middle.
    for (int i = 0; i < 4; ++i) {
        Transform* arm =
            &k.Node("arm", {}, &hub.transform(), {90.0f * static_cast<float>(i), 0.0f, 0.0f}).transform();
        kit::AddPart(*arm, "blade", k.box, blade, {0.0f, 3.4f, 0.0f}, {0.15f, 6.2f, 1.1f});
    }
}

}  // namespace

// Trees, bushes, fence and flowers frame the arena and a windmill stands far behind it. Fixed
// tables place the large pieces by hand, while Scatter spreads the small ones the same way each
// time.
void BuildMeadowDecor(Scene& scene, Transform* group) {
    Decor k{scene, group};
    const MaterialRef trunk = Mat("bark", {0.50f, 0.33f, 0.20f, 1.0f}, 0.05f);
    const MaterialRef leaves = Mat("leaves", {0.22f, 0.58f, 0.25f, 1.0f}, 0.1f);
    const MaterialRef leavesLight = Mat("leaves light", {0.38f, 0.72f, 0.30f, 1.0f}, 0.1f);
    struct Spot {
        glm::vec3 at;
        float size;
    };
    // Trees further back are larger so that they show over the back wall. The tallest leaves reach
    // 5.7 times the size, which makes the tree at z = 40 about 12 high against a wall of 6.
    constexpr Spot kTrees[] = {{{-12.5f, 0.0f, 9.0f}, 0.9f},  {{13.0f, 0.0f, 11.0f}, 1.0f},
                               {{-16.0f, 0.0f, 19.0f}, 1.2f}, {{21.0f, 0.0f, 19.0f}, 1.1f},
                               {{-21.0f, 0.0f, 29.0f}, 1.5f}, {{23.0f, 0.0f, 31.0f}, 1.6f},
                               {{-9.0f, 0.0f, 33.0f}, 1.7f},  {{10.0f, 0.0f, 36.0f}, 1.9f},
                               {{-1.0f, 0.0f, 40.0f}, 2.1f},  {{-28.0f, 0.0f, 38.0f}, 1.8f}};
    for (const Spot& s : kTrees) Tree(k, s.at, s.size, trunk, leaves, leavesLight);

    const MaterialRef bush = Mat("bush", {0.28f, 0.66f, 0.28f, 1.0f}, 0.1f);
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Even indices go left and odd ones right, so the bushes on one side are 5.2 apart in
        // depth. The nearest x is 10.4, outside the fence at 9.8.
        const glm::vec3 at{side * (10.4f + 2.5f * Scatter(i, 1)), 0.3f, 4.0f + 2.6f * static_cast<float>(i)};
        kit::AddPart(*k.group, "bush", k.sphere, bush, at,
                     glm::vec3(1.6f + 0.8f * Scatter(i, 2), 1.1f, 1.4f));
    }

    // A white fence along both sides of the arena.
    const MaterialRef fence = Mat("fence", {0.97f, 0.95f, 0.90f, 1.0f}, 0.2f);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * 9.8f;
        // Eleven posts stand from z = 2 to z = 22, and the rails, 20 long around z = 12, end
        // exactly at the first and last post. Changing the number or spacing of the posts means
        // changing the rails too.
        for (int i = 0; i <= 10; ++i)
            kit::AddPart(*k.group, "fencePost", k.box, fence, {x, 0.6f, 2.0f + 2.0f * static_cast<float>(i)},
                         {0.22f, 1.2f, 0.22f});
        for (const float y : {0.45f, 0.95f})
            kit::AddPart(*k.group, "fenceRail", k.box, fence, {x, y, 12.0f}, {0.1f, 0.12f, 20.0f});
    }

    // Flowers in the grass beside the fence.
    constexpr std::array<glm::vec4, 4> kPetals = {{{1.0f, 0.35f, 0.45f, 1.0f},
                                                   {1.0f, 0.85f, 0.25f, 1.0f},
                                                   {0.70f, 0.45f, 1.0f, 1.0f},
                                                   {1.0f, 1.0f, 1.0f, 1.0f}}};
    // Four materials serve all 28 flowers. As both side and colour follow the index, the first and
    // third colours fall on the left and the second and fourth on the right.
    std::array<MaterialRef, 4> petals;
    for (std::size_t i = 0; i < petals.size(); ++i) petals[i] = Mat("petal", kPetals[i], 0.3f, 0.1f);
    for (int i = 0; i < 28; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Gives x from 10.6 to 15.6 on either side and z from 3 to 25.
        const glm::vec3 at{side * (10.6f + 5.0f * Scatter(i, 3)), 0.18f, 3.0f + 22.0f * Scatter(i, 4)};
        kit::AddPart(*k.group, "flower", k.sphere, petals[static_cast<std::size_t>(i) % petals.size()], at,
                     glm::vec3(0.38f));
    }

    // The sails reach 9.2 + 6.5 = 15.7 high, well above the back wall even from this distance.
    Windmill(k, {-34.0f, 0.0f, 50.0f}, Mat("windmill", {0.96f, 0.92f, 0.86f, 1.0f}, 0.2f),
             Mat("windmill roof", {0.80f, 0.25f, 0.20f, 1.0f}, 0.2f),
             Mat("sail", {0.98f, 0.98f, 0.96f, 1.0f}, 0.1f));
}

// ---- Desert ---------------------------------------------------------------------------------------------

namespace {

// The two arms start at different heights so the plant is not symmetrical. At size 1 the stem is 4
// high, the left arm leaves it at 1.8 and ends at 3.2, and the right one leaves at 2.4 and ends at
// 3.8. The spheres have the same width as the cylinders they cap, which rounds off the ends.
void Cactus(Decor& k, glm::vec3 at, float size, const MaterialRef& green) {
    Transform* c = &k.Node("cactus", at).transform();
    const float h = 4.0f * size;
    const float r = 0.9f * size;
    kit::AddPart(*c, "stem", k.cylinder, green, {0.0f, 0.5f * h, 0.0f}, {r, h, r});
    kit::AddPart(*c, "stemTop", k.sphere, green, {0.0f, h, 0.0f}, glm::vec3(r));
    for (const float side : {-1.0f, 1.0f}) {
        const float armY = h * (side < 0.0f ? 0.45f : 0.6f);
        const float armX = side * 1.0f * size;
        // Lying on its side and centred halfway out, the cylinder reaches from the stem's axis to
        // the upright part of the arm.
        kit::AddPart(*c, "armOut", k.cylinder, green, {0.5f * armX, armY, 0.0f},
                     {0.6f * r, 1.0f * size, 0.6f * r}, EulerToQuat(0.0f, 0.0f, 90.0f));
        kit::AddPart(*c, "armUp", k.cylinder, green, {armX, armY + 0.7f * size, 0.0f},
                     {0.6f * r, 1.4f * size, 0.6f * r});
        kit::AddPart(*c, "armTop", k.sphere, green, {armX, armY + 1.4f * size, 0.0f}, glm::vec3(0.6f * r));
    }
}

void Mesa(Decor& k, glm::vec3 at, glm::vec3 size, const MaterialRef& rock, const MaterialRef& band) {
    Transform* m = &k.Node("mesa", at).transform();
    kit::AddPart(*m, "mesaBody", k.cylinder, rock, {0.0f, 0.5f * size.y, 0.0f}, size);
    // One percent wider than the body, since surfaces at the same radius would flicker against
    // each other.
    kit::AddPart(*m, "mesaBand", k.cylinder, band, {0.0f, 0.62f * size.y, 0.0f},
                 {size.x * 1.01f, 0.12f * size.y, size.z * 1.01f});
    // Centred on the top edge, so half of the slab stands above the body: for a height of 13 it is
    // 1.04 thick and 0.52 of it shows.
    kit::AddPart(*m, "mesaTop", k.cylinder, band, {0.0f, size.y, 0.0f},
                 {size.x * 0.92f, 0.08f * size.y, size.z * 0.92f});
}

}  // namespace

// Cacti and stones stand close to the arena, dunes lie behind and beside them, and three mesas and
// a sun close off the view.
void BuildDesertDecor(Scene& scene, Transform* group) {
    Decor k{scene, group};
    const MaterialRef green = Mat("cactus", {0.30f, 0.60f, 0.30f, 1.0f}, 0.25f);
    struct Spot {
        glm::vec3 at;
        float size;
    };
    constexpr Spot kCacti[] = {{{-11.5f, 0.0f, 7.0f}, 0.7f},  {{12.0f, 0.0f, 9.0f}, 0.8f},
                               {{-14.0f, 0.0f, 17.0f}, 1.0f}, {{11.5f, 0.0f, 27.0f}, 1.1f},
                               {{-19.0f, 0.0f, 28.0f}, 1.3f}, {{21.0f, 0.0f, 27.0f}, 1.2f},
                               {{-6.0f, 0.0f, 34.0f}, 1.6f},  {{8.0f, 0.0f, 38.0f}, 1.8f}};
    for (const Spot& s : kCacti) Cactus(k, s.at, s.size, green);

    const MaterialRef dune = Mat("dune", {0.95f, 0.78f, 0.50f, 1.0f}, 0.05f);
    // Each pair is a centre and a full size. The centres lie below the ground, so only a low cap
    // of each sphere shows: the first is 4 high around y = -1 and rises to 1.
    constexpr glm::vec3 kDunes[][2] = {{{-24.0f, -1.0f, 22.0f}, {16.0f, 4.0f, 10.0f}},
                                       {{25.0f, -1.2f, 16.0f}, {14.0f, 4.0f, 12.0f}},
                                       {{-12.0f, -1.5f, 44.0f}, {26.0f, 5.0f, 10.0f}},
                                       {{16.0f, -1.5f, 46.0f}, {24.0f, 5.0f, 12.0f}}};
    for (const auto& d : kDunes) kit::AddPart(*k.group, "dune", k.sphere, dune, d[0], d[1]);

    const MaterialRef rock = Mat("mesa", {0.78f, 0.40f, 0.27f, 1.0f}, 0.05f);
    const MaterialRef band = Mat("mesa band", {0.88f, 0.56f, 0.36f, 1.0f}, 0.05f);
    // The mesas get taller with distance, 13, 15 and 17, so that the further ones are not lost
    // behind the nearer.
    Mesa(k, {-32.0f, 0.0f, 64.0f}, {18.0f, 13.0f, 12.0f}, rock, band);
    Mesa(k, {30.0f, 0.0f, 70.0f}, {20.0f, 15.0f, 12.0f}, rock, band);
    Mesa(k, {-4.0f, 0.0f, 84.0f}, {16.0f, 17.0f, 10.0f}, rock, band);

    const MaterialRef stone = Mat("stone", {0.60f, 0.45f, 0.36f, 1.0f}, 0.1f);
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const glm::vec3 at{side * (10.0f + 6.0f * Scatter(i, 5)), 0.1f, 3.0f + 24.0f * Scatter(i, 6)};
        // Width and depth use different salts, so the stones vary in outline as well as in size.
        // They are centred just above the ground, which leaves the lower part sunk in.
        kit::AddPart(*k.group, "stone", k.sphere, stone, at,
                     {0.9f + Scatter(i, 7), 0.5f, 0.8f + Scatter(i, 8)});
    }

    // A low sun, glowing through the haze.
    kit::AddPart(*k.group, "sun", k.sphere, Mat("sun", {1.0f, 0.78f, 0.40f, 1.0f}, 0.0f, 1.0f),
                 {18.0f, 26.0f, 110.0f}, glm::vec3(14.0f));
}

// ---- Ocean ----------------------------------------------------------------------------------------------

namespace {

// The lean sets both the direction and the strength of the bend: positive bends the trunk towards
// +x, negative towards -x, and 0 leaves it straight. Fronds and coconuts hang from the point where
// the last trunk piece ends, so the trunk has to be laid first.
void Palm(Decor& k, glm::vec3 at, float size, float lean, const MaterialRef& bark, const MaterialRef& frond,
          const MaterialRef& nut) {
    Transform* p = &k.Node("palm", at).transform();
    // A trunk of short pieces, each leaning a little further.
    glm::vec3 top{0.0f};
    for (int i = 0; i < 6; ++i) {
        // The tilt grows by three times the lean with each piece: a lean of 2 gives 6, 12, 18, 24,
        // 30 and 36 degrees.
        const float tilt = lean * static_cast<float>(i + 1) * 3.0f;
        const glm::vec3 step{std::sin(glm::radians(tilt)) * 1.1f * size,
                             std::cos(glm::radians(tilt)) * 1.1f * size, 0.0f};
        // A piece is 1.2 long while the next starts 1.1 further on, and the overlap closes the
        // joints in the bend. The angle is negated because a positive turn about z would lean the
        // piece towards -x, against the step.
        kit::AddPart(*p, "palmTrunk", k.cylinder, bark, top + 0.5f * step,
                     glm::vec3(0.5f * size, 1.2f * size, 0.5f * size), EulerToQuat(0.0f, 0.0f, -tilt));
        top += step;
    }
    for (int i = 0; i < 6; ++i) {
        // Six arms, 60 degrees apart, start at the crown. The arm gives the direction and the
        // frond is only moved out and tilted within it, so one set of numbers serves all six.
        Transform* f = &k.Node("frondArm", top, p, {0.0f, 60.0f * static_cast<float>(i), 0.0f}).transform();
        kit::AddPart(*f, "frond", k.sphere, frond, {0.0f, -0.3f * size, 1.8f * size},
                     glm::vec3(1.1f, 0.22f, 4.0f) * size, EulerToQuat(22.0f, 0.0f, 0.0f));
    }
    for (int i = 0; i < 3; ++i) {
        // Spread evenly around the trunk and slightly below the crown, under the fronds.
        const float a = glm::radians(120.0f * static_cast<float>(i));
        kit::AddPart(*p, "coconut", k.sphere, nut,
                     top + glm::vec3(0.4f * std::cos(a), -0.45f, 0.4f * std::sin(a)) * size,
                     glm::vec3(0.45f * size));
    }
}

void Umbrella(Decor& k, glm::vec3 at, const MaterialRef& pole, const MaterialRef& canopy,
              const MaterialRef& stripe) {
    Transform* u = &k.Node("umbrella", at).transform();
    // The pole ends at 2.6, inside the canopy, whose lower edge is at 2.4.
    kit::AddPart(*u, "umbrellaPole", k.cylinder, pole, {0.0f, 1.3f, 0.0f}, {0.12f, 2.6f, 0.12f});
    kit::AddPart(*u, "umbrellaTop", k.cone, canopy, {0.0f, 2.85f, 0.0f}, {3.2f, 0.9f, 3.2f});
    kit::AddPart(*u, "umbrellaTip", k.cone, stripe, {0.0f, 3.05f, 0.0f}, {1.6f, 0.5f, 1.6f});
}

}  // namespace

// Palms and umbrellas stand on the sand, with the sea, its foam, a lighthouse, a boat and buoys
// behind them.
void BuildOceanDecor(Scene& scene, Transform* group) {
    Decor k{scene, group};
    // The sea lies just under the beach, so it shows wherever the sand ends.
    kit::AddPart(*k.group, "sea", k.box, Mat("sea", {0.12f, 0.52f, 0.80f, 1.0f}, 0.9f, 0.05f),
                 {0.0f, -0.25f, 90.0f}, {400.0f, 0.4f, 300.0f});
    const MaterialRef foam = Mat("foam", {0.92f, 0.98f, 1.0f, 1.0f}, 0.4f, 0.2f);
    for (int i = 0; i < 12; ++i) {
        // The shift is less than 4 on a spacing of 10, so neighbours stay more than 6 apart and
        // the foam strips, each 6 wide, do not overlap.
        const float x = -60.0f + 10.0f * static_cast<float>(i) + 4.0f * Scatter(i, 9);
        // The sea's surface is at -0.25 + 0.2 = -0.05, the height of the strips' centres, so only
        // their upper half shows.
        kit::AddPart(*k.group, "wave", k.sphere, foam, {x, -0.05f, 35.5f + 1.5f * Scatter(i, 10)},
                     {6.0f, 0.15f, 0.6f});
    }

    const MaterialRef bark = Mat("palm bark", {0.62f, 0.46f, 0.30f, 1.0f}, 0.05f);
    const MaterialRef frond = Mat("frond", {0.20f, 0.66f, 0.35f, 1.0f}, 0.15f);
    const MaterialRef nut = Mat("coconut", {0.40f, 0.26f, 0.14f, 1.0f}, 0.2f);
    struct Spot {
        glm::vec3 at;
        float size, lean;
    };
    // Palms on the left lean by a positive amount and those on the right by a negative one, so all
    // bend towards the middle. The first, at x = -12, carries its crown about 2.1 inwards, to x =
    // -9.9. A new entry needs the sign that fits its side.
    constexpr Spot kPalms[] = {{{-12.0f, 0.0f, 8.0f}, 0.9f, 2.0f},  {{12.5f, 0.0f, 10.0f}, 1.0f, -2.0f},
                               {{-16.0f, 0.0f, 20.0f}, 1.2f, 2.5f}, {{12.5f, 0.0f, 27.0f}, 1.1f, -2.5f},
                               {{-8.0f, 0.0f, 30.0f}, 1.5f, 1.5f},  {{9.0f, 0.0f, 31.0f}, 1.6f, -1.5f},
                               {{-22.0f, 0.0f, 31.0f}, 1.5f, 2.0f}};
    for (const Spot& s : kPalms) Palm(k, s.at, s.size, s.lean, bark, frond, nut);

    const MaterialRef pole = Mat("pole", {0.95f, 0.95f, 0.95f, 1.0f}, 0.3f);
    Umbrella(k, {-11.0f, 0.0f, 14.0f}, pole, Mat("umbrella red", {0.95f, 0.30f, 0.30f, 1.0f}, 0.3f),
             Mat("umbrella white", {1.0f, 1.0f, 1.0f, 1.0f}, 0.3f));
    Umbrella(k, {13.0f, 0.0f, 33.0f}, pole, Mat("umbrella yellow", {1.0f, 0.80f, 0.20f, 1.0f}, 0.3f),
             Mat("umbrella blue", {0.25f, 0.55f, 0.95f, 1.0f}, 0.3f));

    // A lighthouse on the right headland.
    const MaterialRef white = Mat("lighthouse", {0.97f, 0.97f, 0.97f, 1.0f}, 0.3f);
    const MaterialRef red = Mat("lighthouse band", {0.85f, 0.18f, 0.18f, 1.0f}, 0.3f);
    Transform* l = &k.Node("lighthouse", {31.0f, 0.0f, 48.0f}).transform();
    // The parts overlap on the way up: the tower ends at 14.0, the lamp spans 13.8 to 16.2 and the
    // roof starts at 16.0.
    kit::AddPart(*l, "tower", k.cylinder, white, {0.0f, 7.0f, 0.0f}, {3.6f, 14.0f, 3.6f});
    // The bands are 3.7 wide on a tower of 3.6, so they stand out from the wall instead of sharing
    // its surface.
    for (const float y : {2.5f, 6.5f, 10.5f})
        kit::AddPart(*l, "band", k.cylinder, red, {0.0f, y, 0.0f}, {3.7f, 1.6f, 3.7f});
    kit::AddPart(*l, "lamp", k.sphere, Mat("lamp", {1.0f, 0.95f, 0.55f, 1.0f}, 0.0f, 1.0f),
                 {0.0f, 15.0f, 0.0f}, glm::vec3(2.4f));
    kit::AddPart(*l, "roof", k.cone, red, {0.0f, 16.9f, 0.0f}, {3.2f, 1.8f, 3.2f});

    // A boat out at sea.
    Transform* b = &k.Node("boat", {-24.0f, 0.0f, 62.0f}).transform();
    // The hull reaches from -0.4 to 1.0 and so sits in the water, whose surface is at -0.05.
    kit::AddPart(*b, "hull", k.box, Mat("hull", {0.60f, 0.25f, 0.20f, 1.0f}, 0.3f), {0.0f, 0.3f, 0.0f},
                 {7.0f, 1.4f, 2.2f});
    kit::AddPart(*b, "mast", k.cylinder, pole, {0.0f, 4.0f, 0.0f}, {0.25f, 7.0f, 0.25f});
    kit::AddPart(*b, "sail", k.cone, Mat("sail", {1.0f, 1.0f, 0.97f, 1.0f}, 0.1f, 0.1f), {1.4f, 4.2f, 0.0f},
                 {2.8f, 6.0f, 0.2f});

    const MaterialRef buoyRed = Mat("buoy", {1.0f, 0.35f, 0.25f, 1.0f}, 0.4f, 0.1f);
    const MaterialRef buoyWhite = Mat("buoy white", {1.0f, 1.0f, 1.0f, 1.0f}, 0.4f, 0.1f);
    for (int i = 0; i < 6; ++i) {
        const float x = -30.0f + 12.0f * static_cast<float>(i);
        // The rings are not turned, unlike those on the lollipops, so they lie flat on the water.
        kit::AddPart(*k.group, "buoy", k.ring, i % 2 == 0 ? buoyRed : buoyWhite,
                     {x, 0.0f, 42.0f + 6.0f * Scatter(i, 11)}, glm::vec3(1.6f));
    }
}

// ---- Candy ----------------------------------------------------------------------------------------------

namespace {

// The height is that of the stick alone; the sweet adds to it. The disc's centre is 0.9 * size
// above the stick's end and its radius is 1.3 * size, so the stick reaches 0.4 * size into it.
void Lollipop(Decor& k, glm::vec3 at, float height, float size, const MaterialRef& stick,
              const MaterialRef& candy, const MaterialRef& swirl) {
    Transform* l = &k.Node("lollipop", at).transform();
    kit::AddPart(*l, "stick", k.cylinder, stick, {0.0f, 0.5f * height, 0.0f}, {0.25f, height, 0.25f});
    // Face-on to the player: discs and rings are turned to lie in the xy plane.
    kit::AddPart(*l, "candy", k.cylinder, candy, {0.0f, height + 0.9f * size, 0.0f},
                 glm::vec3(2.6f, 0.5f, 2.6f) * size, EulerToQuat(90.0f, 0.0f, 0.0f));
    // The disc's near face is at -0.25 * size, so the ring's centre lies just in front of it and
    // the swirl stands out towards the player.
    kit::AddPart(*l, "swirl", k.ring, swirl, {0.0f, height + 0.9f * size, -0.26f * size},
                 glm::vec3(1.7f) * size, EulerToQuat(90.0f, 0.0f, 0.0f));
}

// Stripes of 0.6 are stacked from the ground, so seven pieces make a pole 4.2 high with the ball
// centred on its end. The ball takes colour a, as does the top stripe when the count is odd; an
// even count ends on colour b.
void CandyPole(Decor& k, glm::vec3 at, int pieces, const MaterialRef& a, const MaterialRef& b) {
    Transform* p = &k.Node("candyPole", at).transform();
    for (int i = 0; i < pieces; ++i)
        kit::AddPart(*p, "poleStripe", k.cylinder, i % 2 == 0 ? a : b,
                     {0.0f, 0.3f + 0.6f * static_cast<float>(i), 0.0f}, {0.7f, 0.6f, 0.7f});
    kit::AddPart(*p, "poleTop", k.sphere, a, {0.0f, 0.6f * static_cast<float>(pieces), 0.0f},
                 glm::vec3(0.8f));
}

void Cupcake(Decor& k, glm::vec3 at, float size, const MaterialRef& cake, const MaterialRef& frosting,
             const MaterialRef& cherry) {
    Transform* c = &k.Node("cupcake", at).transform();
    // Each layer starts below the top of the one before, which hides the seams. At size 1 the cake
    // ends at 3.2 and the frosting starts at 1.6, and the cherry starts at 6.2 inside frosting
    // that ends at 6.6.
    kit::AddPart(*c, "cake", k.cylinder, cake, {0.0f, 1.6f * size, 0.0f}, glm::vec3(6.0f, 3.2f, 6.0f) * size);
    kit::AddPart(*c, "frosting", k.sphere, frosting, {0.0f, 3.6f * size, 0.0f},
                 glm::vec3(7.0f, 4.0f, 7.0f) * size);
    kit::AddPart(*c, "frostingTop", k.sphere, frosting, {0.0f, 5.4f * size, 0.0f},
                 glm::vec3(3.6f, 2.4f, 3.6f) * size);
    kit::AddPart(*c, "cherry", k.sphere, cherry, {0.0f, 6.9f * size, 0.0f}, glm::vec3(1.4f) * size);
}

void IceCream(Decor& k, glm::vec3 at, float size, const MaterialRef& wafer, const MaterialRef& scoop1,
              const MaterialRef& scoop2) {
    Transform* c = &k.Node("iceCream", at).transform();
    // The half turn points the cone down, with its tip on the ground and its open end at 4 * size.
    // The first scoop starts at 3.1 * size and so sits inside the wafer.
    kit::AddPart(*c, "wafer", k.cone, wafer, {0.0f, 2.0f * size, 0.0f}, glm::vec3(2.2f, 4.0f, 2.2f) * size,
                 EulerToQuat(180.0f, 0.0f, 0.0f));
    kit::AddPart(*c, "scoop", k.sphere, scoop1, {0.0f, 4.4f * size, 0.0f}, glm::vec3(2.6f) * size);
    kit::AddPart(*c, "scoop", k.sphere, scoop2, {0.0f, 6.2f * size, 0.0f}, glm::vec3(2.2f) * size);
}

}  // namespace

// Lollipops, striped poles and gumdrops surround the arena, with two cupcakes and an ice cream
// behind. The sweets draw on five shared colours, while wafer, cakes and frosting have materials
// of their own.
void BuildCandyDecor(Scene& scene, Transform* group) {
    Decor k{scene, group};
    const MaterialRef stick = Mat("stick", {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, 0.05f);
    constexpr std::array<glm::vec4, 5> kSweets = {{{1.00f, 0.35f, 0.55f, 1.0f},
                                                   {0.45f, 0.80f, 1.00f, 1.0f},
                                                   {1.00f, 0.80f, 0.25f, 1.0f},
                                                   {0.55f, 0.95f, 0.55f, 1.0f},
                                                   {0.75f, 0.50f, 1.00f, 1.0f}}};
    std::array<MaterialRef, kSweets.size()> sweet;
    for (std::size_t i = 0; i < sweet.size(); ++i) sweet[i] = Mat("sweet", kSweets[i], 0.9f, 0.12f);
    // Wraps around the five colours, so pick(7) gives the same material as pick(2). The index
    // should not be negative, as the cast to an unsigned type would turn it into a huge number.
    const auto pick = [&](int i) { return sweet[static_cast<std::size_t>(i) % sweet.size()]; };

    struct Pop {
        glm::vec3 at;
        float height, size;
    };
    constexpr Pop kPops[] = {{{-12.0f, 0.0f, 9.0f}, 2.5f, 0.8f},  {{12.5f, 0.0f, 11.0f}, 3.0f, 0.9f},
                             {{-15.5f, 0.0f, 20.0f}, 4.0f, 1.1f}, {{21.0f, 0.0f, 30.0f}, 3.5f, 1.0f},
                             {{-7.0f, 0.0f, 30.0f}, 8.0f, 1.6f},  {{8.0f, 0.0f, 32.0f}, 9.0f, 1.7f},
                             {{-24.0f, 0.0f, 34.0f}, 7.0f, 1.8f}};
    int n = 0;
    for (const Pop& p : kPops) {
        // Candy and swirl are two colours apart in a cycle of five, so they always differ. For n =
        // 4 they are colours 4 and 1.
        Lollipop(k, p.at, p.height, p.size, stick, pick(n), pick(n + 2));
        ++n;
    }

    const MaterialRef red = Mat("candy red", {0.95f, 0.20f, 0.30f, 1.0f}, 0.8f, 0.1f);
    for (const glm::vec3 at : {glm::vec3{-10.5f, 0.0f, 4.0f}, glm::vec3{10.5f, 0.0f, 5.0f},
                               glm::vec3{-11.0f, 0.0f, 16.0f}, glm::vec3{10.2f, 0.0f, 19.0f}})
        CandyPole(k, at, 7, red, stick);

    for (int i = 0; i < 14; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // A gumdrop is 1.1 high around y = 0.35, so it is sunk 0.2 into the ground and does not
        // seem to balance on its round underside.
        const glm::vec3 at{side * (10.5f + 6.0f * Scatter(i, 12)), 0.35f, 3.0f + 24.0f * Scatter(i, 13)};
        kit::AddPart(*k.group, "gumdrop", k.sphere, pick(i), at, {1.3f, 1.1f, 1.3f});
    }

    Cupcake(k, {-30.0f, 0.0f, 48.0f}, 1.3f, Mat("cake", {0.65f, 0.40f, 0.25f, 1.0f}, 0.2f),
            Mat("frosting pink", {1.0f, 0.70f, 0.85f, 1.0f}, 0.7f, 0.1f), red);
    Cupcake(k, {28.0f, 0.0f, 54.0f}, 1.4f, Mat("cake light", {0.92f, 0.78f, 0.55f, 1.0f}, 0.2f),
            Mat("frosting blue", {0.60f, 0.85f, 1.0f, 1.0f}, 0.7f, 0.1f), red);
    IceCream(k, {19.0f, 0.0f, 34.0f}, 1.2f, Mat("wafer", {0.90f, 0.68f, 0.40f, 1.0f}, 0.1f), pick(0),
             pick(3));
}

// ---- Lava -----------------------------------------------------------------------------------------------

namespace {

// A steady stream without an opening burst. With lifetimes from 1.2 to 2.4, a rate of 14 keeps
// between about 17 and 34 embers alive at once, which is the figure to watch when raising the
// rate.
ParticleSettings Embers(float rate, float radius) {
    ParticleSettings s;
    s.burst = 0;
    s.rate = rate;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 2.4f;
    s.speedMin = 1.0f;
    s.speedMax = 3.0f;
    s.coneAngle = 25.0f;
    s.sizeStart = 0.45f;
    // The size shrinks to nothing and the end colour is fully transparent, so embers fade out
    // instead of popping.
    s.sizeEnd = 0.0f;
    s.colorStart = {1.0f, 0.70f, 0.20f, 1.0f};
    s.colorEnd = {1.0f, 0.20f, 0.05f, 0.0f};
    s.gravity = -0.6f;
    s.shape = 1;
    s.radius = radius;
    return s;
}

// All positions are fractions of the size, so mountains of different sizes keep the same
// arrangement. The width and depth should be equal, because the lava flow's place on the slope is
// worked out for a round cone.
void Volcano(Decor& k, glm::vec3 at, glm::vec3 size, const MaterialRef& rock, const MaterialRef& lava) {
    Transform* v = &k.Node("volcano", at).transform();
    kit::AddPart(*v, "mountain", k.cone, rock, {0.0f, 0.5f * size.y, 0.0f}, size);
    // The cone's tip is cut off by the glowing crater.
    kit::AddPart(*v, "crater", k.sphere, lava, {0.0f, 0.86f * size.y, 0.0f},
                 {0.2f * size.x, 0.12f * size.y, 0.2f * size.z});
    // The centre lies about 0.19 of the width from the axis, which is the cone's radius at 62
    // percent of its height. The angles are fixed, however, and suit slopes like the two built
    // below; a much flatter or steeper cone needs other ones.
    kit::AddPart(*v, "lavaFlow", k.box, lava, {0.09f * size.x, 0.62f * size.y, -0.17f * size.z},
                 {0.05f * size.x, 0.5f * size.y, 0.05f * size.z}, EulerToQuat(-28.0f, 0.0f, -18.0f));
    // The embers start over a disc that grows with the mountain: for a width of 30 its radius is
    // 3, the same as the crater's.
    kit::AddEmitter(*v, "embers", {0.0f, 0.9f * size.y, 0.0f}, Embers(14.0f, 0.1f * size.x),
                    kit::EmitterStart::Looping);
}

}  // namespace

// Two volcanoes stand behind the arena, and glowing pools, rocks and crystals lie around it. One
// lava material is shared by craters, flows and pools, so a change to it shows on all of them.
void BuildLavaDecor(Scene& scene, Transform* group) {
    Decor k{scene, group};
    const MaterialRef rock = Mat("volcanic rock", {0.22f, 0.15f, 0.15f, 1.0f}, 0.15f);
    const MaterialRef lava = Mat("lava", {1.0f, 0.45f, 0.10f, 1.0f}, 0.0f, 1.0f);
    Volcano(k, {-27.0f, 0.0f, 58.0f}, {30.0f, 20.0f, 30.0f}, rock, lava);
    Volcano(k, {27.0f, 0.0f, 68.0f}, {26.0f, 17.0f, 26.0f}, rock, lava);

    struct Pool {
        glm::vec3 at;
        float radius;
    };
    constexpr Pool kPools[] = {{{-13.0f, 0.02f, 9.0f}, 2.4f},
                               {{14.0f, 0.02f, 13.0f}, 3.0f},
                               {{-17.0f, 0.02f, 24.0f}, 4.0f},
                               {{6.0f, 0.02f, 30.0f}, 5.0f}};
    const MaterialRef crust = Mat("crust", {0.30f, 0.20f, 0.18f, 1.0f}, 0.2f);
    for (const Pool& p : kPools) {
        // The rim is 0.4 wider than the pool all round and its top is at 0.05, while the pool's
        // top is at 0.075. That small step keeps the two surfaces from flickering and leaves the
        // crust visible as an edge.
        kit::AddPart(*k.group, "lavaRim", k.cylinder, crust, p.at,
                     {2.0f * p.radius + 0.8f, 0.06f, 2.0f * p.radius + 0.8f});
        kit::AddPart(*k.group, "lavaPool", k.cylinder, lava, p.at + glm::vec3(0.0f, 0.02f, 0.0f),
                     {2.0f * p.radius, 0.07f, 2.0f * p.radius});
        // The rate follows the radius: 7.2 for the smallest pool and 15 for the largest. The
        // embers start within 0.7 of the radius, clear of the crust.
        kit::AddEmitter(*k.group, "embers", p.at + glm::vec3(0.0f, 0.1f, 0.0f),
                        Embers(3.0f * p.radius, 0.7f * p.radius), kit::EmitterStart::Looping);
    }

    const MaterialRef dark = Mat("rock", {0.16f, 0.13f, 0.14f, 1.0f}, 0.3f);
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Gives x from 10 to 18 on either side and z from 3 to 33, so some rocks lie further back
        // than the back wall.
        const glm::vec3 at{side * (10.0f + 8.0f * Scatter(i, 14)), 0.2f, 3.0f + 30.0f * Scatter(i, 15)};
        kit::AddPart(*k.group, "rock", k.sphere, dark, at,
                     {1.2f + Scatter(i, 16), 0.9f + Scatter(i, 17), 1.2f});
    }
    const MaterialRef crystal = Mat("crystal", {1.0f, 0.30f, 0.15f, 1.0f}, 0.9f, 0.6f);
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Crystals are 1.8 to 2.8 high around y = 0.8, so even the shortest starts 0.1 below the
        // ground when upright. This hides the base when the crystal is tilted.
        const glm::vec3 at{side * (10.5f + 4.0f * Scatter(i, 18)), 0.8f, 5.0f + 16.0f * Scatter(i, 19)};
        // Taking 0.5 off the scatter centres the tilt on zero: at most 5 degrees about x and 12.5
        // about z, either way.
        kit::AddPart(*k.group, "crystal", k.cone, crystal, at, {0.7f, 1.8f + Scatter(i, 20), 0.7f},
                     EulerToQuat(10.0f * (Scatter(i, 21) - 0.5f), 0.0f, 25.0f * (Scatter(i, 22) - 0.5f)));
    }
}

// ---- Night city -----------------------------------------------------------------------------------------

namespace {

// The index tells the towers apart: it selects which floors are dark and where the colour cycle
// starts. Two towers of the same height with the same index would have identical windows.
void Tower(Decor& k, glm::vec3 at, glm::vec3 size, const MaterialRef& wall,
           const std::array<MaterialRef, 3>& lit, int index) {
    Transform* t = &k.Node("building", at).transform();
    kit::AddPart(*t, "block", k.box, wall, {0.0f, 0.5f * size.y, 0.0f}, size);
    // Lit floors on the face towards the player.
    const int floors = static_cast<int>(size.y / 2.2f);
    for (int f = 1; f < floors; ++f) {
        // The factor 31 gives each tower its own run of numbers as long as it has no more than 31
        // floors. Roughly three floors in ten stay dark, and the same ones each time.
        if (Scatter(index * 31 + f, 23) < 0.3f) continue;  // some floors are dark
        const MaterialRef& light = lit[static_cast<std::size_t>(index + f) % lit.size()];
        // The strip is 0.1 thick and its centre is 0.05 in front of the wall, so its back touches
        // the face and the whole strip stands out from it.
        kit::AddPart(*t, "windows", k.box, light,
                     {0.0f, 2.2f * static_cast<float>(f), -0.5f * size.z - 0.05f},
                     {0.8f * size.x, 0.55f, 0.1f});
    }
}

}  // namespace

// Towers form a skyline at the back and rows along the sides, with street lamps near the arena and
// neon rings, a moon and stars above. The tower index runs on through both loops, from 0 to 17, so
// no two towers share a window pattern.
void BuildNightCityDecor(Scene& scene, Transform* group) {
    Decor k{scene, group};
    const std::array<MaterialRef, 3> lit = {Mat("window warm", {1.0f, 0.85f, 0.45f, 1.0f}, 0.0f, 1.0f),
                                            Mat("window cyan", {0.40f, 0.95f, 1.0f, 1.0f}, 0.0f, 1.0f),
                                            Mat("window pink", {1.0f, 0.40f, 0.85f, 1.0f}, 0.0f, 1.0f)};
    const std::array<MaterialRef, 2> walls = {Mat("tower dark", {0.10f, 0.10f, 0.22f, 1.0f}, 0.5f),
                                              Mat("tower blue", {0.14f, 0.16f, 0.32f, 1.0f}, 0.5f)};
    int index = 0;
    // The skyline behind the arena.
    // Low enough that no roof reaches up behind the heads-up display.
    for (int i = 0; i < 12; ++i) {
        // The spacing is 9.5 and the widths stay below 9, so towers never touch, even when they
        // stand at the same depth.
        const float x = -52.0f + 9.5f * static_cast<float>(i);
        const float z = 46.0f + 16.0f * Scatter(i, 26);
        // The possible extra height grows with distance: up to 4.6 at z = 46 and 6.2 at z = 62, so
        // no roof here passes 15.2.
        const glm::vec3 size{6.0f + 3.0f * Scatter(i, 24), 9.0f + 0.1f * z * Scatter(i, 25), 6.0f};
        Tower(k, {x, 0.0f, z}, size, walls[static_cast<std::size_t>(i) % 2], lit, index++);
    }
    // Lower blocks along both sides, the nearer the lower, and on the right clear of the name sign.
    constexpr float kLeftZ[] = {20.0f, 32.0f, 44.0f};
    constexpr float kRightZ[] = {31.0f, 43.0f, 55.0f};
    for (int i = 0; i < 6; ++i) {
        const bool left = i % 2 == 0;
        // Halving the index walks each side's table separately: i = 3 is on the right and takes
        // kRightZ[1], which is 43. The loop's limit of 6 fits two tables of three entries.
        const float z = left ? kLeftZ[i / 2] : kRightZ[i / 2];
        // At z = 20 the height is between 7.4 and 8.6, at z = 55 between 15.1 and 16.3.
        const glm::vec3 size{5.0f, 3.0f + 0.22f * z + 1.2f * Scatter(i, 27), 5.0f};
        Tower(k, {(left ? -1.0f : 1.0f) * (15.0f + 4.0f * Scatter(i, 28)), 0.0f, z}, size,
              walls[static_cast<std::size_t>(i + 1) % 2], lit, index++);
    }

    // Neon rings on the skyline.
    kit::AddPart(*k.group, "neonRing", k.ring, lit[2], {-15.0f, 15.0f, 56.0f}, glm::vec3(4.5f),
                 EulerToQuat(90.0f, 0.0f, 0.0f));
    kit::AddPart(*k.group, "neonRing", k.ring, lit[1], {21.0f, 16.0f, 60.0f}, glm::vec3(4.0f),
                 EulerToQuat(90.0f, 0.0f, 0.0f));

    // Street lamps beside the arena.
    const MaterialRef pole = Mat("lamp post", {0.25f, 0.25f, 0.32f, 1.0f}, 0.6f);
    for (int i = 0; i < 5; ++i)
        for (const float side : {-1.0f, 1.0f}) {
            // Five lamps per side, from z = 3 to z = 21. The two of a pair share a colour, which
            // alternates between the first two window colours.
            Transform* l =
                &k.Node("streetLamp", {side * 10.6f, 0.0f, 3.0f + 4.5f * static_cast<float>(i)}).transform();
            kit::AddPart(*l, "lampPost", k.cylinder, pole, {0.0f, 1.6f, 0.0f}, {0.15f, 3.2f, 0.15f});
            kit::AddPart(*l, "lampLight", k.sphere, lit[static_cast<std::size_t>(i) % 2], {0.0f, 3.35f, 0.0f},
                         glm::vec3(0.55f));
        }

    // The moon lies beyond the skyline but nearer than the stars at z = 130, so towers can cover
    // it and it covers stars.
    kit::AddPart(*k.group, "moon", k.sphere, Mat("moon", {0.96f, 0.95f, 0.86f, 1.0f}, 0.0f, 1.0f),
                 {30.0f, 24.0f, 95.0f}, glm::vec3(8.0f));
    const MaterialRef star = Mat("star", {1.0f, 1.0f, 0.95f, 1.0f}, 0.0f, 1.0f);
    for (int i = 0; i < 36; ++i) {
        // Spreads the stars over x from -90 to 90 and y from 22 to 40. They begin above the
        // highest roof, and being all at one depth they differ only in size.
        const glm::vec3 at{-90.0f + 180.0f * Scatter(i, 29), 22.0f + 18.0f * Scatter(i, 30), 130.0f};
        kit::AddPart(*k.group, "star", k.sphere, star, at, glm::vec3(0.5f + 0.6f * Scatter(i, 31)));
    }
}

}  // namespace gf
