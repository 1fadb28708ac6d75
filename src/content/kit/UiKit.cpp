// UiKit: builders for the screen overlay.
#include "content/kit/UiKit.h"

#include "content/tuning/Palette.h"

namespace gf::ui {

// Builds overlay objects in layers: a box or full-screen object gets the UI layer and a
// ScreenRect, then paint, text, button or slider components are added to that same object. Rects
// start out ignoring presses; Blocker, MakeButton and an interactable MakeSlider turn that on
// afterwards. A box has both anchors on one point, so sizeDelta is its actual size, whatever the
// parent's size.
GameObject& Box(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
                glm::vec2 size, int order) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    o.layer = kUiLayer;
    auto& rect = o.AddComponent<ScreenRect>();
    rect.anchorMin = anchor.at;
    rect.anchorMax = anchor.at;
    rect.pivot = anchor.pivot;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    rect.order = order;
    rect.raycastTarget = false;
    return o;
}

// Fills the rect's separate portrait placement and leaves the landscape fields as they are. An
// object without a ScreenRect is left unchanged.
void InPortrait(GameObject& box, const Anchor& anchor, glm::vec2 offset, glm::vec2 size) {
    ScreenRect* rect = box.GetComponent<ScreenRect>();
    if (!rect) return;
    rect->portrait = RectPlacement{anchor.at, anchor.at, anchor.pivot, offset, size};
}

// The size is read now, so a later change to sizeDelta does not reach the portrait placement. Use
// it on boxes made by Box: a FullScreen rect has a sizeDelta of zero.
void InPortrait(GameObject& box, const Anchor& anchor, glm::vec2 offset) {
    if (ScreenRect* rect = box.GetComponent<ScreenRect>()) InPortrait(box, anchor, offset, rect->sizeDelta);
}

void InsideSafeArea(GameObject& box) {
    if (ScreenRect* rect = box.GetComponent<ScreenRect>()) rect->insideSafeArea = true;
}

GameObject& FullScreen(Scene& scene, std::string name, Transform* parent, int order) {
    GameObject& o = scene.CreateObject(std::move(name), parent);
    o.layer = kUiLayer;
    auto& rect = o.AddComponent<ScreenRect>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // With the anchors on opposite corners the size comes from the parent, and zero here means
    // nothing is added to it.
    rect.sizeDelta = {0.0f, 0.0f};
    rect.order = order;
    rect.raycastTarget = false;
    return o;
}

Image& Paint(GameObject& object, glm::vec4 colour, float rounding, int shape) {
    auto& image = object.AddComponent<Image>();
    image.color = colour;
    image.rounding = rounding;
    image.shape = shape;
    return image;
}

Image& Blocker(GameObject& object, glm::vec4 colour, float rounding) {
    Image& image = Paint(object, colour, rounding);
    // The rect must already be there: on an object without one, this only paints.
    if (auto* rect = object.GetComponent<ScreenRect>()) rect->raycastTarget = true;
    return image;
}

Label& Text(GameObject& object, std::string text, float fontSize, glm::vec4 colour, TextAlign align,
            bool bold) {
    auto& label = object.AddComponent<Label>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = colour;
    label.align = align;
    label.bold = bold;
    return label;
}

Label& TextBox(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
               glm::vec2 size, std::string text, float fontSize, glm::vec4 colour, TextAlign align,
               bool bold) {
    GameObject& o = Box(scene, std::move(name), parent, anchor, offset, size);
    return Text(o, std::move(text), fontSize, colour, align, bold);
}

Button& MakeButton(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
                   glm::vec2 size, std::string caption, float fontSize, glm::vec4 colour,
                   std::function<void()> onPress, int order) {
    GameObject& o = Box(scene, std::move(name), parent, anchor, offset, size, order);
    // No null check is needed, as Box has just added the rect.
    o.GetComponent<ScreenRect>()->raycastTarget = true;
    // Half the height as rounding gives round ends: 30 for a button 60 high.
    Paint(o, colour, 0.5f * size.y);
    auto& button = o.AddComponent<Button>();
    // The button's colour lives in the Image, so the normal state stays plain white.
    button.normalColor = glm::vec4(1.0f);
    button.pressedColor = palette::kButtonPressed;
    // An empty function is not stored, since calling an empty std::function throws.
    if (onPress) button.onPress.push_back(std::move(onPress));
    Text(o, std::move(caption), fontSize, palette::kText, TextAlign::Center, true);
    return button;
}

Slider& MakeSlider(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
                   glm::vec2 size, float minValue, float maxValue, bool interactable, glm::vec4 fill) {
    GameObject& o = Box(scene, std::move(name), parent, anchor, offset, size);
    // One flag decides presses, dragging and the handle together, so a progress bar shows no
    // handle and lets presses through.
    o.GetComponent<ScreenRect>()->raycastTarget = interactable;
    auto& slider = o.AddComponent<Slider>();
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.interactable = interactable;
    slider.showHandle = interactable;
    slider.backColor = palette::kSliderBack;
    slider.fillColor = fill;
    slider.rounding = 0.5f * size.y;
    return slider;
}

}  // namespace gf::ui
