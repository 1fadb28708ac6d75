#include "platform/backend/FontAtlas.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <type_traits>

namespace gf {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Each drawn size is scaled down from the nearest loaded size at or above it, at most by half, which keeps
// glyph edges clean without a huge atlas.
constexpr float kLoadedSizes[kUiFontSizes] = {18.0f, 36.0f, 72.0f, 144.0f};

// The game writes English: printable ASCII and a few typographic marks. ImGui's default set adds the rest
// of Latin-1, which doubles the atlas (2048 x 2048 instead of 1024 rows) and with it the build, the
// conversion and the upload at start-up; a character outside the set shows as '?'.
const ImWchar kGlyphs[] = {
    0x0020, 0x007E,  // printable ASCII
    0x00B0, 0x00B0,  // degree
    0x00D7, 0x00D7,  // multiplication sign
    0x2013, 0x2014,  // dashes
    0x2018, 0x201D,  // quotes
    0x2022, 0x2022,  // bullet
    0x2026, 0x2026,  // ellipsis
    0,
};

ImFont* LoadFont(ImFontAtlas& atlas, const char* path, float size) {
    ImFontConfig config;
    config.OversampleH = size < 40.0f ? 2 : 1;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    return atlas.AddFontFromFileTTF(path, size, &config, kGlyphs);
}

// "GFATLAS" and a format number; the ImGui version and the sizes of the records it copies whole follow.
constexpr std::string_view kMagic = "GFATLAS2";

// Pixels as runs: over half the atlas is empty and a third fully covered, so runs of 0 and 255 and
// literal stretches between them take a quarter of the bytes (and decode much faster than fonts rasterise).
constexpr unsigned char kZeros = 0x80;  // a varint count of 0 follows
constexpr unsigned char kFull = 0x81;   // a varint count of 255 follows
// Below kZeros: that many plus one literal bytes follow.
constexpr std::size_t kMaxLiteral = 0x80;
constexpr std::size_t kMinRun = 3;

void PutVarint(std::vector<unsigned char>& out, std::size_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<unsigned char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<unsigned char>(n));
}

void PackPixels(std::span<const unsigned char> px, std::vector<unsigned char>& out) {
    std::size_t literalFrom = 0;
    const auto flush = [&](std::size_t to) {
        while (literalFrom < to) {
            const std::size_t n = std::min(kMaxLiteral, to - literalFrom);
            out.push_back(static_cast<unsigned char>(n - 1));
            out.insert(out.end(), px.begin() + static_cast<std::ptrdiff_t>(literalFrom),
                       px.begin() + static_cast<std::ptrdiff_t>(literalFrom + n));
            literalFrom += n;
        }
    };
    std::size_t i = 0;
    while (i < px.size()) {
        const unsigned char v = px[i];
        std::size_t j = i;
        if (v == 0 || v == 255)
            while (j < px.size() && px[j] == v) ++j;
        if (j - i >= kMinRun) {
            flush(i);
            out.push_back(v == 0 ? kZeros : kFull);
            PutVarint(out, j - i);
            i = literalFrom = j;
        } else {
            ++i;
        }
    }
    flush(px.size());
}

class Writer {
public:
    template <typename T>
    void Put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        out.insert(out.end(), p, p + sizeof(T));
    }
    template <typename T>
    void PutArray(const T* data, std::size_t n) {
        Put(static_cast<std::uint32_t>(n));
        const auto* p = reinterpret_cast<const unsigned char*>(data);
        out.insert(out.end(), p, p + n * sizeof(T));
    }
    std::vector<unsigned char> out;
};

class Reader {
public:
    explicit Reader(std::span<const unsigned char> in) : in_(in) {}
    template <typename T>
    bool Get(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (in_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&v, in_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    // A count, checked against what is left so a damaged one cannot ask for gigabytes.
    bool Count(std::size_t& n, std::size_t each) {
        std::uint32_t c = 0;
        if (!Get(c) || c > (in_.size() - at_) / each) return false;
        n = c;
        return true;
    }
    template <typename T>
    bool GetVector(ImVector<T>& v) {
        std::size_t n = 0;
        if (!Count(n, sizeof(T))) return false;
        v.resize(static_cast<int>(n));
        if (n) std::memcpy(v.Data, in_.data() + at_, n * sizeof(T));
        at_ += n * sizeof(T);
        return true;
    }
    bool Bytes(unsigned char* to, std::size_t n) {
        if (in_.size() - at_ < n) return false;
        std::memcpy(to, in_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == in_.size(); }
    bool Varint(std::size_t& n) {
        n = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            unsigned char b = 0;
            if (!Get(b)) return false;
            n |= static_cast<std::size_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    // PackPixels's runs, filling exactly `to`.
    bool Pixels(std::span<unsigned char> to) {
        std::size_t at = 0;
        while (at < to.size()) {
            unsigned char op = 0;
            if (!Get(op)) return false;
            if (op == kZeros || op == kFull) {
                std::size_t n = 0;
                if (!Varint(n) || n > to.size() - at) return false;
                std::memset(to.data() + at, op == kZeros ? 0 : 255, n);
                at += n;
            } else if (op < kZeros) {
                const std::size_t n = std::size_t{op} + 1;
                if (n > to.size() - at || !Bytes(to.data() + at, n)) return false;
                at += n;
            } else {
                return false;
            }
        }
        return true;
    }

private:
    std::span<const unsigned char> in_;
    std::size_t at_ = 0;
};

int IndexOf(const ImFontAtlas& atlas, const ImFont* font) {
    for (int i = 0; i < atlas.Fonts.Size; ++i)
        if (atlas.Fonts[i] == font) return i;
    return -1;
}

// A custom rectangle as written: its fields one by one, the font as an index (pointers differ in size
// between the desktop and the web build, the bytes do not).
constexpr std::size_t kRectBytes =
    4 * sizeof(unsigned short) + sizeof(unsigned int) + 3 * sizeof(float) + sizeof(int);

// The records copied whole, so bytes from an ImGui whose records differ are refused.
struct Shapes {
    std::uint32_t version = IMGUI_VERSION_NUM;
    std::uint32_t glyph = sizeof(ImFontGlyph);
    std::uint32_t wchar = sizeof(ImWchar);
    bool operator==(const Shapes&) const = default;
};

bool Read(Reader& r, ImFontAtlas& atlas, UiFonts& fonts) {
    char magic[kMagic.size()];
    Shapes shapes;
    if (!r.Bytes(reinterpret_cast<unsigned char*>(magic), sizeof magic) ||
        std::string_view(magic, sizeof magic) != kMagic || !r.Get(shapes) || !(shapes == Shapes{}))
        return false;
    std::uint32_t fontCount = 0;
    if (!r.Get(atlas.Flags) || !r.Get(atlas.TexDesiredWidth) || !r.Get(atlas.TexGlyphPadding) ||
        !r.Get(atlas.TexWidth) || !r.Get(atlas.TexHeight) || !r.Get(atlas.TexUvScale) ||
        !r.Get(atlas.TexUvWhitePixel) || !r.Get(atlas.TexUvLines) || !r.Get(atlas.PackIdMouseCursors) ||
        !r.Get(atlas.PackIdLines) || !r.Get(fontCount) || fontCount == 0 || fontCount > 64)
        return false;
    for (std::uint32_t f = 0; f < fontCount; ++f) {
        ImFont* font = IM_NEW(ImFont);
        atlas.Fonts.push_back(font);
        font->ContainerAtlas = &atlas;
        if (!r.Get(font->FontSize) || !r.Get(font->Scale) || !r.Get(font->Ascent) || !r.Get(font->Descent) ||
            !r.Get(font->MetricsTotalSurface) || !r.Get(font->FallbackChar) || !r.Get(font->EllipsisChar) ||
            !r.Get(font->DotChar) || !r.GetVector(font->Glyphs) || font->Glyphs.empty() ||
            font->Glyphs.Size >= 0xFFFF)
            return false;
        // The look-up tables follow from the glyphs as building made them (its tab glyph included).
        font->BuildLookupTable();
    }
    std::size_t rects = 0;
    if (!r.Count(rects, kRectBytes)) return false;
    for (std::size_t i = 0; i < rects; ++i) {
        ImFontAtlasCustomRect rect;
        int font = -1;
        if (!r.Get(rect.Width) || !r.Get(rect.Height) || !r.Get(rect.X) || !r.Get(rect.Y) ||
            !r.Get(rect.GlyphID) || !r.Get(rect.GlyphAdvanceX) || !r.Get(rect.GlyphOffset) || !r.Get(font) ||
            font < -1 || font >= atlas.Fonts.Size)
            return false;
        rect.Font = font < 0 ? nullptr : atlas.Fonts[font];
        atlas.CustomRects.push_back(rect);
    }
    for (int i = 0; i < kUiFontSizes; ++i) {
        int regular = -1, bold = -1;
        if (!r.Get(fonts.sizes[i]) || !r.Get(regular) || !r.Get(bold) || regular < 0 ||
            regular >= atlas.Fonts.Size || bold < 0 || bold >= atlas.Fonts.Size)
            return false;
        fonts.regular[i] = atlas.Fonts[regular];
        fonts.bold[i] = atlas.Fonts[bold];
    }
    if (!r.Get(fonts.fromFiles) || atlas.TexWidth <= 0 || atlas.TexHeight <= 0 || atlas.TexWidth > 16384 ||
        atlas.TexHeight > 16384)
        return false;
    const std::size_t pixels =
        static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight);
    atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(pixels));
    if (!r.Pixels(std::span(atlas.TexPixelsAlpha8, pixels)) || !r.AtEnd()) return false;
    atlas.TexReady = true;
    fonts.built = true;
    return true;
}

}  // namespace

UiFonts BuildUiFonts(ImFontAtlas& atlas) {
    UiFonts fonts;
    atlas.TexDesiredWidth = 2048;
    // Only the rows the glyphs fill (866 of 1024), not the next power of two: less to convert and upload.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    fonts.fromFiles = std::filesystem::exists(kRegularFont) && std::filesystem::exists(kBoldFont);
    for (int i = 0; i < kUiFontSizes; ++i) {
        fonts.sizes[i] = kLoadedSizes[i];
        if (fonts.fromFiles) {
            fonts.regular[i] = LoadFont(atlas, kRegularFont, fonts.sizes[i]);
            fonts.bold[i] = LoadFont(atlas, kBoldFont, fonts.sizes[i]);
        }
        if (!fonts.regular[i] || !fonts.bold[i]) {
            if (!fonts.regular[0]) fonts.regular[0] = atlas.AddFontDefault();
            fonts.regular[i] = fonts.bold[i] = fonts.regular[0];
            fonts.sizes[i] = fonts.regular[0]->FontSize;
        }
    }
    fonts.built = atlas.Build();
    return fonts;
}

std::vector<unsigned char> SaveFontAtlas(const ImFontAtlas& atlas, const UiFonts& fonts) {
    if (!fonts.built || !atlas.TexPixelsAlpha8) return {};
    Writer w;
    for (const char c : kMagic) w.Put(c);
    w.Put(Shapes{});
    w.Put(atlas.Flags);
    w.Put(atlas.TexDesiredWidth);
    w.Put(atlas.TexGlyphPadding);
    w.Put(atlas.TexWidth);
    w.Put(atlas.TexHeight);
    w.Put(atlas.TexUvScale);
    w.Put(atlas.TexUvWhitePixel);
    w.Put(atlas.TexUvLines);
    w.Put(atlas.PackIdMouseCursors);
    w.Put(atlas.PackIdLines);
    w.Put(static_cast<std::uint32_t>(atlas.Fonts.Size));
    for (const ImFont* font : atlas.Fonts) {
        w.Put(font->FontSize);
        w.Put(font->Scale);
        w.Put(font->Ascent);
        w.Put(font->Descent);
        w.Put(font->MetricsTotalSurface);
        w.Put(font->FallbackChar);
        w.Put(font->EllipsisChar);
        w.Put(font->DotChar);
        w.PutArray(font->Glyphs.Data, static_cast<std::size_t>(font->Glyphs.Size));
    }
    w.Put(static_cast<std::uint32_t>(atlas.CustomRects.Size));
    for (const ImFontAtlasCustomRect& rect : atlas.CustomRects) {
        w.Put(rect.Width);
        w.Put(rect.Height);
        w.Put(rect.X);
        w.Put(rect.Y);
        w.Put(rect.GlyphID);
        w.Put(rect.GlyphAdvanceX);
        w.Put(rect.GlyphOffset);
        w.Put(IndexOf(atlas, rect.Font));
    }
    for (int i = 0; i < kUiFontSizes; ++i) {
        w.Put(fonts.sizes[i]);
        w.Put(IndexOf(atlas, fonts.regular[i]));
        w.Put(IndexOf(atlas, fonts.bold[i]));
    }
    w.Put(fonts.fromFiles);
    const std::size_t pixels =
        static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight);
    PackPixels(std::span(atlas.TexPixelsAlpha8, pixels), w.out);
    return std::move(w.out);
}

bool LoadFontAtlas(ImFontAtlas& atlas, std::span<const unsigned char> bytes, UiFonts& fonts) {
    Reader r(bytes);
    UiFonts loaded;
    if (!Read(r, atlas, loaded)) {
        atlas.Clear();
        return false;
    }
    fonts = loaded;
    return true;
}

}  // namespace gf
