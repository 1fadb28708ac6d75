// Renders a small scene in a real window (Xvfb in CI), saves it as PNG and checks what the image shows:
// shaded 3D, the world's orientation, lit side, world text, UI text and a rounded button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <memory>
#include <set>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/CameraMath.h"
#include "support/GlWindowFixture.h"

namespace gf {
namespace {

constexpr int kWidth = 640, kHeight = 360;
const glm::vec4 kButton{0.95f, 0.55f, 0.10f, 1.0f};

struct Image {
    int width = 0, height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data{nullptr, stbi_image_free};

    // x, y in pixels from the bottom-left, like the game's screen positions.
    glm::ivec3 At(int x, int y) const {
        const stbi_uc* p = data.get() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    static int Luma(glm::ivec3 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }
};

class RenderScreenshot : public GlWindowFixture {
protected:
    WindowOptions Options() const override {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.msaaSamples = Samples();
        return options;
    }

    /// Multisampling asked of the window; the default picks by driver.
    virtual int Samples() const { return -1; }

    RenderFrame Scene() const {
        RenderFrame frame;
        frame.camera.position = {0.0f, 0.0f, -5.0f};
        frame.light.direction = {0.5f, -0.7f, 0.5f};  // from the upper left, behind the camera
        frame.meshes.push_back(
            {.mesh = sphere_,
             .model = glm::scale(glm::translate(glm::mat4(1.0f), kSphereAt), glm::vec3(2.4f)),
             .color = {0.35f, 0.8f, 0.3f, 1.0f}});
        frame.meshes.push_back({.mesh = box_,
                                .model = glm::scale(glm::translate(glm::mat4(1.0f), kBoxAt), glm::vec3(0.8f)),
                                .color = {0.9f, 0.15f, 0.15f, 1.0f}});
        frame.texts.push_back({.position = kBoxAt + glm::vec3(0, 1.0f, 0), .text = "88", .height = 0.45f});
        frame.ui.push_back({.kind = UiDraw::Kind::Text,
                            .min = {20, 300},
                            .max = {300, 350},
                            .color = {0.08f, 0.08f, 0.12f, 1.0f},
                            .text = "Germfall 123",
                            .fontSize = 32,
                            .align = -1});
        frame.ui.push_back({.kind = UiDraw::Kind::Rect,
                            .min = {460, 20},
                            .max = {620, 80},
                            .color = kButton,
                            .rounding = 16});
        frame.ui.push_back({.kind = UiDraw::Kind::Text,
                            .min = {460, 20},
                            .max = {620, 80},
                            .color = {1, 1, 1, 1},
                            .text = "PLAY",
                            .fontSize = 28,
                            .bold = true});
        return frame;
    }

    Image Capture(const RenderFrame& frame) {
        RenderBackend& renderer = window_->Renderer();
        window_->Poll();
        renderer.Draw(frame);
        // One file per process: CTest runs the cases of this program side by side.
        const std::string path =
            testing::TempDir() + "gf_render_screenshot-" + std::to_string(::getpid()) + ".png";
        EXPECT_TRUE(renderer.SaveScreenshot(path));
        Image image;
        int channels = 0;
        image.data.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 3));
        std::remove(path.c_str());
        return image;
    }

    static constexpr glm::vec3 kSphereAt{-0.8f, 0.0f, 0.0f};
    static constexpr glm::vec3 kBoxAt{1.7f, -0.2f, 0.0f};
    std::shared_ptr<const Mesh> sphere_ = MakeSphere(32, 20);
    std::shared_ptr<const Mesh> box_ = MakeBox();
};

// Straight into the window (what the driver picks here) and through a multisampled offscreen target.
class RenderScreenshotBySamples : public RenderScreenshot, public testing::WithParamInterface<int> {
protected:
    int Samples() const override { return GetParam(); }
};

TEST_P(RenderScreenshotBySamples, ShowsShadedWorldAndReadableUi) {
    const RenderFrame frame = Scene();
    const Image image = Capture(frame);
    ASSERT_TRUE(image.data);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    const glm::vec2 screen(kWidth, kHeight);

    // The sphere is shaded smoothly: many colours inside its outline, brighter towards the light.
    const glm::vec3 c = WorldToScreen(frame.camera, screen, kSphereAt);
    const float r = WorldToScreen(frame.camera, screen, kSphereAt + glm::vec3(0, 1.2f, 0)).y - c.y;
    ASSERT_GT(r, 40.0f);
    std::set<int> colours;
    long litSide = 0, darkSide = 0;
    for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y) {
        for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x) {
            const glm::vec2 d = glm::vec2(x, y) - glm::vec2(c);
            if (glm::length(d) > r * 0.85f) continue;
            const glm::ivec3 p = image.At(x, y);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
            const float side = d.y - d.x;  // > 0 towards the upper left
            if (side > r * 0.5f) litSide += Image::Luma(p);
            if (side < -r * 0.5f) darkSide += Image::Luma(p);
        }
    }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(litSide, darkSide * 13 / 10) << "the side facing the light must be brighter";
    // The sphere itself is green, not sky.
    const glm::ivec3 mid = image.At(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_GT(mid.g, mid.r + 40);
    EXPECT_GT(mid.g, mid.b + 40);

    // +x is on the right: the red box sits right of centre.
    const glm::vec3 box = WorldToScreen(frame.camera, screen, kBoxAt);
    ASSERT_GT(box.x, kWidth / 2 + 40.0f);
    const glm::ivec3 boxPixel = image.At(static_cast<int>(box.x), static_cast<int>(box.y));
    EXPECT_GT(boxPixel.r, 150);
    EXPECT_LT(boxPixel.g, 90);

    // Both the UI label and the outlined world number hold glyph pixels and background, not one flat colour.
    auto lightAndDark = [&](int x0, int y0, int x1, int y1) {
        int light = 0, dark = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const int l = Image::Luma(image.At(x, y));
                light += l > 170;
                dark += l < 60;
            }
        }
        return std::pair{light, dark};
    };
    const auto [labelLight, labelDark] = lightAndDark(20, 300, 300, 350);
    EXPECT_GT(labelLight, 500);
    EXPECT_GT(labelDark, 300);
    const glm::vec3 number = WorldToScreen(frame.camera, screen, frame.texts[0].position);
    const auto [numberLight, numberDark] =
        lightAndDark(static_cast<int>(number.x) - 20, static_cast<int>(number.y) - 15,
                     static_cast<int>(number.x) + 20, static_cast<int>(number.y) + 15);
    EXPECT_GT(numberLight, 40);
    EXPECT_GT(numberDark, 40);

    // The button: its colour inside, sky in the rounded-off corner, white text in the middle.
    const glm::ivec3 inside = image.At(470, 50);
    EXPECT_NEAR(inside.r, 242, 2);
    EXPECT_NEAR(inside.g, 140, 2);
    EXPECT_NEAR(inside.b, 25, 2);
    EXPECT_GT(glm::length(glm::vec3(image.At(461, 79) - inside)), 60.0f);
    const auto [buttonLight, buttonDark] = lightAndDark(500, 35, 580, 65);
    EXPECT_GT(buttonLight, 150);
}

INSTANTIATE_TEST_SUITE_P(Msaa, RenderScreenshotBySamples, testing::Values(-1, 4),
                         [](const auto& info) { return info.param < 0 ? "Auto" : "X4"; });

TEST_F(RenderScreenshot, DrawsLinesBillboardsBlendedAndMirroredMeshes) {
    RenderFrame frame;
    frame.camera.position = {0.0f, 0.0f, -5.0f};
    frame.light.direction = {0.5f, -0.7f, 0.5f};
    frame.lines.push_back({.a = {-3, 1.5f, 0}, .b = {3, 1.5f, 0}, .color = {1, 0, 0, 1}, .width = 0.12f});
    frame.billboards.push_back({.position = {-2.6f, -1.3f, 0}, .size = 0.8f, .color = {1, 1, 0, 1}});
    frame.meshes.push_back(
        {.mesh = box_,
         .model = glm::scale(glm::translate(glm::mat4(1.0f), {2.6f, -1.3f, 0}), glm::vec3(0.8f)),
         .color = {0, 0, 1, 0.5f}});
    // Twin balls, the right one mirrored by a negative scale: its outside winds the other way, and it
    // must still show its outside, looking like its twin.
    const glm::vec3 left{-1.1f, 0.0f, 0.0f}, right{1.1f, 0.0f, 0.0f};
    const glm::vec4 green{0.35f, 0.8f, 0.3f, 1.0f};
    frame.meshes.push_back({.mesh = sphere_,
                            .model = glm::scale(glm::translate(glm::mat4(1.0f), left), glm::vec3(1.6f)),
                            .color = green});
    frame.meshes.push_back({.mesh = sphere_,
                            .model = glm::scale(glm::translate(glm::mat4(1.0f), right), {-1.6f, 1.6f, 1.6f}),
                            .color = green});
    const Image image = Capture(frame);
    ASSERT_TRUE(image.data);
    const glm::vec2 screen(kWidth, kHeight);
    auto at = [&](glm::vec3 world) {
        const glm::vec3 p = WorldToScreen(frame.camera, screen, world);
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const glm::ivec3 line = at({0.5f, 1.5f, 0});
    EXPECT_GT(line.r, 230);
    EXPECT_LT(line.g, 30);
    const glm::ivec3 spark = at({-2.6f, -1.3f, 0});
    EXPECT_GT(spark.r, 230);
    EXPECT_GT(spark.g, 230);
    EXPECT_LT(spark.b, 40);
    // Half-transparent blue over the sky: blue wins, but the sky still shows through.
    const glm::ivec3 glass = at({2.6f, -1.3f, -0.4f});
    EXPECT_GT(glass.b, glass.r + 40);
    EXPECT_GT(glass.r, 40);
    // Front points of each ball, clear of the highlight (which moves with the view): the centre, the lower
    // left and the lower right.
    for (const glm::vec3 offset :
         {glm::vec3(0, 0, -0.8f), glm::vec3(-0.45f, -0.3f, -0.58f), glm::vec3(0.37f, -0.37f, -0.57f)}) {
        SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y);
        const glm::ivec3 a = at(left + offset), b = at(right + offset);
        EXPECT_GT(a.g, a.b + 40);
        EXPECT_NEAR(Image::Luma(a), Image::Luma(b), 20);
    }
    EXPECT_GT(Image::Luma(at(left + glm::vec3(-0.37f, 0.37f, -0.57f))),
              Image::Luma(at(left + glm::vec3(0.37f, -0.37f, -0.57f))) + 30);
}

TEST_F(RenderScreenshot, OccludedWorldTextHidesBehindNearerMeshes) {
    RenderFrame frame;
    frame.camera.position = {0.0f, 0.0f, -5.0f};
    frame.meshes.push_back({.mesh = box_,
                            .model = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)),
                            .color = {0.3f, 0.3f, 0.35f, 1.0f}});
    frame.texts.push_back({.position = {0, 0, 3}, .text = "8", .height = 0.5f, .color = {1, 1, 1, 1}});
    auto whitePixels = [&](const Image& image) {
        int count = 0;
        for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y) {
            for (int x = kWidth / 2 - 30; x < kWidth / 2 + 30; ++x) {
                const glm::ivec3 p = image.At(x, y);
                count += p.r > 235 && p.g > 235 && p.b > 235;
            }
        }
        return count;
    };
    const Image onTop = Capture(frame);
    ASSERT_TRUE(onTop.data);
    EXPECT_GT(whitePixels(onTop), 50);
    frame.texts[0].occluded = true;
    const Image hidden = Capture(frame);
    ASSERT_TRUE(hidden.data);
    EXPECT_EQ(whitePixels(hidden), 0);
    // Lifted towards the camera past the box, it shows again.
    frame.texts[0].depthBias = 4.5f;
    const Image lifted = Capture(frame);
    ASSERT_TRUE(lifted.data);
    EXPECT_GT(whitePixels(lifted), 50);
}

TEST_F(RenderScreenshot, OutlinedWorldTextHasADarkRingOnEverySide) {
    // A big white "I" over a light wall: the face, then a dark ring of a few pixels around it on every side,
    // then the wall again (nothing of the atlas's neighbouring glyphs shows past the ring).
    RenderFrame frame;
    frame.camera.position = {0.0f, 0.0f, -5.0f};
    frame.light.ambient = glm::vec3(1.0f);
    frame.meshes.push_back(
        {.mesh = box_,
         .model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 2}), glm::vec3(30, 30, 1)),
         .color = {0.8f, 0.8f, 0.8f, 1.0f},
         .emission = 1.0f});
    frame.texts.push_back({.position = {0, 0, 0}, .text = "I", .height = 1.0f, .color = {1, 1, 1, 1}});
    for (const bool outline : {true, false}) {
        SCOPED_TRACE(outline ? "outlined" : "plain");
        frame.texts[0].outline = outline;
        const Image image = Capture(frame);
        ASSERT_TRUE(image.data);
        const int cx = kWidth / 2, cy = kHeight / 2;
        const int wall = Image::Luma(image.At(20, 20));
        ASSERT_GT(wall, 150);
        ASSERT_GT(Image::Luma(image.At(cx, cy)), 235) << "the face";
        // Walking out from the face's middle: after the face ends, how many dark pixels before the wall.
        for (const glm::ivec2 step :
             {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
            SCOPED_TRACE(testing::Message() << "towards " << step.x << "," << step.y);
            glm::ivec2 p(cx, cy);
            while (Image::Luma(image.At(p.x, p.y)) > 235 && std::abs(p.x - cx) < 200 &&
                   std::abs(p.y - cy) < 170)
                p += step;
            int dark = 0;
            for (int i = 0; i < 30; ++i, p += step) dark += Image::Luma(image.At(p.x, p.y)) < 60;
            if (outline) {
                EXPECT_GE(dark, 3);
                EXPECT_LE(dark, 15);
            } else {
                EXPECT_EQ(dark, 0);
            }
            EXPECT_NEAR(Image::Luma(image.At(p.x, p.y)), wall, 8) << "past the ring";
        }
    }
}

TEST_F(RenderScreenshot, ReportsTheWindowSizeAndMeasuresText) {
    RenderBackend& renderer = window_->Renderer();
    EXPECT_EQ(renderer.ScreenSize(), glm::vec2(kWidth, kHeight));
    const float one = renderer.TextWidth("Germfall", 32, false);
    EXPECT_GT(one, 32.0f * 2);
    EXPECT_LT(one, 32.0f * 8);
    EXPECT_NEAR(renderer.TextWidth("Germfall", 64, false), one * 2, one * 0.05f);
    EXPECT_GT(renderer.TextWidth("Germfall", 32, true), one);
    EXPECT_FLOAT_EQ(renderer.TextWidth("", 32, false), 0.0f);
}

TEST_F(RenderScreenshot, NothingToSaveBeforeTheFirstFrame) {
    EXPECT_FALSE(window_->Renderer().SaveScreenshot(testing::TempDir() + "gf_never_drawn-" +
                                                    std::to_string(::getpid()) + ".png"));
}

}  // namespace
}  // namespace gf
