// The screen-space UI toolkit: anchored rectangles, labels, images, buttons, sliders and pointer events.
//
// Layout follows a reference resolution: a UI object's ScreenRect places it inside its parent's rectangle
// (the screen for a root) by anchors and an offset in reference pixels, scaled to the window by
// min(width / refWidth, height / refHeight); see UiLayout.h. A portrait screen (taller than wide) uses the
// reference turned upright and, where a rect has one, its portrait placement. Pixels are from the
// bottom-left corner.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ModelLink.h"
#include "platform/Rect.h"

namespace gf {

/// Reference resolution the UI is laid out in on a landscape screen; the screen scales it.
constexpr glm::vec2 kUiReference{1280.0f, 720.0f};
/// The same turned upright, for portrait screens.
constexpr glm::vec2 kUiReferencePortrait{720.0f, 1280.0f};

/// Where a rectangle sits in its parent: the placement fields of ScreenRect, for a second screen shape.
struct RectPlacement {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 40.0f};
};

class ScreenRect : public Component {
public:
    /// Fractions of the parent rectangle (0,0 bottom-left .. 1,1 top-right).
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    /// Pivot within this rectangle, fractions.
    glm::vec2 pivot{0.5f};
    /// Offset of the pivot from the anchor point, reference pixels.
    glm::vec2 anchoredPosition{0.0f};
    /// Size added to the anchors' span, reference pixels.
    glm::vec2 sizeDelta{100.0f, 40.0f};
    /// Draw order among siblings: higher on top. Children draw above their parent.
    int order = 0;
    /// Takes pointer presses (blocks what lies under it).
    bool raycastTarget = true;
    /// The placement on a portrait screen, where it differs from the fields above (which then serve
    /// landscape screens only).
    std::optional<RectPlacement> portrait;
    /// Laid out inside the part of its parent that the screen's safe area covers, clear of notches and
    /// system bars (see RenderBackend::SafeArea). Backgrounds leave it off to reach the screen's edges.
    bool insideSafeArea = false;

    /// Where it is on the screen now, in pixels.
    Rect ScreenRectPixels() const;
    /// The placement used on a screen of this shape: `portrait` on a portrait screen when set, else the
    /// fields above. Writable, so animations and markers move what is shown.
    RectPlacement Placement(bool portraitScreen) const;
    /// Places the pivot at a screen pixel (used for markers such as the crosshair).
    void SetScreenPosition(glm::vec2 pixel);
    /// UI scale factor for the current screen.
    float Scale() const;

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

enum class TextAlign { Left = -1, Center = 0, Right = 1 };

class Label : public Component {
public:
    std::string text;
    /// Reference pixels.
    float fontSize = 32.0f;
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    /// Soft dark shadow behind the glyphs for legibility on bright backgrounds.
    bool shadow = true;
    /// A text wider than its rectangle is drawn smaller to fit it, never past its edges (numbers that can
    /// grow long).
    bool shrinkToFit = true;

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

class Image : public Component {
public:
    glm::vec4 color{1.0f};
    /// Corner radius, reference pixels.
    float rounding = 0.0f;
    /// 0 rectangle, 1 circle (ellipse in the rect), 2 ring.
    int shape = 0;
    /// For progress bars and sliders: fill fraction 0..1 from the left (1 = whole).
    float fill = 1.0f;
    /// Fill direction: false left to right, true bottom to top.
    bool fillVertical = false;

    void OnCreate() override;
    void OnRemove() override;

private:
    ModelLink link_;
};

/// Pointer-down and pointer-up on any element (mouse or touch).
class PointerEvents : public Component {
public:
    std::vector<std::function<void(glm::vec2)>> onPointerDown;
    std::vector<std::function<void(glm::vec2)>> onPointerUp;
    /// True between a down on this element and the next up (wherever it happens).
    bool held() const { return held_; }
    int pointerId() const { return pointerId_; }

    void OnCreate() override;
    void OnRemove() override;

private:
    friend class UiSystem;
    bool held_ = false;
    int pointerId_ = -1;
    ModelLink link_;
};

class Button : public Component {
public:
    bool interactable = true;
    /// Called on release over the button after a press on it.
    std::vector<std::function<void()>> onPress;
    glm::vec4 normalColor{1.0f}, pressedColor{0.8f, 0.8f, 0.8f, 1.0f}, disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    bool pressedNow() const { return pressed_; }
    /// Presses the button as a click would (ignored when not interactable).
    void Click();

    void OnCreate() override;
    void OnRemove() override;

private:
    friend class UiSystem;
    bool pressed_ = false;
    ModelLink link_;
};

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    /// Dragging changes the value (false: a progress bar).
    bool interactable = true;
    std::vector<std::function<void(float)>> onChange;

    float value() const { return value_; }
    /// Keeps the value within [minValue, maxValue] (rounded when wholeNumbers); calls onChange when it
    /// changes.
    void SetValue(float v);
    /// Same without the change handlers.
    void SetValueWithoutNotify(float v);
    /// Fraction of the range filled, 0..1.
    float normalized() const;
    void SetMax(float max);
    void SetMin(float min);

    glm::vec4 backColor{0.1f, 0.1f, 0.15f, 0.7f}, fillColor{0.3f, 0.8f, 0.4f, 1.0f},
        handleColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool showHandle = true;
    float rounding = 8.0f;

    void OnCreate() override;
    void OnRemove() override;

private:
    float Clamp(float v) const;
    float value_ = 0.0f;
    ModelLink link_;
};

}  // namespace gf
