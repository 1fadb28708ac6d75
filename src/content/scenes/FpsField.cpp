// FpsField: a bright meadow arena — the lane between two glass walls, hills and clouds behind.
#include "content/scenes/FpsField.h"

#include <memory>

#include "content/kit/Animations.h"
#include "content/kit/ModelKit.h"
#include "content/sound/SoundBank.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Tuning.h"
#include "controls/OurCamera.h"
#include "hazards/Ground.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "views/CameraFit.h"
#include "views/SceneSky.h"

namespace gf {

namespace {

using namespace layout;

// Builds the fixed surroundings of the shooting game: camera and sun, ground, walls, distant
// scenery, sky and the two virus entry points. BuildFpsField calls the helpers in turn, and those
// that make something the game needs later write a pointer to it into the shared FpsField result.
// The theme supplies the colours, while positions and sizes come from the layout constants. Only
// the ground, the side walls, the back wall and an unseen aim screen get collision boxes here;
// everything else is decoration.
void BuildCamera(Scene& scene, FpsField& out) {
    GameObject& cam = scene.CreateObject("ourCamera");
    cam.transform().localPosition = kCameraPosition;
    cam.transform().localRotation = EulerToQuat(kCameraPitch, 0.0f, 0.0f);
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = kCameraFov;
    camera.farPlane = 200.0f;
    // CameraFit starts from the same field of view as the camera itself, so the two settings must
    // change together. Its distance is measured from the camera to the lane plane along z, the
    // plane its anchor also lies on.
    auto& fit = cam.AddComponent<CameraFit>();
    fit.baseFieldOfView = kCameraFov;
    fit.halfWidth = kViewHalfWidth;
    fit.distance = kLaneZ - kCameraPosition.z;
    fit.anchor = {0.0f, 0.0f, kLaneZ};
    fit.groundShare = kTallGroundShare;
    // The controller is created first because OurCamera takes a reference to it; the shake
    // animation then runs on the camera's own object.
    auto& anim = cam.AddComponent<AnimationController>();
    anim.def = anims::CameraShake();
    auto& shake = cam.AddComponent<OurCamera>();
    shake.anim = anim.Self<AnimationController>();
    out.camera = &cam;
    out.ourCamera = &shake;

    GameObject& sun = scene.CreateObject("sun");
    // From high behind the player's left shoulder, so the faces of the viruses are lit.
    sun.transform().localRotation = EulerToQuat(52.0f, 28.0f, 0.0f);
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.05f;
    light.ambient = {0.48f, 0.50f, 0.56f};
}

// Lays the floor with its top face at y = 0, so heights elsewhere in the scene can be read as
// heights above ground. Also sets up what happens on landing, through the Ground component with
// its dust and sound.
void BuildGround(Scene& scene, const palette::Theme& theme, const fx::EffectTemplates& effects,
                 FpsField& out) {
    const auto box = MakeBox();
    // The box is centred on its position, so it is lowered by half its height: a ground 2 thick
    // would have its centre at -1 and its top at 0.
    GameObject& ground = kit::AddPart(scene, "Ground", box, MakeMaterial("ground", theme.ground, 0.1f),
                                      {0.0f, -0.5f * kGroundSize.y, kGroundCentreZ}, kGroundSize)
                             .gameObject();
    ground.tag = "Ground";
    auto& shape = ground.AddComponent<BoxShape>();
    shape.bounciness = tuning::kGroundBounciness;
    // Without friction the ground does not slow sideways movement, so a bouncing body keeps its
    // speed along the lane.
    shape.friction = 0.0f;
    auto& thud = scene.CreateObject("landS", &ground.transform()).AddComponent<AudioSource>();
    thud.clip = MakeLandingThud();
    thud.volume = 0.45f;
    auto& g = ground.AddComponent<Ground>();
    g.dustParticles = effects.dust;
    g.landS = thud.Self<AudioSource>();
    out.ground = &ground;

    // Mown stripes across the lane; thin boxes just above the ground (no colliders).
    const MaterialRef stripe = MakeMaterial("stripe", theme.groundStripe, 0.1f);
    // The stripes lie at z = 6, 9.2, 12.4, 15.6 and 18.8. Each is 1.6 deep at a spacing of 3.2, so
    // bare ground and stripe take turns in equal widths.
    for (int i = 0; i < 5; ++i) {
        const float z = 6.0f + 3.2f * static_cast<float>(i);
        // Centred at 0.005 with a height of 0.01, the stripe rests on the ground and its top is
        // 0.01 above it, which keeps the two surfaces from flickering into each other.
        kit::AddPart(scene, "stripe", box, stripe, {0.0f, 0.005f, z}, {2.0f * kWallInnerX, 0.01f, 1.6f});
    }
}

/// Boards, seams and a darker skirting on the back wall's face, so it reads as a built wall, not a slab. Thin
/// boxes without colliders, standing just proud of the face.
void BuildBackWallPanels(Scene& scene, const palette::Theme& theme, float width) {
    const auto box = MakeBox();
    const glm::vec4 b = theme.backdrop;
    const MaterialRef seam =
        MakeMaterial("back wall seam", {0.72f * b.r, 0.72f * b.g, 0.72f * b.b, 1.0f}, 0.1f);
    const MaterialRef skirt =
        MakeMaterial("back wall skirting", {0.82f * b.r, 0.82f * b.g, 0.82f * b.b, 1.0f}, 0.1f);
    const MaterialRef light = MakeMaterial(
        "back wall board", glm::vec4(glm::mix(glm::vec3(b), glm::vec3(1.0f), 0.18f), 1.0f), 0.15f);
    // The back wall is 0.6 deep, so its near face is 0.3 in front of its centre. The layers then
    // end at different distances before that face: boards 0.03, seams 0.045, skirting 0.06, rail
    // 0.075. Equal distances would make overlapping parts flicker.
    const float face = kBackWallZ - 0.3f - 0.02f;
    constexpr int kBoards = 8;
    const float step = width / kBoards;
    for (int i = 0; i < kBoards; ++i) {
        // Gives the centre of board i. For a width of 16 the step is 2 and the centres run from -7
        // to 7.
        const float cx = -0.5f * width + step * (static_cast<float>(i) + 0.5f);
        // Every other board a shade lighter.
        if (i % 2 == 0)
            kit::AddPart(scene, "backBoard", box, light, {cx, 3.6f, face}, {step - 0.12f, 4.6f, 0.02f});
        // A seam covers the joint at the left edge of its board, so the first board has none and
        // eight boards get seven seams. The boards are 0.12 narrower than the step, which leaves
        // the joint open beneath it.
        if (i > 0)
            kit::AddPart(scene, "backSeam", box, seam, {cx - 0.5f * step, 3.6f, face - 0.01f},
                         {0.1f, 4.8f, 0.03f});
    }
    kit::AddPart(scene, "backSkirting", box, skirt, {0.0f, 0.6f, face - 0.02f}, {width, 1.2f, 0.04f});
    // The rail spans heights 1.19 to 1.31 and so hides the line at 1.2 where the skirting ends and
    // the boards begin just above.
    kit::AddPart(scene, "backRail", box, seam, {0.0f, 1.25f, face - 0.03f}, {width, 0.12f, 0.05f});
}

void BuildWalls(Scene& scene, const palette::Theme& theme) {
    const auto box = MakeBox();
    const MaterialRef glass = MakeMaterial("wall glass", theme.wallGlass, 0.9f, 0.1f);
    const MaterialRef frame = MakeMaterial("wall frame", theme.wallFrame, 0.4f, 0.05f);
    // The wall's centre lies half a thickness outside kWallInnerX, so its inner face is exactly
    // there and the lane keeps its full width however thick the glass is.
    const float x = kWallInnerX + 0.5f * kWallThickness;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& wall =
            kit::AddPart(scene, side < 0.0f ? "Left" : "Right", box, glass,
                         {side * x, 0.5f * kWallHeight, kLaneZ}, {kWallThickness, kWallHeight, kWallDepth})
                .gameObject();
        // Each side wall can be told from the other by its tag, "Left" or "Right", which is taken
        // from its name. Renaming a wall would therefore change its tag as well.
        wall.tag = wall.name;
        auto& shape = wall.AddComponent<BoxShape>();
        shape.friction = 0.0f;
        // Posts at the glass's edges show where the wall stands; they are decoration only.
        for (const float dz : {-0.5f, 0.5f})
            kit::AddPart(scene, "post", box, frame, {side * x, 5.0f, kLaneZ + dz * kWallDepth},
                         {0.35f, 10.0f, 0.35f});
        kit::AddPart(scene, "beam", box, frame, {side * x, 10.0f, kLaneZ}, {0.35f, 0.35f, kWallDepth});
    }
    // The back wall closes the arena: a warm board the shots and the crosshair land on.
    GameObject& back = kit::AddPart(scene, "BackWall", box, MakeMaterial("back wall", theme.backdrop, 0.15f),
                                    {0.0f, 3.0f, kBackWallZ}, {2.0f * x + kWallThickness, 6.0f, 0.6f})
                           .gameObject();
    // The back wall is 2x plus one thickness wide, which reaches the outer faces of both side
    // walls and leaves no gap at the corners. The trim and the panels use the same width.
    back.AddComponent<BoxShape>();
    kit::AddPart(scene, "backTrim", box, frame, {0.0f, 6.1f, kBackWallZ - 0.05f},
                 {2.0f * x + kWallThickness, 0.3f, 0.7f});
    BuildBackWallPanels(scene, theme, 2.0f * x + kWallThickness);
    // An unseen screen far behind catches every aim ray that misses the arena, so the crosshair always
    // follows the gun, even aimed at the open sky.
    GameObject& aim = scene.CreateObject("aimBackdrop");
    aim.transform().localPosition = {0.0f, 20.0f, kAimBackdropZ};
    // This object has no mesh that would give it a size, so the box is set here: 300 wide and 120
    // high around y = 20, covering heights from -40 to 80.
    aim.AddComponent<BoxShape>().size = {300.0f, 120.0f, 1.0f};
}

// Draws hills and clouds from one shared sphere mesh, stretched per entry. They have no collision
// boxes, so aim rays pass through them to the screen behind the arena.
void BuildScenery(Scene& scene, const palette::Theme& theme) {
    const auto sphere = MakeSphere(28, 16);
    const MaterialRef hills = MakeMaterial("hills", theme.hills, 0.05f);
    const MaterialRef cloud = MakeMaterial("cloud", theme.cloud, 0.05f, theme.cloudGlow);
    struct Blob {
        glm::vec3 at, size;
    };
    // Hill centres lie below the ground level, so only rounded tops show: the first is 14 high
    // around y = -2 and rises to 5.
    constexpr Blob kHills[] = {{{-22.0f, -2.0f, 48.0f}, {34.0f, 14.0f, 16.0f}},
                               {{6.0f, -3.0f, 55.0f}, {44.0f, 16.0f, 18.0f}},
                               {{30.0f, -2.0f, 46.0f}, {30.0f, 12.0f, 14.0f}}};
    for (const Blob& h : kHills) kit::AddPart(scene, "hill", sphere, hills, h.at, h.size);
    // The first two and the next two entries overlap to form single puffy clouds: the first
    // reaches from x = -17.5 to -10.5, its partner from -13 to -8.
    constexpr Blob kClouds[] = {{{-14.0f, 15.0f, 45.0f}, {7.0f, 2.6f, 3.0f}},
                                {{-10.5f, 16.0f, 45.5f}, {5.0f, 3.2f, 3.0f}},
                                {{12.0f, 18.0f, 50.0f}, {8.0f, 2.8f, 3.0f}},
                                {{15.5f, 19.0f, 50.5f}, {5.0f, 3.4f, 3.0f}},
                                {{-1.0f, 21.0f, 60.0f}, {9.0f, 3.0f, 3.0f}}};
    for (const Blob& c : kClouds) kit::AddPart(scene, "cloud", sphere, cloud, c.at, c.size);
}

}  // namespace

// Returns plain pointers to objects that the scene owns, so the result is valid only as long as
// the scene keeps them.
FpsField BuildFpsField(Scene& scene, const palette::Theme& theme, const fx::EffectTemplates& effects) {
    FpsField out;
    auto& sky = scene.CreateObject("sky").AddComponent<SceneSky>();
    sky.sky.top = theme.skyTop;
    sky.sky.horizon = theme.skyHorizon;
    sky.sky.bottom = theme.skyBottom;
    BuildCamera(scene, out);
    BuildGround(scene, theme, effects, out);
    BuildWalls(scene, theme);
    BuildScenery(scene, theme);

    // The entry points are bare objects without a parent, so their local position is also their
    // position in the world.
    out.leftPos = &scene.CreateObject("leftPos");
    out.leftPos->transform().localPosition = kLeftSpawn;
    out.rightPos = &scene.CreateObject("rightPos");
    out.rightPos->transform().localPosition = kRightSpawn;
    return out;
}

}  // namespace gf
