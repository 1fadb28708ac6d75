// The germ icon: a signed distance per pixel, supersampled, so the shape stays smooth at any size.
#include "platform/backend/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr int kSpikes = 9;
constexpr float kPi = 3.14159265f;
constexpr int kSamples = 4;  // per axis, per pixel

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Distance to a segment from (ax, ay) to (bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return Length(px - ax - t * vx, py - ay - t * vy);
}

// The colour at a point of the unit square centred on 0 (x right, y down), premultiplied.
Rgba Shade(float x, float y) {
    const float r = Length(x, y);
    const float wobble = 0.015f * std::sin(std::atan2(y, x) * 5.0f);
    const float body = r - (0.30f + wobble);
    float spike = 1e9f, knob = 1e9f;
    for (int i = 0; i < kSpikes; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSpikes + 0.3f;
        const float cx = std::cos(a), cy = std::sin(a);
        spike =
            std::min(spike, SegmentDistance(x, y, cx * 0.25f, cy * 0.25f, cx * 0.40f, cy * 0.40f) - 0.035f);
        knob = std::min(knob, Length(x - cx * 0.42f, y - cy * 0.42f) - 0.065f);
    }
    const float shape = std::min({body, spike, knob});
    if (shape > 0.0f) return {0, 0, 0, 0};
    // A dark rim, a lit body (light from the top left), two eyes.
    const float outline = 0.03f;
    if (shape > -outline) return {0.05f, 0.25f, 0.08f, 1.0f};
    const float light = std::clamp(0.75f - 0.9f * (x + y) * 0.5f - 0.6f * r, 0.35f, 1.0f);
    Rgba c{0.35f * light, 0.85f * light, 0.30f * light, 1.0f};
    for (const float ex : {-0.10f, 0.10f}) {
        const float eye = Length(x - ex, y + 0.03f);
        if (eye < 0.075f) c = {0.97f, 0.97f, 0.95f, 1.0f};
        if (Length(x - ex * 1.15f, y + 0.01f) < 0.035f) c = {0.05f, 0.05f, 0.08f, 1.0f};
    }
    return c;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> MakeGermIcon(int size) {
    const int n = std::clamp(size, 16, 512);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4);
    const float step = 1.0f / static_cast<float>(n * kSamples);
    for (int py = 0; py < n; ++py) {
        for (int px = 0; px < n; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(px * kSamples + sx) + 0.5f) * step - 0.5f;
                    const float y = (static_cast<float>(py * kSamples + sy) + 0.5f) * step - 0.5f;
                    const Rgba c = Shade(x, y);
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            const std::size_t at =
                (static_cast<std::size_t>(py) * static_cast<std::size_t>(n) + static_cast<std::size_t>(px)) *
                4;
            // Back from premultiplied: edges keep their colour and fade only in alpha.
            const float a = sum.a / (kSamples * kSamples);
            const float un = sum.a > 0.0f ? 1.0f / sum.a : 0.0f;
            pixels[at + 0] = Byte(sum.r * un);
            pixels[at + 1] = Byte(sum.g * un);
            pixels[at + 2] = Byte(sum.b * un);
            pixels[at + 3] = Byte(a);
        }
    }
    return pixels;
}

}  // namespace gf
