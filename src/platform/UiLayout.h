// UI layout maths: the scale from the reference resolution and where an anchored rectangle lands.
#pragma once

#include <glm/vec2.hpp>

#include "platform/Ui.h"

namespace gf {

class GameObject;

/// min(screen.x / 1280, screen.y / 720), so the whole reference layout fits a window of any shape; never
/// below a tiny positive value (a minimised window), so callers may divide by it.
float UiScale(glm::vec2 screen);

/// The rectangle, in pixels, of `rect` placed inside `parent` (pixels) at UI scale `scale`.
Rect PlaceRect(const ScreenRect& rect, const Rect& parent, float scale);

/// The rectangle, in pixels, of an object on a screen: its ScreenRect inside its parent's rectangle. An
/// object without a ScreenRect covers its parent's rectangle; the screen stands above the roots.
Rect UiRectOf(const GameObject& object, glm::vec2 screen);

}  // namespace gf
