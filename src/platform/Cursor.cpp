/*
 * Draws the pointer image as lines and circles appended to the UI draw list. Draw() maps a unit
 * square, with its origin at the image's top-left corner, to screen pixels so that the click point
 * lands on the cursor position. Each shape is then built from Stroke and Disc, which lay a dark
 * rim down before the coloured part.
 */
#include "platform/Cursor.h"

#include <algorithm>
#include <array>

namespace gf {

namespace {

// A dark rim under every stroke keeps the pointer visible on any background.
constexpr glm::vec4 kRim{0.0f, 0.0f, 0.0f, 0.6f};

void Stroke(glm::vec2 a, glm::vec2 b, const glm::vec4& color, float width, std::vector<UiDraw>& out) {
    UiDraw rim;
    rim.kind = UiDraw::Kind::Line;
    rim.min = a;
    rim.max = b;
    // The rim fades with the stroke: a colour alpha of 0.5 gives the rim 0.3.
    rim.color = {kRim.r, kRim.g, kRim.b, kRim.a * color.a};
    // Two pixels wider in all, so one pixel of rim shows on each side.
    rim.thickness = width + 2.0f;
    UiDraw line = rim;
    line.color = color;
    line.thickness = width;
    out.push_back(rim);
    out.push_back(line);
}

void Disc(glm::vec2 center, float radius, const glm::vec4& color, std::vector<UiDraw>& out) {
    UiDraw d;
    d.kind = UiDraw::Kind::Circle;
    d.min = center - (radius + 1.0f);
    d.max = center + (radius + 1.0f);
    d.color = {kRim.r, kRim.g, kRim.b, kRim.a * color.a};
    out.push_back(d);
    d.min = center - radius;
    d.max = center + radius;
    d.color = color;
    out.push_back(d);
}

}  // namespace

void Cursor::SetImage(const CursorImage& image, glm::vec2 clickPoint) {
    image_ = image;
    clickPoint_ = clickPoint;
    hasImage_ = true;
}

void Cursor::Draw(std::vector<UiDraw>& out) const {
    if (!visible || !hasImage_) return;
    const float s = std::max(image_.size, 1.0f);
    // Image space runs right and down from its top-left corner; the screen runs up.
    const glm::vec2 topLeft(position.x - clickPoint_.x, position.y + clickPoint_.y);
    // With size 32, position (100, 100) and click point (16, 16), the top-left corner is (84, 116)
    // and at(0.5, 0.5) gives (100, 100). The click point is in pixels and isn't scaled by s, so a
    // change of size needs a new click point too.
    const auto at = [&](float x, float y) { return glm::vec2(topLeft.x + x * s, topLeft.y - y * s); };
    // Size 32 gives 2 pixels; at 24 and below the width stays at 1.5.
    const float width = std::max(1.5f, s / 16.0f);
    switch (image_.shape) {
        case CursorShape::Crosshair: {
            constexpr float kGap = 0.15f;
            // Each arm stops 0.15 short of the middle, leaving room around the centre dot.
            Stroke(at(0.5f, 0.0f), at(0.5f, 0.5f - kGap), image_.color, width, out);
            Stroke(at(0.5f, 0.5f + kGap), at(0.5f, 1.0f), image_.color, width, out);
            Stroke(at(0.0f, 0.5f), at(0.5f - kGap, 0.5f), image_.color, width, out);
            Stroke(at(0.5f + kGap, 0.5f), at(1.0f, 0.5f), image_.color, width, out);
            Disc(at(0.5f, 0.5f), 0.05f * s, image_.color, out);
            break;
        }
        case CursorShape::Arrow: {
            static constexpr std::array<glm::vec2, 7> kOutline{{{0.0f, 0.0f},
                                                                {0.0f, 0.8f},
                                                                {0.22f, 0.62f},
                                                                {0.38f, 0.95f},
                                                                {0.5f, 0.9f},
                                                                {0.35f, 0.58f},
                                                                {0.6f, 0.58f}}};
            for (std::size_t i = 0; i < kOutline.size(); ++i) {
                const glm::vec2 a = kOutline[i];
                // The modulo joins the last corner back to the first, closing the outline.
                const glm::vec2 b = kOutline[(i + 1) % kOutline.size()];
                Stroke(at(a.x, a.y), at(b.x, b.y), image_.color, width, out);
            }
            break;
        }
        case CursorShape::Dot:
            Disc(at(0.5f, 0.5f), 0.2f * s, image_.color, out);
            break;
    }
}

}  // namespace gf
