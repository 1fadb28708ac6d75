// The on-screen joystick and FixedButton, driven through the screen like a finger.
#include <gtest/gtest.h>

#include "controls/ControlsFixture.h"
#include "controls/FixedButton.h"
#include "controls/Joystick.h"
#include "controls/TouchField.h"
#include "platform/Ui.h"

namespace gf {
namespace {

// Drives an on-screen stick and a held button with simulated presses and checks the state they
// report. The constructor lays a touch field down first, puts a 200 pixel square stick with a knob
// over it, and runs one frame before a test begins. Tests that go through the engine's input run a
// frame after a pointer change before they read the result, since the components see the pointer
// only when a frame runs.
class JoystickTest : public test::ControlsTest {
protected:
    JoystickTest() {
        // Under everything, as in the scenes: presses off the stick go to the field.
        field = &TouchField::AddTo(Make("touchField"));
        GameObject& base = Make("leftJoystick");
        rect = &base.AddComponent<ScreenRect>();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = {200.0f, 200.0f};
        rect->sizeDelta = {200.0f, 200.0f};
        base.AddComponent<Image>();
        base.AddComponent<PointerEvents>();
        GameObject& k = Make("knob");
        k.transform().SetParent(&base.transform());
        knob = &k.AddComponent<ScreenRect>();
        // The knob lies over the middle of the base, so it must let presses through to the base,
        // which carries the Joystick.
        knob->raycastTarget = false;
        stick = &base.AddComponent<Joystick>();
        stick->knob = k.Self();
        stick->travel = 80.0f;
        Frames(1);
    }
    glm::vec2 Centre() const { return rect->ScreenRectPixels().center(); }

    TouchField* field = nullptr;
    ScreenRect* rect = nullptr;
    ScreenRect* knob = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DragGivesTheOffsetOverTheTravelCutToLengthOne) {
    struct Case {
        glm::vec2 offset;  // pixels from the centre
        glm::vec2 input;
    };
    // With a travel of 80, (240, 320) gives (3, 4), which has length 5 and is cut to (0.6, 0.8).
    // (-20, 20) stays below length one and passes uncut.
    const Case cases[] = {
        {{40.0f, 0.0f}, {0.5f, 0.0f}},    {{0.0f, -80.0f}, {0.0f, -1.0f}},    {{0.0f, 300.0f}, {0.0f, 1.0f}},
        {{240.0f, 320.0f}, {0.6f, 0.8f}}, {{-20.0f, 20.0f}, {-0.25f, 0.25f}},
    };
    engine->input().PointerDown(Centre());
    Frames(1);
    ASSERT_TRUE(stick->held());
    EXPECT_FALSE(field->Pressed);  // the stick took the press
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        // Offsets count from the centre, not from the last position, so the cases do not add up
        // although one press spans them all.
        engine->input().PointerMove(Centre() + c.offset);
        Frames(1);
        EXPECT_NEAR(stick->Horizontal(), c.input.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.input.y, 1e-5f);
        EXPECT_LE(glm::length(stick->input()), 1.0f + 1e-6f);
        // The knob shows the deflection (the headless UI scale is 1).
        EXPECT_NEAR(knob->anchoredPosition.x, c.input.x * 80.0f, 1e-3f);
        EXPECT_NEAR(knob->anchoredPosition.y, c.input.y * 80.0f, 1e-3f);
    }
    engine->input().PointerUp();
    Frames(1);
    EXPECT_FALSE(stick->held());
    EXPECT_FLOAT_EQ(glm::length(stick->input()), 0.0f);
    EXPECT_FLOAT_EQ(glm::length(knob->anchoredPosition), 0.0f);
}

TEST_F(JoystickTest, PressOffTheStickLeavesItAtRest) {
    engine->input().PointerDown({900.0f, 400.0f});
    Frames(1);
    engine->input().PointerMove({950.0f, 450.0f});
    Frames(1);
    EXPECT_TRUE(field->Pressed);
    EXPECT_FALSE(stick->held());
    EXPECT_FLOAT_EQ(glm::length(stick->input()), 0.0f);
    engine->input().PointerUp();
}

TEST_F(JoystickTest, StickWithoutSizeOrTravelGivesNoInput) {
    stick->travel = 0.0f;
    rect->sizeDelta = {0.0f, 0.0f};
    // A rectangle without size cannot be hit from the screen, so the handler is called directly.
    // There is no reach to divide the 10 pixels by, and the result must be zero rather than
    // infinite or NaN.
    stick->PointerDown(Centre() + glm::vec2(10.0f, 0.0f));
    EXPECT_TRUE(stick->held());
    EXPECT_FLOAT_EQ(glm::length(stick->input()), 0.0f);
}

TEST_F(JoystickTest, FixedButtonIsPressedWhileTheFingerIsDown) {
    GameObject& b = Make("fixedButton");
    auto& r = b.AddComponent<ScreenRect>();
    r.anchorMin = r.anchorMax = {1.0f, 0.0f};
    // The anchor is on the right edge, so the negative x moves the button inwards.
    r.anchoredPosition = {-100.0f, 100.0f};
    b.AddComponent<Image>();
    b.AddComponent<PointerEvents>();
    FixedButton& button = b.AddComponent<FixedButton>();
    Frames(1);
    engine->input().PointerDown(r.ScreenRectPixels().center());
    Frames(1);
    EXPECT_TRUE(button.Pressed);
    // Sliding off the button keeps it held until the finger lifts.
    engine->input().PointerMove({300.0f, 500.0f});
    Frames(1);
    EXPECT_TRUE(button.Pressed);
    engine->input().PointerUp();
    Frames(1);
    EXPECT_FALSE(button.Pressed);
}

}  // namespace
}  // namespace gf
