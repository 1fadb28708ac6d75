// UiKit: small builders for the screen overlay — anchored boxes, rounded panels, labels, buttons and bars —
// so the scenes read as layout rather than as component plumbing.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace gf::ui {

/// Where a box hangs in its parent: anchor point (fractions of the parent) and the pivot of the box itself.
struct Anchor {
    glm::vec2 at;
    glm::vec2 pivot;
};
inline constexpr Anchor kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor kTop{{0.5f, 1.0f}, {0.5f, 1.0f}};
inline constexpr Anchor kBottom{{0.5f, 0.0f}, {0.5f, 0.0f}};
inline constexpr Anchor kTopLeft{{0.0f, 1.0f}, {0.0f, 1.0f}};
inline constexpr Anchor kTopRight{{1.0f, 1.0f}, {1.0f, 1.0f}};
inline constexpr Anchor kBottomLeft{{0.0f, 0.0f}, {0.0f, 0.0f}};
inline constexpr Anchor kBottomRight{{1.0f, 0.0f}, {1.0f, 0.0f}};
inline constexpr Anchor kLeft{{0.0f, 0.5f}, {0.0f, 0.5f}};
inline constexpr Anchor kRight{{1.0f, 0.5f}, {1.0f, 0.5f}};

/// A box of `size` reference pixels at `offset` from its anchor. Takes no presses unless something on it
/// asks for them (a button, a slider, or raycast set later).
GameObject& Box(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
                glm::vec2 size, int order = 0);
/// Gives a box its own place on portrait screens: anchored by `anchor` at `offset`, `size` reference
/// pixels of the upright 720 x 1280 layout.
void InPortrait(GameObject& box, const Anchor& anchor, glm::vec2 offset, glm::vec2 size);
/// The same, keeping the box's landscape size.
void InPortrait(GameObject& box, const Anchor& anchor, glm::vec2 offset);
/// Lays a box (and so everything in it) out clear of the screen's notches and system bars.
void InsideSafeArea(GameObject& box);

/// A box stretched over its whole parent (the screen for a root).
GameObject& FullScreen(Scene& scene, std::string name, Transform* parent = nullptr, int order = 0);

/// A decorative image: never catches a press, so drags that start on it still reach the touch field.
Image& Paint(GameObject& object, glm::vec4 colour, float rounding = 0.0f, int shape = 0);
/// An image that swallows presses (modal panels).
Image& Blocker(GameObject& object, glm::vec4 colour, float rounding = 0.0f);
Label& Text(GameObject& object, std::string text, float fontSize, glm::vec4 colour,
            TextAlign align = TextAlign::Center, bool bold = false);

/// A labelled box of text.
Label& TextBox(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
               glm::vec2 size, std::string text, float fontSize, glm::vec4 colour,
               TextAlign align = TextAlign::Center, bool bold = false);

/// A rounded, tinted button with a caption; onPress runs on release over it.
Button& MakeButton(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
                   glm::vec2 size, std::string caption, float fontSize, glm::vec4 colour,
                   std::function<void()> onPress, int order = 0);

/// A bar: a slider the player drags, or (interactable false) a progress bar.
Slider& MakeSlider(Scene& scene, std::string name, Transform* parent, const Anchor& anchor, glm::vec2 offset,
                   glm::vec2 size, float minValue, float maxValue, bool interactable, glm::vec4 fill);

}  // namespace gf::ui
