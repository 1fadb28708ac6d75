// OwnThirdPersonController: movement and facing from the joystick, the follow camera's orbit and height,
// the attack's rate and push, and the walk cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/CharacterAnimations.h"
#include "controls/CharacterWeaponSets.h"
#include "controls/ControlsFixture.h"
#include "controls/Joystick.h"
#include "controls/OwnThirdPersonController.h"
#include "controls/TouchButton.h"
#include "controls/TouchField.h"
#include "core/AnimatorParams.h"
#include "core/Shootable.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/ParticleEffect.h"
#include "platform/Ui.h"

namespace gf {
namespace {

// Runs a complete third-person character, with joystick, attack button, touch field, follow
// camera, weapons and muzzle effect, and checks how they work together. Build must be called first
// in each test: it creates the objects, wires the controller's references and runs one frame.
// Tests then press the stick or button through their handlers, or drag on the screen, let time
// pass, and read the body's velocity, the camera's pose, the current action or the recorded ray
// casts. Movement and push checks are parameterised, so a new case is one more entry in a table.
constexpr float kTravel = 100.0f;  // joystick pixels for a full deflection (the headless UI scale is 1)
const glm::vec2 kScreenMiddle{640.0f, 360.0f};

class ThirdPersonShooterTest : public test::ControlsTest {
protected:
    // withGround false: the character hangs in the air and falls.
    void Build(bool withGround, float cameraPosy = 2.0f) {
        if (withGround) Ground();
        scene().Build([&](Scene& s) {
            field = &TouchField::AddTo(s.CreateObject("touchField"));

            GameObject& stickObject = s.CreateObject("leftJoystick");
            auto& rect = stickObject.AddComponent<ScreenRect>();
            rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
            rect.anchoredPosition = {170.0f, 170.0f};
            rect.sizeDelta = {200.0f, 200.0f};
            stickObject.AddComponent<PointerEvents>();
            stick = &stickObject.AddComponent<Joystick>();
            stick->travel = kTravel;

            button = &s.CreateObject("button").AddComponent<TouchButton>();
            GameObject& cam = s.CreateObject("sceneCamera");
            camera = &cam.AddComponent<Camera>();

            player = &s.CreateObject("player");
            // The aim ray starts at the camera behind the character, so the character's layer
            // keeps its own capsule from being what the ray hits.
            player->layer = kIgnoreRaysLayer;
            // The capsule's lowest point is at the object's origin, since its centre is at 0.9 and
            // its height is 1.8. So 0.02 starts it just above the floor's top at y = 0.
            player->transform().SetPosition({0.0f, withGround ? 0.02f : 10.0f, 0.0f});
            body = &player->AddComponent<Body>();
            // Contacts must not tip the capsule over, as the tests expect the facing to stay
            // level.
            body->freezeRotation = glm::bvec3(true);
            auto& capsule = player->AddComponent<CapsuleShape>();
            capsule.radius = 0.35f;
            capsule.height = 1.8f;
            capsule.center = {0.0f, 0.9f, 0.0f};
            // Without friction the floor does not slow the horizontal speed from which the walk
            // cycle is chosen.
            capsule.friction = 0.0f;

            GameObject& figure = s.CreateObject("figure", &player->transform());
            auto& animator = figure.AddComponent<AnimationController>();
            actions = &player->AddComponent<CharacterAnimations>();
            actions->animator = animator.Self<AnimationController>();
            rifle = &s.CreateObject("Rifle", &figure.transform());
            pistol = &s.CreateObject("Pistol", &figure.transform());
            sets = &player->AddComponent<CharacterWeaponSets>();
            // The pistol comes first on purpose for the start test: a controller that took the
            // first entry instead of the rifle would fail it.
            sets->sets = {{"Pistol", pistol->Self()}, {"Rifle", rifle->Self()}};
            GameObject& muzzle = s.CreateObject("shootParticles", &rifle->transform());
            muzzle.transform().localPosition = {0.3f, 1.2f, 0.4f};
            auto& fx = muzzle.AddComponent<ParticleEffect>();
            // Off at the start, so that an effect found playing later was set off by a shot.
            fx.settings.playOnStart = false;

            controller = &player->AddComponent<OwnThirdPersonController>();
            controller->sceneCamera = cam.Self();
            controller->leftJoystick = stick->Self<Joystick>();
            controller->button = button->Self<TouchButton>();
            controller->touchField = field->Self<TouchField>();
            controller->actions = actions->Self<CharacterAnimations>();
            controller->playerController = sets->Self<CharacterWeaponSets>();
            controller->rigidBody = body->Self<Body>();
            controller->shootParticles = fx.Self<ParticleEffect>();
            controller->cameraPosy = cameraPosy;
        });
        // Lets the components start with every reference already set. Tests count on this being
        // over, for example on the rifle being equipped.
        Frames(1);
    }

    // Presses the stick at `deflection` times the full travel from its centre: (0.4, 0) is 40
    // pixels to the right. The stick stays there until PointerUp or the next call, so a test can
    // change speed without letting go.
    void Stick(glm::vec2 deflection) {
        const glm::vec2 centre = stick->gameObject().GetComponent<ScreenRect>()->ScreenRectPixels().center();
        stick->PointerDown(centre + deflection * kTravel);
    }
    glm::vec3 CharacterAt() const { return player->transform().position(); }

    // These point to objects and components that the scene owns, and they are null until Build has
    // run.
    TouchField* field = nullptr;
    Joystick* stick = nullptr;
    TouchButton* button = nullptr;
    Camera* camera = nullptr;
    GameObject* player = nullptr;
    GameObject* rifle = nullptr;
    GameObject* pistol = nullptr;
    Body* body = nullptr;
    CharacterAnimations* actions = nullptr;
    CharacterWeaponSets* sets = nullptr;
    OwnThirdPersonController* controller = nullptr;
};

TEST_F(ThirdPersonShooterTest, StartEquipsTheRifle) {
    Build(true);
    EXPECT_EQ(sets->equipped(), "Rifle");
    EXPECT_TRUE(rifle->activeSelf());
    EXPECT_FALSE(pistol->activeSelf());
}

// --- Movement and facing ---------------------------------------------------------------------------------

struct MoveCase {
    // Becomes the test's name suffix, so it must be unique in the suite and hold only characters
    // that GoogleTest accepts in names.
    const char* name;
    glm::vec2 stick;
    float orbit;         // cameraAngleY, degrees
    // The second component is compared with the velocity's z, not its y.
    glm::vec2 velocity;  // expected x, z
    float facing;        // expected yaw, degrees
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

// The character is built without ground here, so the checks cover movement in the air while
// gravity acts on y.
class MoveTest : public ThirdPersonShooterTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, BodyMovesAgainstTheTurnedStickAndFacesIt) {
    const MoveCase& c = GetParam();
    Build(false);
    controller->cameraAngleY = c.orbit;
    Stick(c.stick);
    RunFor(0.25);
    const glm::vec3 v = body->velocity();
    // Full deflection is 5 units a second, opposite to the stick and then turned by the orbit.
    // Stick (0, 1) gives (0, -5) in x and z, and an orbit of 90 degrees turns that into (-5, 0).
    // The vertical speed must be left to gravity.
    EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
    EXPECT_NEAR(v.z, c.velocity.y, 1e-3f);
    EXPECT_LT(v.y, -1.0f);  // falling under gravity all along
    // A yaw of 90 degrees faces +x, hence sine for x and cosine for z. In the moving cases the
    // facing is opposite to the velocity, and at rest it equals the orbit angle.
    const float yaw = glm::radians(c.facing);
    const glm::vec3 forward = player->transform().forward();
    // The resting stick's 0.001 bias tips a sideways facing by under a tenth of a degree.
    EXPECT_NEAR(forward.x, std::sin(yaw), 5e-3f);
    EXPECT_NEAR(forward.z, std::cos(yaw), 5e-3f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(OwnThirdPersonController, MoveTest,
                         ::testing::Values(MoveCase{"Right", {1.0f, 0.0f}, 0.0f, {-5.0f, 0.0f}, 90.0f},
                                           MoveCase{
                                               "UpOrbitedRight", {0.0f, 1.0f}, 90.0f, {-5.0f, 0.0f}, 90.0f},
                                           MoveCase{"Down", {0.0f, -1.0f}, 0.0f, {0.0f, 5.0f}, 180.0f},
                                           MoveCase{"HalfLeft", {-0.5f, 0.0f}, 0.0f, {2.5f, 0.0f}, -90.0f},
                                           MoveCase{"AtRest", {0.0f, 0.0f}, 30.0f, {0.0f, 0.0f}, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdPersonShooterTest, WalkCycleFollowsTheBodysSpeed) {
    Build(true);
    RunFor(0.3);  // settle on the ground
    EXPECT_EQ(actions->action(), CharacterAnimations::Action::Stay);
    Stick({1.0f, 0.0f});  // 5 units per second
    RunFor(0.3);
    EXPECT_EQ(actions->action(), CharacterAnimations::Action::Run);
    Stick({0.4f, 0.0f});  // 2 units per second
    RunFor(0.3);
    EXPECT_EQ(actions->action(), CharacterAnimations::Action::Walk);
    stick->PointerUp();
    RunFor(0.3);
    EXPECT_EQ(actions->action(), CharacterAnimations::Action::Stay);
    // The animator's parameter must return to 0 too, not just the action that the component
    // reports.
    EXPECT_EQ(actions->animator->GetInteger(params::Action), 0);
}

// --- Follow camera ---------------------------------------------------------------------------------------

TEST_F(ThirdPersonShooterTest, CameraHeightStaysBetweenZeroAndFive) {
    Build(true, 2.0f);
    struct Step {
        float dy;  // pixels per frame
        int frames;
        float posy;
    };
    // Dragging down raises the camera by 0.01 per pixel (0.1 x 0.1).
    const Step steps[] = {{-10.0f, 5, 2.5f}, {-400.0f, 30, 5.0f}, {10.0f, 20, 3.0f}, {400.0f, 30, 0.0f}};
    // The steps share one controller, so each starts from the height the last one left. 5 frames
    // of -10 pixels raise 2.0 by 0.5 to 2.5, the next step would go far beyond 5 and is cut there,
    // 200 pixels down take 2 off to give 3, and the last is cut at 0.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.posy);
        engine->input().PointerDown(kScreenMiddle);
        Frames(1);
        glm::vec2 at = kScreenMiddle;
        for (int i = 0; i < st.frames; ++i) {
            at.y += st.dy;
            engine->input().PointerMove(at);
            Frames(1);
            // Checked in every frame, because a height that left the range and came back would
            // pass a check at the end.
            ASSERT_GE(controller->cameraPosy, 0.0f);
            ASSERT_LE(controller->cameraPosy, 5.0f);
        }
        engine->input().PointerUp();
        Frames(1);
        EXPECT_NEAR(controller->cameraPosy, st.posy, 1e-4f);
        const glm::vec3 eye = camera->transform().position();
        // Measured from the character, whose own height need not be exactly zero.
        EXPECT_NEAR(eye.y - CharacterAt().y, st.posy, 1e-3f);
    }
}

TEST_F(ThirdPersonShooterTest, SidewaysDragOrbitsTheCameraAroundTheCharacter) {
    Build(true, 2.0f);
    Drag(kScreenMiddle, {10.0f, 0.0f}, 10);  // 100 pixels: 10 degrees
    EXPECT_NEAR(controller->cameraAngleY, 10.0f, 1e-3f);
    Frames(1);
    const glm::vec3 p = CharacterAt();
    const float a = glm::radians(10.0f);
    // (0, 2, -4) turned by 10 degrees about +y.
    const glm::vec3 expected = p + glm::vec3(-4.0f * std::sin(a), 2.0f, -4.0f * std::cos(a));
    const glm::vec3 eye = camera->transform().position();
    EXPECT_NEAR(eye.x, expected.x, 1e-3f);
    EXPECT_NEAR(eye.y, expected.y, 1e-3f);
    EXPECT_NEAR(eye.z, expected.z, 1e-3f);
    const glm::vec3 look = glm::normalize(p + glm::vec3(0.0f, 2.0f, 0.0f) - eye);
    EXPECT_NEAR(glm::dot(camera->transform().forward(), look), 1.0f, 1e-5f);
}

// --- Attack ----------------------------------------------------------------------------------------------

TEST_F(ThirdPersonShooterTest, HeldAttackFiresAtMostEveryThreeTenths) {
    Build(true);
    // Drops rays cast during the build, so the record holds only those cast from here on.
    rays().casts.clear();
    button->ButtonPressed();
    std::vector<double> shots;
    for (int i = 0; i < 60; ++i) {
        const std::size_t before = rays().casts.size();
        Frames(1);
        // A shot shows as a growing count of ray casts, and its time is the engine clock after
        // that frame.
        if (rays().casts.size() > before) shots.push_back(engine->time().clock);
        // The attack pose must hold in the frames between shots as well.
        EXPECT_EQ(actions->action(), CharacterAnimations::Action::Attack);
    }
    // One shot at once and three more after waits of at least 0.3 seconds make four. A fifth would
    // need 1.2 seconds.
    ASSERT_EQ(shots.size(), 4u);
    // The small allowance covers rounding in the clock.
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 0.3 - 1e-4);
    EXPECT_TRUE(controller->shootParticles->playing());
    // The aim ray: from the follow camera through the middle of the screen, without a length limit.
    const auto& last = rays().casts.back();
    EXPECT_TRUE(std::isinf(last.maxLength));
    EXPECT_NEAR(glm::dot(last.direction, camera->transform().forward()), 1.0f, 1e-4f);

    button->ButtonUnPressed();
    RunFor(0.5);
    const std::size_t before = rays().casts.size();
    button->ButtonPressed();
    Frames(1);
    EXPECT_EQ(rays().casts.size(), before + 1);  // fires at once: the cool-down has long run out
}

struct PushCase {
    const char* name;
    bool shootable;
    friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
};

class PushTest : public ThirdPersonShooterTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, AttackPushesOnlyShootableBodies) {
    Build(true, 2.0f);
    // On the aim line: the camera sits 2 up and 4 behind, looking level at head height.
    GameObject& box = Make("box");
    // The character stands at about 0.02 and the camera 2 above it, which puts the level aim ray
    // at 2.02. With gravity off the box stays on that line.
    box.transform().SetPosition({0.0f, 2.02f, 6.0f});
    Body& b = box.AddComponent<Body>();
    b.mass = 10.0f;
    b.SetUseGravity(false);
    box.AddComponent<BoxShape>();
    if (GetParam().shootable) box.AddComponent<Shootable>();
    // Gives the box a frame in the scene before the shot is fired at it.
    Frames(1);

    button->ButtonPressed();
    // The button is down for a single frame, so just one shot is fired. The frames after its
    // release give the physics time to turn the force into velocity.
    Frames(1);
    button->ButtonUnPressed();
    Frames(3);
    const glm::vec3 v = b.velocity();
    if (GetParam().shootable) {
        // 500 N for one 0.02 s step on 10 kg, from the muzzle towards the hit.
        EXPECT_NEAR(glm::length(v), 1.0f, 0.02f);
        // The muzzle is off the aim line, so the push is not purely along z, but most of it must
        // be.
        EXPECT_GT(v.z, 0.95f);
    } else {
        // The box is on the same line as in the other case and differs only in lacking Shootable,
        // so that component alone decides whether it is pushed.
        EXPECT_NEAR(glm::length(v), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(OwnThirdPersonController, PushTest,
                         ::testing::Values(PushCase{"Shootable", true}, PushCase{"Plain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gf
