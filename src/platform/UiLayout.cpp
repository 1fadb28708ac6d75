#include "platform/UiLayout.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace gf {

float UiScale(glm::vec2 screen) {
    const float s = std::min(screen.x / kUiReference.x, screen.y / kUiReference.y);
    return s > 1e-4f ? s : 1e-4f;  // also catches NaN
}

Rect PlaceRect(const ScreenRect& rect, const Rect& parent, float scale) {
    const glm::vec2 span = parent.size();
    const glm::vec2 anchorLo = parent.min + rect.anchorMin * span;
    const glm::vec2 anchorHi = parent.min + rect.anchorMax * span;
    const glm::vec2 size = anchorHi - anchorLo + rect.sizeDelta * scale;
    const glm::vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rect.pivot + rect.anchoredPosition * scale;
    Rect out;
    out.min = pivotAt - rect.pivot * size;
    out.max = out.min + size;
    return out;
}

Rect UiRectOf(const GameObject& object, glm::vec2 screen) {
    const Transform* parent = object.transform().parent();
    const Rect outer = parent ? UiRectOf(parent->gameObject(), screen) : Rect{{0.0f, 0.0f}, screen};
    const ScreenRect* rect = object.GetComponent<ScreenRect>();
    return rect ? PlaceRect(*rect, outer, UiScale(screen)) : outer;
}

}  // namespace gf
