#include "platform/SafeArea.h"

#include <algorithm>

namespace gf {

namespace {

// One axis: [lo, size - hi], collapsed to its middle when the insets overlap.
void Span(float size, float lo, float hi, float& outMin, float& outMax) {
    lo = std::max(lo, 0.0f);
    hi = std::max(hi, 0.0f);
    if (lo + hi <= size) {
        outMin = lo;
        outMax = size - hi;
        return;
    }
    const float total = lo + hi;
    const float at = total > 0.0f ? size * lo / total : 0.5f * size;
    outMin = outMax = at;
}

}  // namespace

Rect SafeRect(glm::vec2 size, const SafeInsets& insets) {
    Rect r;
    Span(size.x, insets.left, insets.right, r.min.x, r.max.x);
    // Pixels count from the bottom: the bottom inset raises the floor.
    Span(size.y, insets.bottom, insets.top, r.min.y, r.max.y);
    return r;
}

}  // namespace gf
