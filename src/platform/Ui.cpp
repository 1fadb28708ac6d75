/*
 * Runs the component side of the screen UI: rectangles answer where they are in pixels, buttons
 * and sliders tell their handlers. Each component joins its model link under its own kind in
 * OnCreate and resets it in OnRemove. Rectangles are worked out anew on each call from the
 * renderer's screen size and safe area through the UiLayout functions, while slider values pass
 * through one clamp before they are stored.
 */
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/UiLayout.h"

namespace gf {

namespace {

template <class Handlers, class... Args>
void Notify(const Handlers& handlers, Args... args) {
    const Handlers copy = handlers;  // a handler may add or clear handlers
    for (const auto& h : copy)
        if (h) h(args...);
}

}  // namespace

namespace {

UiScreen ScreenOf(Engine& engine) {
    const RenderBackend& renderer = engine.renderer();
    return {renderer.ScreenSize(), renderer.SafeArea()};
}

}  // namespace

Rect ScreenRect::ScreenRectPixels() const {
    return UiRectOf(gameObject(), ScreenOf(engine()));
}

float ScreenRect::Scale() const {
    return UiScale(engine().renderer().ScreenSize());
}

RectPlacement ScreenRect::Placement(bool portraitScreen) const {
    if (portraitScreen && portrait) return *portrait;
    return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
}

// Solves PlaceRect's pivot formula for the offset. At 1920 x 1080 the scale is 1.5, so a
// centre-anchored root sent to pixel (1110, 540) gets (1110 - 960) / 1.5 = 100 reference pixels in
// x and 0 in y. The result goes to whichever placement this screen uses.
void ScreenRect::SetScreenPosition(glm::vec2 pixel) {
    const UiScreen screen = ScreenOf(engine());
    const Transform* parent = transform().parent();
    const Rect outer = ParentSpan(
        *this, parent ? UiRectOf(parent->gameObject(), screen) : Rect{{0.0f, 0.0f}, screen.size}, screen);
    const bool upright = IsPortrait(screen.size) && portrait.has_value();
    const RectPlacement p = Placement(upright);
    const glm::vec2 lo = outer.min + p.anchorMin * outer.size();
    const glm::vec2 hi = outer.min + p.anchorMax * outer.size();
    const glm::vec2 at = (pixel - (lo + (hi - lo) * p.pivot)) / UiScale(screen.size);
    (upright ? portrait->anchoredPosition : anchoredPosition) = at;
}

void ScreenRect::OnCreate() {
    link_.Join(ModelKind::ScreenRect, *this);
}
void ScreenRect::OnRemove() {
    link_.Reset();
}

void Label::OnCreate() {
    link_.Join(ModelKind::Label, *this);
}
void Label::OnRemove() {
    link_.Reset();
}

void Image::OnCreate() {
    link_.Join(ModelKind::Image, *this);
}
void Image::OnRemove() {
    link_.Reset();
}

void PointerEvents::OnCreate() {
    link_.Join(ModelKind::PointerEvents, *this);
}
void PointerEvents::OnRemove() {
    link_.Reset();
}

void Button::Click() {
    if (interactable) Notify(onPress);
}

void Button::OnCreate() {
    link_.Join(ModelKind::Button, *this);
}
void Button::OnRemove() {
    link_.Reset();
}

// minValue may exceed maxValue, so the bounds are sorted first: std::clamp needs them in order.
// NaN becomes the low end.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(v)) return lo;
    const float c = std::clamp(v, lo, hi);
    if (!wholeNumbers) return c;
    float r = std::round(c);
    // Rounding can leave the range: with 0 to 2.5, 2.5 rounds to 3 and comes back to 2.
    if (r > hi) r = std::floor(hi);
    if (r < lo) r = std::ceil(lo);
    // No whole number inside the range: keep the clamped value.
    return r >= lo && r <= hi ? r : c;
}

void Slider::SetValue(float v) {
    const float c = Clamp(v);
    if (c == value_) return;
    value_ = c;
    Notify(onChange, value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

// A reversed range still fills from minValue: from 10 down to 0, a value of 2.5 gives 0.75. An
// empty range gives 0 rather than a division by zero.
float Slider::normalized() const {
    const float span = maxValue - minValue;
    if (!(std::abs(span) > 0.0f)) return 0.0f;
    return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

// Clamps the stored value again, so onChange runs only if the new bound moves it.
void Slider::SetMax(float max) {
    maxValue = max;
    SetValue(value_);
}

void Slider::SetMin(float min) {
    minValue = min;
    SetValue(value_);
}

void Slider::OnCreate() {
    // The range may have been set as plain fields since the value was last kept in it.
    value_ = Clamp(value_);
    link_.Join(ModelKind::Slider, *this);
}
void Slider::OnRemove() {
    link_.Reset();
}

}  // namespace gf
