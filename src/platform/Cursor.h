// Cursor: a pointer image drawn over the UI in place of the system cursor, following the mouse.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/RenderFrame.h"

namespace gf {

enum class CursorShape { Arrow, Crosshair, Dot };

/// A procedural pointer picture.
struct CursorImage {
    CursorShape shape = CursorShape::Crosshair;
    /// Pixels across.
    float size = 32.0f;
    glm::vec4 color{1.0f};
};

class Cursor {
public:
    /// False hides every pointer: the image and the system cursor.
    bool visible = true;
    /// Pixels from the bottom-left corner; the presentation moves it to the mouse every frame.
    glm::vec2 position{0.0f};

    /// Shows `image` instead of the system cursor. clickPoint: pixels from the image's top-left corner to
    /// the point that clicks (the middle of a crosshair is (size / 2, size / 2); an arrow's tip is (0, 0)).
    void SetImage(const CursorImage& image, glm::vec2 clickPoint);
    /// Back to the system cursor.
    void ClearImage() { hasImage_ = false; }
    bool hasImage() const { return hasImage_; }
    const CursorImage& image() const { return image_; }
    glm::vec2 clickPoint() const { return clickPoint_; }

    /// Whether the system's own cursor should show: visible and no image of ours.
    bool systemCursorShown() const { return visible && !hasImage_; }
    /// Appends the image's strokes with its click point at `position`; nothing when hidden or without one.
    void Draw(std::vector<UiDraw>& out) const;

private:
    CursorImage image_;
    glm::vec2 clickPoint_{0.0f};
    bool hasImage_ = false;
};

}  // namespace gf
