// TouchField: the pressed flag and the per-frame drag delta, from the touch list or the mouse.
#include <gtest/gtest.h>

#include <memory>

#include "controls/TouchField.h"
#include "platform/Input.h"
#include "platform/NullRenderBackend.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

/// A window whose input the test writes for the next frame.
class ScriptedWindow final : public Window {
public:
    // Returns a copy of `next` and clears nothing, so each poll repeats the same input until the
    // test writes another. A pressed or released flag left set would be reported again on the
    // following frame.
    InputFrame Poll() override { return next; }
    RenderBackend& Renderer() override { return renderer; }
    void SetTitle(std::string_view) override {}
    void SetCursorVisible(bool) override {}
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return false; }
    bool OpenUrl(const std::string&) override { return false; }

    InputFrame next;
    NullRenderBackend renderer;
};

EngineBackends WithWindow() {
    EngineBackends b;
    b.window = std::make_unique<ScriptedWindow>();
    return b;
}

TouchPoint Finger(std::int64_t id, glm::vec2 at, TouchPoint::Phase phase) {
    TouchPoint t;
    t.id = id;
    t.position = at;
    t.phase = phase;
    return t;
}

class TouchFieldTest : public EngineTest {
protected:
    TouchFieldTest() : EngineTest(WithWindow()) {
        // The cast is unchecked and holds only because WithWindow put a ScriptedWindow in the
        // backends. The pointer does not own the window.
        window = static_cast<ScriptedWindow*>(engine->window());
        field = &TouchField::AddTo(Make("touchField"));
        Frames(1);
    }
    /// One frame with this input; the UI turns it into the field's pointer events.
    void Frame(const InputFrame& input) {
        // The input has to be in place before the frame runs, because the window hands out
        // whatever `next` holds when it is polled.
        window->next = input;
        engine->RunFrame();
    }
    static InputFrame Touches(std::vector<TouchPoint> touches, glm::vec2 mouse = {0.0f, 0.0f}) {
        InputFrame f;
        f.touches = std::move(touches);
        f.mouse = mouse;
        return f;
    }

    ScriptedWindow* window = nullptr;
    TouchField* field = nullptr;
};

TEST_F(TouchFieldTest, TheDragDeltaFollowsThePressingFingerOncePerFrame) {
    using P = TouchPoint::Phase;
    // A finger already down elsewhere comes first in the list; the new one is index 1.
    Frame(Touches({Finger(7, {900, 100}, P::Stationary), Finger(3, {200, 300}, P::Began)}));
    EXPECT_TRUE(field->Pressed);
    // The pointer id is the finger's place in the touch list, not its own id, which is 3 here.
    EXPECT_EQ(field->pointerId, 1);
    EXPECT_EQ(field->pressPosition, glm::vec2(200.0f, 300.0f));
    EXPECT_EQ(field->dragDelta, glm::vec2(0.0f));

    Frame(Touches({Finger(7, {905, 100}, P::Moved), Finger(3, {212, 291}, P::Moved)}));
    // The press was at (200, 300) and the finger is now at (212, 291), hence (12, -9). Finger 7
    // also moved by 5 and must not be counted.
    EXPECT_EQ(field->dragDelta, glm::vec2(12.0f, -9.0f));
    Frame(Touches({Finger(7, {905, 100}, P::Stationary), Finger(3, {215, 291}, P::Moved)}));
    // Measured from the previous frame, 215 - 212 = 3. Measured from the press it would be (15,
    // -9).
    EXPECT_EQ(field->dragDelta, glm::vec2(3.0f, 0.0f));
    Frame(Touches({Finger(7, {905, 100}, P::Stationary), Finger(3, {215, 291}, P::Stationary)}));
    EXPECT_EQ(field->dragDelta, glm::vec2(0.0f));

    // The finger travels 15 further in the frame it lifts, yet the delta must read zero: a release
    // drops that last movement.
    Frame(Touches({Finger(7, {905, 100}, P::Stationary), Finger(3, {230, 291}, P::Ended)}));
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(field->dragDelta, glm::vec2(0.0f));
}

TEST_F(TouchFieldTest, TheMouseServesWhenThePointerIsNotATouchInTheList) {
    InputFrame down = Touches({}, {100, 100});
    // A press needs both flags: the edge for this one frame and the held state, which the next
    // frame keeps on its own.
    down.mousePressed[0] = down.mouseDown[0] = true;
    Frame(down);
    ASSERT_TRUE(field->Pressed);
    // A press by the mouse carries -1, which can't be an index into the touch list.
    EXPECT_EQ(field->pointerId, -1);
    InputFrame held = Touches({}, {130, 90});
    held.mouseDown[0] = true;
    Frame(held);
    EXPECT_EQ(field->dragDelta, glm::vec2(30.0f, -10.0f));
    InputFrame up = Touches({}, {130, 90});
    up.mouseReleased[0] = true;
    Frame(up);
    EXPECT_FALSE(field->Pressed);

    // A finger at index 1 whose list shrinks below it: the mouse position is read instead.
    using P = TouchPoint::Phase;
    Frame(Touches({Finger(1, {0, 0}, P::Stationary), Finger(2, {50, 50}, P::Began)}, {10, 10}));
    ASSERT_EQ(field->pointerId, 1);
    // One touch is left, so index 1 is out of range although finger 2 is still down. The delta
    // runs from that finger's last position to the mouse: (70, 80) - (50, 50) = (20, 30). Taken
    // from the earlier mouse position (10, 10) it would be (60, 70).
    Frame(Touches({Finger(2, {60, 50}, P::Moved)}, {70, 80}));
    EXPECT_TRUE(field->Pressed);
    EXPECT_EQ(field->dragDelta, glm::vec2(20.0f, 30.0f));
}

TEST_F(TouchFieldTest, NoPressNoDrag) {
    Frame(Touches({}, {10, 10}));
    // The mouse moves by 80 on both axes with no button down, so a delta that ignored the pressed
    // flag would show up here.
    Frame(Touches({}, {90, 90}));
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(field->dragDelta, glm::vec2(0.0f));
}

TEST_F(TouchFieldTest, ItCoversTheScreenAndWarnsWithoutPointerEvents) {
    const ScreenRect* rect = field->gameObject().GetComponent<ScreenRect>();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0.0f));
    // Added directly instead of through AddTo, the component has no pointer events beside it, and
    // that is what draws the warning.
    Make("bare").AddComponent<TouchField>();
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(engine->log().Lines().empty());
    EXPECT_EQ(engine->log().Lines().back().level, LogLevel::Warning);
}

// Through the real path: the engine's synthetic finger, the UI's hit test and the field's pointer events.
class TouchFieldUiTest : public EngineTest {};

TEST_F(TouchFieldUiTest, TheSyntheticFingerPressesDragsAndReleases) {
    TouchField& f = TouchField::AddTo(Make("touchField"));
    Frames(1);
    engine->input().PointerDown({640.0f, 360.0f});
    Frames(1);
    EXPECT_TRUE(f.Pressed);
    // The synthetic finger is the first entry in the list, so its pointer id is 0 and not the
    // mouse's -1.
    EXPECT_EQ(f.pointerId, 0);
    EXPECT_EQ(f.pressPosition, glm::vec2(640.0f, 360.0f));
    engine->input().PointerMove({650.0f, 340.0f});
    Frames(1);
    EXPECT_EQ(f.dragDelta, glm::vec2(10.0f, -20.0f));
    engine->input().PointerUp();
    Frames(1);
    EXPECT_FALSE(f.Pressed);
    Frames(1);
    EXPECT_EQ(f.dragDelta, glm::vec2(0.0f));
}

}  // namespace
}  // namespace gf::test
