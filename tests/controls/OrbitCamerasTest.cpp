// The orbit cameras (CameraController, ThirdPersonInupt) and the mouse free-look (CameraRotator).
#include <gtest/gtest.h>

#include <cmath>

#include "controls/CameraController.h"
#include "controls/CameraRotator.h"
#include "controls/ControlsFixture.h"
#include "controls/Joystick.h"
#include "controls/ThirdPersonCharacter.h"
#include "controls/ThirdPersonInupt.h"
#include "controls/TouchButton.h"
#include "controls/TouchField.h"
#include "platform/Ui.h"

namespace gf {
namespace {

// Checks that two orbit cameras keep a fixed offset from their target, turned about the vertical
// axis by an angle that sideways drags change, and that a mouse look adds pointer movement to yaw
// and pitch. Each test wires the component references by hand, feeds input, runs frames and
// compares the camera's pose with one worked out separately by the helpers below. Drags begin at
// this point, away from the joystick in the corner, so that the touch field receives them.
const glm::vec2 kScreenMiddle{640.0f, 360.0f};

// Turns v about +y and keeps its height. A positive angle takes +z towards +x: (0, 3, 4) at 90
// degrees becomes (4, 3, 0).
glm::vec3 Turned(glm::vec3 v, float degrees) {
    const float a = glm::radians(degrees);
    return {v.x * std::cos(a) + v.z * std::sin(a), v.y, -v.x * std::sin(a) + v.z * std::cos(a)};
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Forward points at `target` from the object.
void ExpectLooksAt(const Transform& t, glm::vec3 target) {
    // The dot product of two unit vectors is 1 only when they point the same way. The target must
    // differ from the object's position, or normalize would divide by zero.
    const glm::vec3 want = glm::normalize(target - t.position());
    EXPECT_NEAR(glm::dot(t.forward(), want), 1.0f, 1e-5f);
    // A camera rolled upside down would still pass the forward check, so the up vector is tested
    // as well.
    EXPECT_GT(t.up().y, 0.0f);
}

class OrbitCamerasTest : public test::ControlsTest {
protected:
    TouchField& Field() { return TouchField::AddTo(Make("touchField")); }
};

TEST_F(OrbitCamerasTest, CameraControllerWithoutDragStaysOnItsTurnedOffset) {
    TouchField& field = Field();
    GameObject& player = Make("player");
    player.transform().SetPosition({2.0f, 0.5f, -3.0f});
    auto& cam = Make("camera").AddComponent<CameraController>();
    cam.touchField = field.Self<TouchField>();
    cam.player = player.Self();
    // 400 goes past a full turn: the camera stands where 40 degrees would put it, but the stored
    // angle must stay 400 and not be wrapped.
    for (float angle : {0.0f, 90.0f, -45.0f, 400.0f}) {
        SCOPED_TRACE(angle);
        cam.cameraAngle = angle;
        Frames(3);
        EXPECT_FLOAT_EQ(cam.cameraAngle, angle);
        const glm::vec3 p = player.transform().position();
        ExpectNear(cam.transform().position(), p + Turned({0.0f, 3.0f, 4.0f}, angle));
        ExpectLooksAt(cam.transform(), p + glm::vec3(0.0f, 2.0f, 0.0f));
    }
}

TEST_F(OrbitCamerasTest, CameraControllerOrbitsByTheSidewaysDragOnly) {
    TouchField& field = Field();
    GameObject& player = Make("player");
    auto& cam = Make("camera").AddComponent<CameraController>();
    cam.touchField = field.Self<TouchField>();
    cam.player = player.Self();
    Drag(kScreenMiddle, {5.0f, 30.0f},
         10);  // 50 pixels right at 0.2 degrees each; the vertical part is unused
    EXPECT_NEAR(cam.cameraAngle, 10.0f, 1e-4f);
    // It follows the player as it moves.
    player.transform().SetPosition({0.0f, 0.0f, 5.0f});
    Frames(1);
    ExpectNear(cam.transform().position(), glm::vec3(0.0f, 0.0f, 5.0f) + Turned({0.0f, 3.0f, 4.0f}, 10.0f));
}

TEST_F(OrbitCamerasTest, ThirdPersonInuptFeedsTheControllerAndOrbitsTheCamera) {
    TouchField& field = Field();
    GameObject& stickObject = Make("leftJoystick");
    auto& rect = stickObject.AddComponent<ScreenRect>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = {150.0f, 150.0f};
    rect.sizeDelta = {200.0f, 200.0f};
    stickObject.AddComponent<PointerEvents>();
    Joystick& stick = stickObject.AddComponent<Joystick>();
    TouchButton& jump = Make("button").AddComponent<TouchButton>();
    GameObject& camera = Make("sceneCamera");

    GameObject& character = Make("character");
    auto& control = character.AddComponent<ThirdPersonCharacter>();
    control.gravity = 0.0f;  // no ground here
    auto& input = character.AddComponent<ThirdPersonInupt>();
    input.sceneCamera = camera.Self();
    input.cameraOffset = {0.0f, 2.5f, -5.0f};
    input.leftJoystick = stick.Self<Joystick>();
    input.touchField = field.Self<TouchField>();
    input.button = jump.Self<TouchButton>();
    input.control = control.Self<ThirdPersonCharacter>();

    // The stick and the button are pressed through their own handlers, so a single frame is enough
    // for the input component to pass both on to the character.
    stick.PointerDown(rect.ScreenRectPixels().center() +
                      glm::vec2(30.0f, -40.0f));  // half of the 100 px reach
    jump.ButtonPressed();
    Frames(1);
    EXPECT_NEAR(control.horizontal, 0.3f, 1e-5f);
    EXPECT_NEAR(control.vertical, -0.4f, 1e-5f);
    EXPECT_TRUE(control.jump);
    jump.ButtonUnPressed();
    stick.PointerUp();
    Frames(1);
    EXPECT_FALSE(control.jump);
    EXPECT_FLOAT_EQ(control.horizontal, 0.0f);

    Drag(kScreenMiddle, {3.0f, 0.0f}, 5);  // 15 pixels at 2 degrees each
    EXPECT_NEAR(input.cameraAngle, 30.0f, 1e-4f);
    // One more frame, so that the camera is compared after the angle has settled at 30.
    Frames(1);
    const glm::vec3 p = character.transform().position();
    ExpectNear(camera.transform().position(), p + Turned({0.0f, 2.5f, -5.0f}, 30.0f));
    ExpectLooksAt(camera.transform(), p + glm::vec3(0.0f, 2.0f, 0.0f));
}

TEST_F(OrbitCamerasTest, CameraRotatorTurnsByTheMouseAxes) {
    auto& rotator = Make("camera").AddComponent<CameraRotator>();
    engine->input().PointerDown({400.0f, 300.0f});
    Frames(2);
    // Only changes from these values are checked, so the starting orientation does not matter.
    const float yaw = rotator.yaw;
    const float pitch = rotator.pitch;
    engine->input().PointerMove({450.0f, 320.0f});  // "Mouse X" 5, "Mouse Y" 2
    Frames(1);
    // 50 pixels right read as 5 on the axis and give 10 degrees, which is 2 degrees per axis unit.
    // Pitch uses the same factor with the sign reversed.
    EXPECT_NEAR(rotator.yaw - yaw, 10.0f, 1e-4f);
    EXPECT_NEAR(rotator.pitch - pitch, -4.0f, 1e-4f);  // moving up looks up
    const glm::quat want = EulerToQuat(rotator.pitch, rotator.yaw, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(rotator.transform().rotation(), want)), 1.0f, 1e-5f);
    engine->input().PointerUp();
}

}  // namespace
}  // namespace gf
