// The UI font atlas read back from its bytes is the atlas building makes: the same pixels, glyph rectangles
// and metrics, so the web build's prebuilt atlas draws exactly as building it at start would.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/FontAtlas.h"

namespace gf::test {
namespace {

// Builds the UI atlas once for the whole suite, saves it to bytes, and compares what loading makes
// of those bytes with the atlas they came from. The fixture's three static members are shared, so
// tests read them and edit copies only. One test checks a faithful round trip, down to the bytes
// of a second save. Another hands over damaged copies and expects a refusal that leaves the target
// untouched. The last works outside the fixture: it paints chosen pixel patterns over a small
// built atlas to exercise the pixel packing.
class FontAtlasTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The order matters: building fills the atlas and
    // yields the font pointers, and saving needs both.
    static void SetUpTestSuite() {
        built_ = std::make_unique<ImFontAtlas>();
        fonts_ = BuildUiFonts(*built_);
        bytes_ = SaveFontAtlas(*built_, fonts_);
    }
    // fonts_ still points at fonts the atlas owns, so it must not be used once this has run.
    static void TearDownTestSuite() { built_.reset(); }

    static std::unique_ptr<ImFontAtlas> built_;
    static UiFonts fonts_;
    static std::vector<unsigned char> bytes_;
};
std::unique_ptr<ImFontAtlas> FontAtlasTest::built_;
UiFonts FontAtlasTest::fonts_;
std::vector<unsigned char> FontAtlasTest::bytes_;

// Compares glyphs position by position, so their order counts too. The size check comes first
// because the loop indexes both arrays by a's size; when it fails it leaves only this helper, and
// the calling test goes on. Floats are compared exactly, since stored values should return
// unchanged.
void ExpectSameGlyphs(const ImFont& a, const ImFont& b, int font) {
    ASSERT_EQ(a.Glyphs.Size, b.Glyphs.Size) << "font " << font;
    for (int g = 0; g < a.Glyphs.Size; ++g) {
        const ImFontGlyph& x = a.Glyphs[g];
        const ImFontGlyph& y = b.Glyphs[g];
        const std::string where = "font " + std::to_string(font) + " glyph " + std::to_string(x.Codepoint);
        EXPECT_EQ(x.Codepoint, y.Codepoint) << where;
        EXPECT_EQ(x.Visible, y.Visible) << where;
        EXPECT_EQ(x.Colored, y.Colored) << where;
        EXPECT_EQ(x.AdvanceX, y.AdvanceX) << where;
        // Gathering the rectangle and texture coordinates in one vector makes a failure print all
        // eight numbers together.
        EXPECT_EQ((std::vector<float>{x.X0, x.Y0, x.X1, x.Y1, x.U0, x.V0, x.U1, x.V1}),
                  (std::vector<float>{y.X0, y.Y0, y.X1, y.Y1, y.U0, y.V0, y.U1, y.V1}))
            << where;
    }
}

// Copies an ImGui vector into a std::vector, which gtest can compare element by element and print.
// An empty one gives an empty range.
template <typename T>
std::vector<T> Items(const ImVector<T>& v) {
    return std::vector<T>(v.Data, v.Data + v.Size);
}

TEST_F(FontAtlasTest, ReadBackIsTheBuiltAtlas) {
    ASSERT_TRUE(fonts_.built);
    ASSERT_TRUE(fonts_.fromFiles) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    ASSERT_FALSE(bytes_.empty());
    ImFontAtlas loaded;
    UiFonts got;
    ASSERT_TRUE(LoadFontAtlas(loaded, bytes_, got));
    const ImFontAtlas& a = *built_;

    // The sizes are asserted, not just expected, because the pixel comparison below reads width
    // times height bytes, one per pixel, from both buffers.
    ASSERT_EQ(loaded.TexWidth, a.TexWidth);
    ASSERT_EQ(loaded.TexHeight, a.TexHeight);
    EXPECT_TRUE(loaded.IsBuilt());
    EXPECT_EQ(loaded.Flags, a.Flags);
    EXPECT_EQ(loaded.TexUvScale.x, a.TexUvScale.x);
    EXPECT_EQ(loaded.TexUvScale.y, a.TexUvScale.y);
    EXPECT_EQ(loaded.TexUvWhitePixel.x, a.TexUvWhitePixel.x);
    EXPECT_EQ(loaded.TexUvWhitePixel.y, a.TexUvWhitePixel.y);
    EXPECT_EQ(std::memcmp(loaded.TexUvLines, a.TexUvLines, sizeof a.TexUvLines), 0);
    EXPECT_EQ(std::memcmp(loaded.TexPixelsAlpha8, a.TexPixelsAlpha8,
                          static_cast<std::size_t>(a.TexWidth) * static_cast<std::size_t>(a.TexHeight)),
              0)
        << "the pixels";

    ASSERT_EQ(loaded.Fonts.Size, a.Fonts.Size);
    for (int f = 0; f < a.Fonts.Size; ++f) {
        const ImFont& x = *a.Fonts[f];
        const ImFont& y = *loaded.Fonts[f];
        // The back pointer must name the new atlas; a saved address would be meaningless here.
        EXPECT_EQ(y.ContainerAtlas, &loaded);
        EXPECT_EQ((std::vector<float>{y.FontSize, y.Scale, y.Ascent, y.Descent, y.FallbackAdvanceX}),
                  (std::vector<float>{x.FontSize, x.Scale, x.Ascent, x.Descent, x.FallbackAdvanceX}))
            << "font " << f;
        EXPECT_EQ(y.MetricsTotalSurface, x.MetricsTotalSurface);
        EXPECT_EQ((std::vector<ImWchar>{y.FallbackChar, y.EllipsisChar, y.DotChar}),
                  (std::vector<ImWchar>{x.FallbackChar, x.EllipsisChar, x.DotChar}));
        EXPECT_EQ(std::memcmp(y.Used4kPagesMap, x.Used4kPagesMap, sizeof x.Used4kPagesMap), 0);
        EXPECT_EQ(Items(y.IndexAdvanceX), Items(x.IndexAdvanceX)) << "font " << f;
        EXPECT_EQ(Items(y.IndexLookup), Items(x.IndexLookup)) << "font " << f;
        ExpectSameGlyphs(x, y, f);
        // The fallback glyph is a pointer into the font's own glyph array, so addresses differ
        // between atlases. Its offset in that array is compared instead, once it is known not to
        // be null.
        ASSERT_NE(y.FallbackGlyph, nullptr);
        EXPECT_EQ(y.FallbackGlyph - y.Glyphs.Data, x.FallbackGlyph - x.Glyphs.Data);
    }
    ASSERT_EQ(loaded.CustomRects.Size, a.CustomRects.Size);
    for (int r = 0; r < a.CustomRects.Size; ++r) {
        const ImFontAtlasCustomRect& x = a.CustomRects[r];
        const ImFontAtlasCustomRect& y = loaded.CustomRects[r];
        EXPECT_EQ((std::vector<int>{y.Width, y.Height, y.X, y.Y, static_cast<int>(y.GlyphID)}),
                  (std::vector<int>{x.Width, x.Height, x.X, x.Y, static_cast<int>(x.GlyphID)}));
    }

    // The fonts by size, as the overlay picks them, and what it measures with them.
    const auto index = [](const ImFontAtlas& atlas, const ImFont* font) {
        // Turns a font pointer into its position in an atlas, which can be compared across
        // atlases. A pointer to some other atlas's font gives -1 and so differs from a valid
        // position.
        for (int i = 0; i < atlas.Fonts.Size; ++i)
            if (atlas.Fonts[i] == font) return i;
        return -1;
    };
    for (int i = 0; i < kUiFontSizes; ++i) {
        EXPECT_EQ(got.sizes[i], fonts_.sizes[i]);
        EXPECT_EQ(index(loaded, got.regular[i]), index(a, fonts_.regular[i]));
        EXPECT_EQ(index(loaded, got.bold[i]), index(a, fonts_.bold[i]));
        EXPECT_NE(got.regular[i], got.bold[i]);
        for (const char* text :
             {"GERMFALL", "Time 2\t\xE2\x80\x93 \xE2\x80\x98x\xE2\x80\x99\xE2\x80\xA6", "caf\xC3\xA9"}) {
            // Measures at 0.7 of the built size, so glyph scaling takes part. The huge maximum
            // width keeps the text from being cut, and a wrap width of 0 turns wrapping off.
            const ImVec2 x = fonts_.bold[i]->CalcTextSizeA(fonts_.sizes[i] * 0.7f, 1e30f, 0.0f, text);
            const ImVec2 y = got.bold[i]->CalcTextSizeA(got.sizes[i] * 0.7f, 1e30f, 0.0f, text);
            EXPECT_EQ(y.x, x.x) << text;
            EXPECT_EQ(y.y, x.y) << text;
        }
    }
    EXPECT_TRUE(got.built);
    EXPECT_TRUE(got.fromFiles);
    // Also covers whatever is saved but not compared above, and shows that saving gives the same
    // bytes for equal content.
    EXPECT_EQ(SaveFontAtlas(loaded, got), bytes_) << "saved again, the same bytes";
}

TEST_F(FontAtlasTest, DamagedBytesAreRefusedAndLeaveTheAtlasEmpty) {
    // Ensures that the cuts at 12 and 2000 bytes really shorten the data.
    ASSERT_GT(bytes_.size(), 4000u);
    // Applies the edit to a copy, so the shared bytes stay whole for the other cases and tests.
    const auto edited = [](std::function<void(std::vector<unsigned char>&)> edit) {
        std::vector<unsigned char> b = bytes_;
        edit(b);
        return b;
    };
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"nothing", {}},
        {"cut in the header", edited([](auto& b) { b.resize(12); })},
        {"cut in the glyphs", edited([](auto& b) { b.resize(2000); })},
        {"cut in the pixels", edited([](auto& b) { b.resize(b.size() - 100); })},
        {"a byte too many", edited([](auto& b) { b.push_back(0); })},
        {"another format", edited([](auto& b) { b[7] ^= 1; })},
        {"another ImGui", edited([](auto& b) { b[8] ^= 1; })},
        {"pixel runs past the end", edited([](auto& b) {
             // Three bytes go and three come, so the total length is unchanged and the refusal
             // can't rest on it. The count is 127 + 127 * 128 = 16383, seven bits from each of the
             // last two bytes.
             b.resize(b.size() - 3);
             b.insert(b.end(), {0x80, 0xFF, 0x7F});  // a run of 16383 zeros as the last op
         })},
    };
    for (const auto& c : cases) {
        // A fresh target for each case, so leftovers of an earlier one can't hide a partly filled
        // atlas.
        ImFontAtlas atlas;
        UiFonts fonts;
        EXPECT_FALSE(LoadFontAtlas(atlas, c.bytes, fonts)) << c.what;
        EXPECT_EQ(atlas.Fonts.Size, 0) << c.what;
        EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr) << c.what;
        EXPECT_FALSE(fonts.built) << c.what;
    }
}

// Pixels of every kind of stretch come back as they went: runs of 0 and 255 short and long (counts of one,
// two and three bytes), literals of up to and past the longest one op holds, and mixtures.
TEST(FontAtlasPixelsTest, EveryStretchComesBack) {
    const struct {
        const char* what;
        std::function<unsigned char(std::size_t)> pixel;
    } cases[] = {
        {"all empty", [](std::size_t) { return 0; }},
        {"all covered", [](std::size_t) { return 255; }},
        {"grey ramps", [](std::size_t i) { return static_cast<unsigned char>(i % 251); }},
        {"short runs between greys",
         [](std::size_t i) { return static_cast<unsigned char>(i % 5 < 2 ? 0 : (i % 5 == 2 ? 255 : 100)); }},
        {"runs of 3 and literals of 128 and 129",
         [](std::size_t i) {
             const std::size_t k = i % 263;  // 3 zeros, 128 greys, 3 covered, 129 greys
             // The greys run 7, 8, 9 and 1, 2, so they are never 0 or 255 and no neighbours are
             // equal; each stretch stays a literal of the intended length.
             return static_cast<unsigned char>(k < 3 ? 0 : k < 131 ? 7 + k % 3 : k < 134 ? 255 : 1 + k % 2);
         }},
        {"long runs",
         [](std::size_t i) {
             // 20000 is above 16383, the most that two count bytes of seven bits hold, so this run
             // needs a third.
             return static_cast<unsigned char>(i < 20000 ? 0 : i < 20200 ? 9 : 255);
         }},
    };
    for (const auto& c : cases) {
        ImFontAtlas atlas;
        atlas.AddFontDefault();
        ASSERT_TRUE(atlas.Build());
        UiFonts fonts;
        fonts.built = true;
        // Every size shares the one default font, so each slot holds a font of this atlas when it
        // is saved.
        for (int i = 0; i < kUiFontSizes; ++i) fonts.regular[i] = fonts.bold[i] = atlas.Fonts[0];
        const std::size_t n =
            static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight);
        ASSERT_GT(n, 30000u) << "room for a run of 20000";
        // Painting comes after Build, which creates the pixel buffer. The index runs through the
        // texture row after row, so stretches continue across row ends.
        for (std::size_t i = 0; i < n; ++i) atlas.TexPixelsAlpha8[i] = c.pixel(i);
        const std::vector<unsigned char> bytes = SaveFontAtlas(atlas, fonts);
        ImFontAtlas loaded;
        UiFonts got;
        ASSERT_TRUE(LoadFontAtlas(loaded, bytes, got)) << c.what;
        EXPECT_EQ(std::memcmp(loaded.TexPixelsAlpha8, atlas.TexPixelsAlpha8, n), 0) << c.what;
    }
}

}  // namespace
}  // namespace gf::test
