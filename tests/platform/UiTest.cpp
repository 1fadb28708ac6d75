// UI: anchored layout at several window sizes, hit testing, buttons, sliders and pointer events, driven
// through the synthetic pointer exactly as a finger would.
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/NullRenderBackend.h"
#include "platform/Presentation.h"
#include "platform/Ui.h"
#include "platform/UiLayout.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// The tests fill this by position, so the order of the members matters. Left at its defaults it is
// a 100 x 40 element centred on its parent or the screen.
struct Placement {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f, 40.0f};
};

class UiTest : public EngineTest {
protected:
    // The cast is to a reference, so a renderer of another type throws instead of handing back a
    // bad pointer.
    NullRenderBackend& screen() { return dynamic_cast<NullRenderBackend&>(engine->renderer()); }

    // Adds nothing but the rect. Tests add an Image, Label or control themselves, so those that
    // count drawn items know exactly what to expect.
    GameObject& Element(const std::string& name, const Placement& p, GameObject* parent = nullptr) {
        GameObject& o = scene().CreateObject(name, parent ? &parent->transform() : nullptr);
        auto& r = o.AddComponent<ScreenRect>();
        r.anchorMin = p.anchorMin;
        r.anchorMax = p.anchorMax;
        r.pivot = p.pivot;
        r.anchoredPosition = p.position;
        r.sizeDelta = p.size;
        return o;
    }
    // A 200 x 100 button centred on the screen, counting its presses.
    Button& CountingButton(const std::string& name, int& presses,
                           const Placement& p = {
                               {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200, 100}}) {
        GameObject& o = Element(name, p);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        // The counter is captured by reference, so it must outlive every press the button can
        // still receive.
        b.onPress.push_back([&presses] { ++presses; });
        return b;
    }

    // The pointer helpers each run one frame after the event, so its effects are visible on
    // return. A Tap therefore takes two frames, one for the press and one for the release.
    void Down(glm::vec2 at) {
        engine->input().PointerDown(at);
        Frames(1);
    }
    void MoveTo(glm::vec2 at) {
        engine->input().PointerMove(at);
        Frames(1);
    }
    void Up() {
        engine->input().PointerUp();
        Frames(1);
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up();
    }
    // The middle of a 1280 x 720 screen; it is not the centre once a test changes the screen size.
    static constexpr glm::vec2 kCentre{640.0f, 360.0f};
};

// Rects are in pixels with y growing upwards, so min is the lower left corner and max the upper
// right.
void ExpectRect(const Rect& got, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(got.min.x, min.x, 1e-3f);
    EXPECT_NEAR(got.min.y, min.y, 1e-3f);
    EXPECT_NEAR(got.max.x, max.x, 1e-3f);
    EXPECT_NEAR(got.max.y, max.y, 1e-3f);
}

struct LayoutCase {
    const char* what;
    Placement placement;
    glm::vec2 screen;
    glm::vec2 min, max;
};

// The scale is the smaller of the two ratios of screen to reference. For 390 x 844 that is 390 /
// 720 = 0.5417, so a width of 100 becomes 54.17 pixels around x = 195. For the square window it is
// 720 / 1280 = 0.5625, which gives 56.25.
TEST_F(UiTest, AnchoredRectsScaleFromTheReferenceResolutionAndFitAnyWindowShape) {
    const Placement centred{};
    // With the pivot at its own top right corner, the offset of -10 puts that corner at (1270,
    // 710) on the reference screen, and the size extends left and down from there.
    const Placement topRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50}};
    // Between spread anchors the size is added to the anchored area, so -40 with a central pivot
    // leaves a margin of 20 on each side.
    const Placement stretched{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};
    const LayoutCase cases[] = {
        {"centred, reference size", centred, {1280, 720}, {590, 340}, {690, 380}},
        {"centred, twice the size", centred, {2560, 1440}, {1180, 680}, {1380, 760}},
        // Portrait lays out in the upright reference, 720 x 1280: a phone is sized from its short side.
        {"centred, portrait", centred, {720, 1280}, {310, 620}, {410, 660}},
        {"centred, tall phone", centred, {390, 844}, {167.9167f, 411.1667f}, {222.0833f, 432.8333f}},
        // A square window fits the whole reference either way.
        {"centred, square", centred, {720, 720}, {331.875f, 348.75f}, {388.125f, 371.25f}},
        {"top right, reference size", topRight, {1280, 720}, {1070, 660}, {1270, 710}},
        {"top right, twice the size", topRight, {2560, 1440}, {2140, 1320}, {2540, 1420}},
        {"stretched, reference size", stretched, {1280, 720}, {20, 20}, {1260, 700}},
        // Anchors follow the real screen; only the offsets scale.
        {"stretched, wide window", stretched, {1920, 720}, {20, 20}, {1900, 700}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        screen().SetScreenSize(c.screen);
        GameObject& o = Element(c.what, c.placement);
        o.AddComponent<Image>();
        ExpectRect(o.GetComponent<ScreenRect>()->ScreenRectPixels(), c.min, c.max);
        // What is drawn sits where the rect says.
        const RenderFrame& frame = engine->presentation().BuildFrame();
        ASSERT_EQ(frame.ui.size(), 1u);
        ExpectRect(Rect{frame.ui[0].min, frame.ui[0].max}, c.min, c.max);
        // The element must be gone before the next case, which again expects exactly one drawn
        // item.
        scene().Remove(o);
        Frames(1);
    }
}

TEST_F(UiTest, APortraitPlacementServesOnlyPortraitScreensAndFollowsTurns) {
    // The anchor is the middle of the top edge, (640, 720). An offset of -20 puts the bar's top at
    // 700, and its height of 84 puts the bottom at 616.
    GameObject& o = Element("bar", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {470, 84}});
    ScreenRect& r = *o.GetComponent<ScreenRect>();
    r.portrait = RectPlacement{{0, 1}, {1, 1}, {0.5f, 1}, {0, -130}, {-40, 84}};
    // Landscape keeps the first placement.
    ExpectRect(r.ScreenRectPixels(), {405, 616}, {875, 700});
    // Turned upright: stretched across the top, a row lower.
    screen().SetScreenSize({720, 1280});
    // The width is 720 - 40 = 680, centred on x = 360. The top is 1280 - 130 = 1150.
    ExpectRect(r.ScreenRectPixels(), {20, 1066}, {700, 1150});
    // Markers move the placement in use (the pivot is the top middle).
    r.SetScreenPosition({360, 640});
    ExpectRect(r.ScreenRectPixels(), {20, 556}, {700, 640});
    screen().SetScreenSize({1280, 720});
    // The marker move was made while upright, so it changed only the portrait placement and the
    // landscape rect comes back as it was.
    ExpectRect(r.ScreenRectPixels(), {405, 616}, {875, 700});
}

TEST_F(UiTest, ARectInsideTheSafeAreaKeepsClearOfNotchesAndItsChildrenFollow) {
    screen().SetScreenSize({1170, 2532});
    // The second inset is taken from the top and the fourth from the bottom, so the safe height
    // runs from 102 to 2532 - 141 = 2391.
    engine->renderer().SetSafeArea({0, 141, 0, 102});
    GameObject& hud = Element("hud", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    hud.GetComponent<ScreenRect>()->insideSafeArea = true;
    // The corner does not set the flag itself; it keeps clear of the notch only because it is laid
    // out inside the hud's rect.
    GameObject& corner = Element("corner", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 50}}, &hud);
    GameObject& dim = Element("dim", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    ExpectRect(hud.GetComponent<ScreenRect>()->ScreenRectPixels(), {0, 102}, {1170, 2391});
    // s = 1170 / 720: the corner hangs from the safe top, not the screen's.
    const float s = 1170.0f / 720.0f;
    // The scale is 1.625, so the 100 x 50 element covers 162.5 x 81.25 pixels below the safe top.
    ExpectRect(corner.GetComponent<ScreenRect>()->ScreenRectPixels(), {0, 2391 - 50 * s}, {100 * s, 2391});
    // A background without the flag still reaches the screen's edges.
    ExpectRect(dim.GetComponent<ScreenRect>()->ScreenRectPixels(), {0, 0}, {1170, 2532});
    // The drawn layout agrees with the rects.
    corner.AddComponent<Image>();
    const RenderFrame& frame = engine->presentation().BuildFrame();
    // Only the corner has an Image; the hud and dim have bare rects and add nothing to the frame.
    ASSERT_EQ(frame.ui.size(), 1u);
    ExpectRect(Rect{frame.ui[0].min, frame.ui[0].max}, {0, 2391 - 50 * s}, {100 * s, 2391});
}

TEST_F(UiTest, AChildIsPlacedInsideItsParentAndFollowsItWhenTheWindowGrows) {
    GameObject& panel = Element("panel", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200}});
    GameObject& corner = Element("corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}}, &panel);
    // A child without a ScreenRect covers its parent.
    GameObject& fill = scene().CreateObject("fill", &panel.transform());
    // The child has no ScreenRect to ask, so its rect comes from the free function, which is given
    // the screen explicitly.
    ExpectRect(UiRectOf(fill, {screen().ScreenSize(), {}}), {100, 50}, {500, 250});
    ExpectRect(corner.GetComponent<ScreenRect>()->ScreenRectPixels(), {450, 200}, {500, 250});
    screen().SetScreenSize({2560, 1440});
    // At twice the reference size the panel spans (200, 100) to (1000, 500), and the corner grows
    // to 100 x 100 pixels inside its upper right.
    ExpectRect(corner.GetComponent<ScreenRect>()->ScreenRectPixels(), {900, 400}, {1000, 500});
}

TEST_F(UiTest, SetScreenPositionPutsThePivotOnThePixel) {
    GameObject& panel = Element("panel", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200}});
    GameObject& marker =
        Element("marker", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}}, &panel);
    // The second size halves the scale, so the panel ends at x = 250 and the target at x = 300
    // lies outside it. The marker must still land on the pixel: a parent does not clamp its
    // children.
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(640, 360)}) {
        screen().SetScreenSize(size);
        marker.GetComponent<ScreenRect>()->SetScreenPosition({300, 120});
        const Rect r = marker.GetComponent<ScreenRect>()->ScreenRectPixels();
        // The marker's pivot is its middle, so the rect's centre is the point that was placed.
        EXPECT_NEAR(r.center().x, 300.0f, 1e-3f);
        EXPECT_NEAR(r.center().y, 120.0f, 1e-3f);
    }
}

TEST_F(UiTest, AButtonFiresOncePressedAndReleasedOverIt) {
    int presses = 0;
    Button& button = CountingButton("button", presses);
    Down(kCentre);
    EXPECT_TRUE(button.pressedNow());
    EXPECT_EQ(presses, 0) << "fires on release, not on press";
    Up();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button.pressedNow());
    // Further frames with the pointer up must not repeat the press.
    Frames(3);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, AButtonDoesNotFireWhenThePressStartsOrEndsElsewhere) {
    int presses = 0;
    Button& button = CountingButton("button", presses);
    Down(kCentre);
    MoveTo({50, 50});
    EXPECT_FALSE(button.pressedNow()) << "the pressed look follows the finger off the button";
    Up();
    EXPECT_EQ(presses, 0);

    // The finger is over the button when it lifts, but the press began elsewhere, so the button
    // never took it.
    Down({50, 50});
    MoveTo(kCentre);
    Up();
    EXPECT_EQ(presses, 0);

    // Off and back on again still counts.
    Down(kCentre);
    MoveTo({50, 50});
    // The button is 200 pixels wide, so 20 to the right of its centre is still well inside.
    MoveTo(kCentre + glm::vec2(20, 0));
    EXPECT_TRUE(button.pressedNow());
    Up();
    EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, ANonInteractableButtonIgnoresPressesAndLooksDisabled) {
    int presses = 0;
    Button& button = CountingButton("button", presses);
    button.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(presses, 0);
    // Calling Click directly goes through the same check as a real press, so code cannot trigger a
    // disabled button this way either.
    button.Click();
    EXPECT_EQ(presses, 0);
    const RenderFrame& frame = engine->presentation().BuildFrame();
    ASSERT_EQ(frame.ui.size(), 1u);
    EXPECT_EQ(frame.ui[0].color, button.disabledColor);

    // Made unusable while held: the release does nothing.
    button.interactable = true;
    Down(kCentre);
    // The button had already accepted the press, so this shows that interactable is checked again
    // on release.
    button.interactable = false;
    Up();
    EXPECT_EQ(presses, 0);
}

// The counts carry on from tap to tap, so checking both after each step shows that just one button
// took the press.
TEST_F(UiTest, ThePressGoesToTheTopmostTarget) {
    int under = 0, over = 0;
    Button& first = CountingButton("first", under);
    CountingButton("second", over);
    Tap(kCentre);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1) << "the later sibling draws on top";

    // Both buttons had equal order until now, which left sibling order to decide; a higher order
    // outranks it.
    first.gameObject().GetComponent<ScreenRect>()->order = 1;
    Tap(kCentre);
    EXPECT_EQ(under, 1) << "a higher order draws on top";
    EXPECT_EQ(over, 1);

    first.gameObject().GetComponent<ScreenRect>()->raycastTarget = false;
    Tap(kCentre);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 2) << "a rect that takes no presses lets them through";

    first.gameObject().GetComponent<ScreenRect>()->raycastTarget = true;
    // The first button keeps its higher order and takes presses again, so only its being inactive
    // lets the tap through.
    first.gameObject().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 3) << "a hidden button takes nothing";
}

TEST_F(UiTest, APanelOverAButtonBlocksItButLabelsDoNot) {
    int presses = 0;
    Button& button = CountingButton("button", presses);
    // The button's caption sits on top of it and passes the press on.
    GameObject& caption =
        Element("caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &button.gameObject());
    caption.AddComponent<Label>().text = "Play";
    Tap(kCentre);
    EXPECT_EQ(presses, 1);

    // A text over everything does not block either.
    Element("title", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Label>().text = "Germfall";
    Tap(kCentre);
    EXPECT_EQ(presses, 2);

    GameObject& panel = Element("panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // An Image takes presses by default, even one that is half transparent: what counts is that it
    // is on top, not how much shows through.
    panel.AddComponent<Image>().color = {0, 0, 0, 0.5f};
    Tap(kCentre);
    EXPECT_EQ(presses, 2);
    panel.SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(presses, 3);
}

TEST_F(UiTest, PointerEventsReportDownAndUpToTheElementThatWasPressed) {
    GameObject& field = Element("touchField", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& events = field.AddComponent<PointerEvents>();
    std::vector<std::string> seen;
    // Positions are cut to whole numbers to make short, readable entries, and the shared list also
    // records the order of down and up.
    events.onPointerDown.push_back([&](glm::vec2 p) { seen.push_back("down " + std::to_string(int(p.x))); });
    events.onPointerUp.push_back([&](glm::vec2 p) { seen.push_back("up " + std::to_string(int(p.x))); });
    // A button above part of the field takes the presses there.
    int presses = 0;
    // Covers the lower left 100 x 100 pixels. It is created after the field, so it lies on top
    // there.
    CountingButton("button", presses, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});

    Down({600, 300});
    EXPECT_TRUE(events.held());
    EXPECT_EQ(events.pointerId(), 0) << "the synthetic pointer is touch 0";
    Frames(2);
    EXPECT_TRUE(events.held());
    // The finger moves onto the button before lifting. The field took the press, so it still gets
    // the release, with the position where the finger ended, and the button counts nothing.
    MoveTo({50, 50});
    Up();
    EXPECT_FALSE(events.held());
    EXPECT_EQ(seen, (std::vector<std::string>{"down 600", "up 50"})) << "up goes where the down went";
    EXPECT_EQ(presses, 0);

    seen.clear();
    Tap({50, 50});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, TheMouseAndRealTouchesPressLikeThePilot) {
    int presses = 0;
    CountingButton("button", presses);
    // A window's mouse click.
    InputFrame down;
    down.mouse = kCentre;
    down.mouseDown[0] = down.mousePressed[0] = true;
    // These steps bypass the synthetic pointer: the input frame is handed over first and the UI
    // reads it next, so each pair of calls stands for one frame.
    engine->input().BeginFrame(down);
    engine->presentation().HandleInput();
    InputFrame up;
    up.mouse = kCentre;
    up.mouseReleased[0] = true;
    engine->input().BeginFrame(up);
    engine->presentation().HandleInput();
    EXPECT_EQ(presses, 1);

    // A second finger taps the button while the first one is held elsewhere.
    const auto touches = [&](std::vector<TouchPoint> list) {
        InputFrame f;
        f.touches = std::move(list);
        engine->input().BeginFrame(f);
        engine->presentation().HandleInput();
    };
    using P = TouchPoint::Phase;
    // Finger 7 rests outside the button, which spans (540, 310) to (740, 410), and stays down to
    // show that it does not hold up the others.
    touches({{7, {10, 10}, P::Began}});
    touches({{7, {10, 10}, P::Stationary}, {9, kCentre, P::Began}});
    touches({{7, {10, 10}, P::Stationary}, {9, kCentre, P::Ended}});
    EXPECT_EQ(presses, 2);
    // A finger that vanishes without an up (the window lost focus) lets go but presses nothing.
    touches({{7, {10, 10}, P::Stationary}, {11, kCentre, P::Began}});
    touches({{7, {10, 10}, P::Stationary}});
    // The button let go of finger 11 in the frame where it was missing, so this late end no longer
    // belongs to a press.
    touches({{7, {10, 10}, P::Stationary}, {11, kCentre, P::Ended}});
    EXPECT_EQ(presses, 2);
}

struct ClampCase {
    const char* what;
    float min, max;
    bool whole;
    float set;
    float expected;
};

TEST_F(UiTest, SliderKeepsItsValueInRangeAndReportsChanges) {
    // A value that is not a number falls back to the minimum. In the last case, rounding 2.5 up
    // would give 3, above the maximum, so the result must be 2, the largest whole number in range.
    const ClampCase cases[] = {
        {"inside", 0, 10, false, 2.5f, 2.5f},
        {"below", 0, 10, false, -3, 0},
        {"above", 0, 10, false, 42, 10},
        {"not a number", 2, 10, false, std::nanf(""), 2},
        {"whole numbers round", 0, 10, true, 2.6f, 3},
        {"whole numbers clamp first", 0, 10, true, 10.4f, 10},
        {"whole numbers stay inside a fractional range", 0.5f, 2.5f, true, 2.5f, 2},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Make(c.what).AddComponent<Slider>();
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        std::vector<float> changes;
        s.onChange.push_back([&](float v) { changes.push_back(v); });
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected);
        // A new slider starts at 0, so an expected value of 0 means nothing changed and no report
        // is due.
        if (c.expected != 0.0f) {
            EXPECT_EQ(changes, std::vector<float>{c.expected});
        } else {
            EXPECT_TRUE(changes.empty()) << "the value did not change";
        }
        s.SetValue(c.set);
        EXPECT_EQ(changes.size(), c.expected != 0.0f ? 1u : 0u)
            << "setting the same value again is no change";
    }
}

// Two reports are expected: setting 80, then the new maximum pulling it down to 50. Raising the
// minimum to 10 leaves 50 in range and reports nothing.
TEST_F(UiTest, SliderRangeChangesReclampAndNotifyOnlyWhenTheValueMoves) {
    auto& s = Make().AddComponent<Slider>();
    s.maxValue = 100;
    int changes = 0;
    s.onChange.push_back([&](float) { ++changes; });
    s.SetValue(80);
    s.SetMax(50);
    EXPECT_FLOAT_EQ(s.value(), 50);
    EXPECT_FLOAT_EQ(s.normalized(), 1.0f);
    s.SetMin(10);
    EXPECT_FLOAT_EQ(s.value(), 50);
    EXPECT_EQ(changes, 2);
    s.SetValueWithoutNotify(30);
    EXPECT_FLOAT_EQ(s.value(), 30);
    // The fraction is measured from the minimum: (30 - 10) / (50 - 10) = 0.5.
    EXPECT_FLOAT_EQ(s.normalized(), 0.5f);
    EXPECT_EQ(changes, 2);
    s.SetMin(50);
    s.SetMax(50);
    EXPECT_FLOAT_EQ(s.normalized(), 0.0f) << "an empty range reads as empty, not as a division by zero";
}

TEST_F(UiTest, DraggingASliderFollowsThePointerWithinItsRect) {
    // 400 px wide, from x = 440 to 840.
    GameObject& o = Element("sensitivity", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 20}});
    auto& s = o.AddComponent<Slider>();
    s.minValue = 1;
    s.maxValue = 5;
    std::vector<float> changes;
    s.onChange.push_back([&](float v) { changes.push_back(v); });
    Down({540, 360});
    // 540 lies 100 pixels into the 400, a quarter of the way, so the value is 1 + 0.25 * 4 = 2.
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
    // The rect covers only y from 350 to 370. Once pressed, the slider keeps following the pointer
    // outside it and uses x alone.
    MoveTo({740, 400});
    EXPECT_FLOAT_EQ(s.value(), 4.0f);
    MoveTo({2000, 360});
    EXPECT_FLOAT_EQ(s.value(), 5.0f) << "dragging past the end stops at the maximum";
    Up();
    EXPECT_EQ(changes, (std::vector<float>{2, 4, 5}));

    s.wholeNumbers = true;
    // 120 of 400 pixels gives 1 + 0.3 * 4 = 2.2, which rounds to 2.
    Down({560, 360});
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
    Up();

    // A progress bar does not move under the finger.
    s.interactable = false;
    // The right end would mean 5 if the slider still took presses.
    Tap({840, 360});
    EXPECT_FLOAT_EQ(s.value(), 2.0f);
}

}  // namespace
}  // namespace gf::test
