// The practice range's screen overlay pieces, on the game's UI kit so they look like the other scenes.
#include "content/range/RangeHud.h"

#include <algorithm>

#include "content/tuning/Palette.h"
#include "content/kit/UiKit.h"
#include "controls/Joystick.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace gf::range {

namespace {
// Builds the overlay's controls in layers: MakeUiObject places a box, RoundPad paints it and lets
// it take presses, and the public makers add what a press does. Round buttons, hold buttons and
// the joystick share RoundPad, while rectangular buttons go to the UI kit's own maker.
constexpr float kButtonFont = 26.0f;
// The pivot is the box's own centre, so positions measure to centres: a 130-wide button at x -330
// from the right anchor has its right edge 265 pixels from the screen's.
constexpr ui::Anchor At(glm::vec2 anchor) {
    return {anchor, {0.5f, 0.5f}};
}

// Round, takes presses, with a caption; the caller adds what a press does.
GameObject& RoundPad(Scene& scene, const std::string& name, const std::string& text, const UiPlace& place,
                     glm::vec4 color) {
    GameObject& o = MakeUiObject(scene, name, place);
    // MakeUiObject leaves presses off, so without this the handlers the callers add would get
    // none.
    o.GetComponent<ScreenRect>()->raycastTarget = true;
    ui::Paint(o, color, 0.0f, 1);
    if (!text.empty()) ui::Text(o, text, kButtonFont, palette::kText, TextAlign::Center, true);
    return o;
}
}  // namespace

GameObject& MakeUiObject(Scene& scene, const std::string& name, const UiPlace& place, Transform* parent) {
    return ui::Box(scene, name, parent, At(place.anchor), place.position, place.size);
}

Label& AddText(GameObject& object, const std::string& text, float fontSize, glm::vec4 color) {
    return ui::Text(object, text, fontSize, color);
}

GameObject& MakeButton(Scene& scene, const std::string& name, const std::string& text, const UiPlace& place,
                       glm::vec4 color, std::function<void()> onPress, bool round) {
    if (round) {
        GameObject& o = RoundPad(scene, name, text, place, color);
        Button& button = o.AddComponent<Button>();
        button.pressedColor = palette::kButtonPressed;
        // An empty function is left out, since calling one would throw.
        if (onPress) button.onPress.push_back(std::move(onPress));
        return o;
    }
    return ui::MakeButton(scene, name, nullptr, At(place.anchor), place.position, place.size, text,
                          kButtonFont, color, std::move(onPress))
        .gameObject();
}

GameObject& MakeHoldButton(Scene& scene, const std::string& name, const std::string& text,
                           const UiPlace& place, glm::vec4 color, std::function<void()> down,
                           std::function<void()> up) {
    GameObject& o = RoundPad(scene, name, text, place, color);
    auto& events = o.AddComponent<PointerEvents>();
    // The wrapper drops the pointer position. Either callback may be null: the scene's
    // MakeTouchButton passes two nulls and hangs its own handlers on this PointerEvents.
    if (down) events.onPointerDown.push_back([down = std::move(down)](glm::vec2) { down(); });
    if (up) events.onPointerUp.push_back([up = std::move(up)](glm::vec2) { up(); });
    // Only for the pressed look while held; the events above do the work.
    o.AddComponent<Button>().pressedColor = palette::kButtonPressed;
    return o;
}

GameObject& MakeJoystick(Scene& scene, const std::string& name, const UiPlace& place) {
    GameObject& base = RoundPad(scene, name, "", place, {1.0f, 1.0f, 1.0f, 0.35f});
    base.AddComponent<PointerEvents>();
    Joystick& stick = base.AddComponent<Joystick>();

    // The shorter side, so the knob also fits a place that isn't square.
    const float side = std::min(place.size.x, place.size.y);
    const float knobSize = 0.42f * side;
    GameObject& knob =
        MakeUiObject(scene, "knob", {{0.5f, 0.5f}, {0.0f, 0.0f}, {knobSize, knobSize}}, &base.transform());
    ui::Paint(knob, {1.0f, 1.0f, 1.0f, 0.9f}, 0.0f, 1);
    stick.knob = knob.Self();
    // Full deflection puts the knob's edge on the ring's.
    stick.travel = 0.5f * (side - knobSize);
    return base;
}

}  // namespace gf::range
