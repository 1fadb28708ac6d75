/*
 * Turns anchors, pivots and reference pixels into pixel rectangles. UiRectOf climbs to the top of
 * the parent chain, then places each ScreenRect within its parent's result on the way back.
 * PlaceRect does one such step, first cutting the parent to the safe area where the rect asks for
 * it.
 */
#include "platform/UiLayout.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace gf {

bool IsPortrait(glm::vec2 screen) {
    return screen.y > screen.x;
}

glm::vec2 UiReferenceFor(glm::vec2 screen) {
    return IsPortrait(screen) ? kUiReferencePortrait : kUiReference;
}

float UiScale(glm::vec2 screen) {
    const glm::vec2 reference = UiReferenceFor(screen);
    // The smaller ratio wins: 1080 x 2340 is portrait, so min(1080 / 720, 2340 / 1280) gives 1.5.
    const float s = std::min(screen.x / reference.x, screen.y / reference.y);
    return s > 1e-4f ? s : 1e-4f;  // also catches NaN
}

Rect ParentSpan(const ScreenRect& rect, const Rect& parent, const UiScreen& screen) {
    if (!rect.insideSafeArea) return parent;
    const Rect safe = SafeRect(screen.size, screen.safeArea);
    Rect inner;
    inner.min = glm::max(parent.min, safe.min);
    // Without overlap this collapses to zero size instead of a negative one.
    inner.max = glm::max(inner.min, glm::min(parent.max, safe.max));
    return inner;
}

Rect PlaceRect(const ScreenRect& rect, const Rect& parentRect, float scale, const UiScreen& screen) {
    const Rect parent = ParentSpan(rect, parentRect, screen);
    const RectPlacement p = rect.Placement(IsPortrait(screen.size));
    const glm::vec2 span = parent.size();
    const glm::vec2 anchorLo = parent.min + p.anchorMin * span;
    const glm::vec2 anchorHi = parent.min + p.anchorMax * span;
    // With equal anchors the span is zero and sizeDelta alone sets the size: 100 x 40 at scale 1.5
    // is 150 x 60 pixels.
    const glm::vec2 size = anchorHi - anchorLo + p.sizeDelta * scale;
    const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * p.pivot + p.anchoredPosition * scale;
    Rect out;
    out.min = pivotAt - p.pivot * size;
    out.max = out.min + size;
    return out;
}

Rect UiRectOf(const GameObject& object, const UiScreen& screen) {
    const Transform* parent = object.transform().parent();
    const Rect outer = parent ? UiRectOf(parent->gameObject(), screen) : Rect{{0.0f, 0.0f}, screen.size};
    const ScreenRect* rect = object.GetComponent<ScreenRect>();
    return rect ? PlaceRect(*rect, outer, UiScale(screen.size), screen) : outer;
}

}  // namespace gf
