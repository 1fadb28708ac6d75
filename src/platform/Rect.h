// Rect: an axis-aligned rectangle of screen pixels, bottom-left origin.
#pragma once

#include <glm/vec2.hpp>

namespace gf {

struct Rect {
    glm::vec2 min{0.0f}, max{0.0f};
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// Whether the two share some area (touching edges do not count).
    bool Overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

}  // namespace gf
