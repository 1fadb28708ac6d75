// UI layout maths: the scale from the reference resolution and where an anchored rectangle lands.
#pragma once

#include <glm/vec2.hpp>

#include "platform/SafeArea.h"
#include "platform/Ui.h"

namespace gf {

class GameObject;

/// A screen taller than wide lays out in portrait.
bool IsPortrait(glm::vec2 screen);

/// The reference size for a screen's shape: 1280 x 720 in landscape, 720 x 1280 in portrait.
glm::vec2 UiReferenceFor(glm::vec2 screen);

/// min(screen / reference) with the reference of the screen's shape, so the whole reference layout fits a
/// window of any shape and a phone's layout is sized from its short side; never below a tiny positive
/// value (a minimised window), so callers may divide by it.
float UiScale(glm::vec2 screen);

/// Where a screen lays its UI out: its size and its safe-area insets, pixels.
struct UiScreen {
    glm::vec2 size{0.0f};
    SafeInsets safeArea;
};

/// The part of `parent` (pixels) that `rect` is laid out in: all of it, or its safe part for a rect inside
/// the safe area.
Rect ParentSpan(const ScreenRect& rect, const Rect& parent, const UiScreen& screen);

/// The rectangle, in pixels, of `rect` placed inside `parent` (pixels) at UI scale `scale`, by the
/// placement of the screen's shape and, for a rect inside the safe area, within the screen's safe part.
Rect PlaceRect(const ScreenRect& rect, const Rect& parent, float scale, const UiScreen& screen);

/// The rectangle, in pixels, of an object on a screen: its ScreenRect inside its parent's rectangle. An
/// object without a ScreenRect covers its parent's rectangle; the screen stands above the roots.
Rect UiRectOf(const GameObject& object, const UiScreen& screen);

}  // namespace gf
