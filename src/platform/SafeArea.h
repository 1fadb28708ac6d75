// SafeArea: the edges of the screen that notches, rounded corners and system bars cover.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Rect.h"

namespace gf {

/// Insets from each edge of the screen, in screen pixels. All zero on an ordinary window.
struct SafeInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

/// The part of a screen of `size` pixels clear of the insets, bottom-left origin. Negative insets count as
/// zero; insets wider than the screen leave an empty rectangle at the middle, never an inverted one.
Rect SafeRect(glm::vec2 size, const SafeInsets& insets);

}  // namespace gf
