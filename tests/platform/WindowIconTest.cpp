// The generated window icon: a germ on a transparent square, with soft edges.
#include <gtest/gtest.h>

#include "platform/backend/WindowIcon.h"

namespace gf {
namespace {

struct Pixel {
    int r, g, b, a;
};

// Reads one pixel from row-major RGBA bytes, four per pixel: with size 16, x 3 and y 2 the red
// byte is at (2 * 16 + 3) * 4 = 140. There is no bounds check, so x and y must stay below size.
Pixel At(const std::vector<std::uint8_t>& p, int size, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

TEST(WindowIconTest, AGreenGermOnClearCornersWithSoftEdges) {
    for (const int size : {16, 64, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> icon = MakeGermIcon(size);
        // An assertion, because the reads below would run past the end of a shorter buffer.
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size * 4));
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(At(icon, size, x, y).a, 0);
        // Below the eyes: solid body, green the strongest channel.
        const Pixel body = At(icon, size, size / 2, size * 5 / 8);
        EXPECT_EQ(body.a, 255);
        EXPECT_GT(body.g, body.r);
        EXPECT_GT(body.g, body.b);
        int soft = 0;
        // Starting at byte 3 in steps of 4 visits only the alpha bytes.
        for (std::size_t i = 3; i < icon.size(); i += 4) soft += icon[i] > 0 && icon[i] < 255;
        EXPECT_GT(soft, size / 2) << "edges are not anti-aliased";
    }
    // Sizes out of range are clamped, to 16 below and 512 above.
    EXPECT_EQ(MakeGermIcon(0).size(), 16u * 16u * 4u);
    EXPECT_EQ(MakeGermIcon(100000).size(), 512u * 512u * 4u);
}

}  // namespace
}  // namespace gf
