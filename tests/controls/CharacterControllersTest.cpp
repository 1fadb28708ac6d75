// The first- and third-person character controllers on their kinematic motor (ground, gravity, walls,
// jumps), and FPSUserControl feeding the first-person one.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/ControlsFixture.h"
#include "controls/FPSUserControl.h"
#include "controls/FirstPersonController.h"
#include "controls/Joystick.h"
#include "controls/ThirdPersonCharacter.h"
#include "platform/Ui.h"

namespace gf {
namespace {

class CharacterControllersTest : public test::ControlsTest {
protected:
    template <class T>
    T& Character(glm::vec3 feet) {
        GameObject& o = Make("character");
        o.layer = kIgnoreRaysLayer;
        o.transform().SetPosition(feet);
        // Its own capsule is there to be bumped into, and must not count as ground.
        auto& capsule = o.AddComponent<CapsuleShape>();
        capsule.center = {0.0f, 0.9f, 0.0f};
        capsule.height = 1.8f;
        capsule.radius = 0.35f;
        return o.AddComponent<T>();
    }
};

TEST_F(CharacterControllersTest, FallsOntoTheGroundAndStandsThere) {
    Ground();
    auto& c = Character<FirstPersonController>({0.0f, 3.0f, 0.0f});
    RunFor(1.5);
    EXPECT_TRUE(c.grounded());
    EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(c.verticalSpeed(), 0.0f);
    RunFor(1.0);
    EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-3f);  // no creeping through the floor
}

TEST_F(CharacterControllersTest, OwnShapesNeitherHoldItUpNorHideTheGround) {
    Ground();
    auto& c = Character<FirstPersonController>({0.0f, 3.0f, 0.0f});
    c.gameObject().layer = kDefaultLayer;  // a careless scene: its capsule is seen by the rays
    Frames(3);
    EXPECT_FALSE(c.grounded());
    RunFor(1.5);
    EXPECT_TRUE(c.grounded());
    EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(CharacterControllersTest, FirstPersonWalksRelativeToItsFacing) {
    Ground();
    auto& c = Character<FirstPersonController>({0.0f, 0.0f, 0.0f});
    c.transform().SetRotation(EulerToQuat(0.0f, 90.0f, 0.0f));  // facing +x
    c.moveInput = {0.0f, 1.0f};
    RunFor(1.0);
    const glm::vec3 p = c.transform().position();
    EXPECT_NEAR(p.x, 4.0f, 0.1f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    // A long input is cut to full speed.
    c.moveInput = {0.0f, 10.0f};
    RunFor(1.0);
    EXPECT_NEAR(c.transform().position().x, 8.0f, 0.15f);
}

TEST_F(CharacterControllersTest, JumpRequestIsTakenOnceAndLandsBack) {
    Ground();
    auto& c = Character<FirstPersonController>({0.0f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_TRUE(c.grounded());
    c.jumpRequest = true;
    Frames(1);
    EXPECT_FALSE(c.jumpRequest);
    EXPECT_FALSE(c.grounded());
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        highest = std::max(highest, c.transform().position().y);
    }
    // v^2 / 2g with the defaults: 49 / 40.
    EXPECT_NEAR(highest, 1.225f, 0.15f);
    EXPECT_TRUE(c.grounded());
    EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(CharacterControllersTest, JumpAskedInTheAirIsDropped) {
    Ground();
    auto& c = Character<FirstPersonController>({0.0f, 2.0f, 0.0f});
    Frames(1);
    c.jumpRequest = true;
    Frames(1);
    EXPECT_FALSE(c.jumpRequest);
    RunFor(1.0);
    EXPECT_TRUE(c.grounded());
    RunFor(0.3);
    EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-3f);  // did not jump on landing
}

TEST_F(CharacterControllersTest, WalksOffALedgeAndFalls) {
    Ground({0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
    auto& c = Character<FirstPersonController>({0.0f, 0.0f, 0.0f});
    c.moveInput = {1.0f, 0.0f};
    RunFor(1.5);
    EXPECT_FALSE(c.grounded());
    EXPECT_LT(c.transform().position().y, -0.5f);
}

TEST_F(CharacterControllersTest, WallStopsTheMoveAndTheCharacterSlidesAlongIt) {
    Ground();
    GameObject& wall = Make("wall");
    wall.transform().SetPosition({2.0f, 1.0f, 0.0f});
    wall.AddComponent<BoxShape>().size = {0.4f, 2.0f, 20.0f};
    auto& c = Character<FirstPersonController>({0.0f, 0.0f, 0.0f});
    c.moveInput = {1.0f, 0.0f};  // facing +z: strafing right is +x, into the wall
    RunFor(2.0);
    // The wall's face is at x = 1.8; the capsule keeps its radius off it.
    EXPECT_NEAR(c.transform().position().x, 1.8f - c.radius, 0.02f);

    c.moveInput = {0.7071f, 0.7071f};  // into the wall and along it
    const float z0 = c.transform().position().z;
    RunFor(1.0);
    EXPECT_LE(c.transform().position().x, 1.8f - c.radius + 0.02f);
    EXPECT_GT(c.transform().position().z - z0, 2.0f);
}

TEST_F(CharacterControllersTest, ThirdPersonWalksByTheCameraAndTurnsToItsHeading) {
    Ground();
    GameObject& cam = Make("camera");
    cam.transform().SetRotation(EulerToQuat(30.0f, 90.0f, 0.0f));  // looking down and along +x
    auto& c = Character<ThirdPersonCharacter>({0.0f, 0.0f, 0.0f});
    c.cameraFrame = cam.Self();
    c.vertical = 1.0f;
    RunFor(1.0);
    const glm::vec3 p = c.transform().position();
    EXPECT_NEAR(p.x, 4.0f, 0.1f);  // the camera's tilt does not slow the walk
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_NEAR(c.transform().forward().x, 1.0f, 1e-3f);

    c.vertical = 0.0f;
    c.horizontal = 1.0f;  // the camera's right: looking along +x, that is -z
    RunFor(0.5);
    EXPECT_LT(c.transform().position().z, -1.5f);
    EXPECT_NEAR(c.transform().forward().z, -1.0f, 1e-3f);
}

TEST_F(CharacterControllersTest, ThirdPersonJumpsWhileTheFlagIsSet) {
    Ground();
    auto& c = Character<ThirdPersonCharacter>({0.0f, 0.0f, 0.0f});
    Frames(2);
    c.jump = true;
    int takeOffs = 0;
    bool wasGrounded = true;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        if (wasGrounded && !c.grounded()) ++takeOffs;
        wasGrounded = c.grounded();
    }
    EXPECT_GE(takeOffs, 2);  // landed and went up again
}

TEST_F(CharacterControllersTest, FpsUserControlFeedsTheStickAndAsksForOneJump) {
    Ground();
    GameObject& stickObject = Make("movementJoystick");
    auto& rect = stickObject.AddComponent<ScreenRect>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = {150.0f, 150.0f};
    rect.sizeDelta = {200.0f, 200.0f};
    stickObject.AddComponent<PointerEvents>();
    Joystick& stick = stickObject.AddComponent<Joystick>();
    auto& c = Character<FirstPersonController>({0.0f, 0.0f, 0.0f});
    auto& user = Make("user").AddComponent<FPSUserControl>();
    user.movementJoystick = stick.Self<Joystick>();
    user.fpsController = c.Self<FirstPersonController>();

    stick.PointerDown(rect.ScreenRectPixels().center() + glm::vec2(0.0f, 50.0f));  // half forward
    Frames(1);
    EXPECT_NEAR(c.moveInput.x, 0.0f, 1e-6f);
    EXPECT_NEAR(c.moveInput.y, 0.5f, 1e-6f);

    user.Jump();
    EXPECT_TRUE(c.jumpRequest);
    user.Jump();  // already asked: still one request
    EXPECT_TRUE(c.jumpRequest);
    Frames(1);
    EXPECT_FALSE(c.grounded());
    EXPECT_FALSE(c.jumpRequest);

    stick.PointerUp();
    Frames(1);
    EXPECT_FLOAT_EQ(glm::length(c.moveInput), 0.0f);
}

}  // namespace
}  // namespace gf
