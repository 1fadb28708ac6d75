// The UI font atlas: DejaVu Sans, regular and bold, at the loaded sizes, rasterised from the font files, or
// read back from the bytes of one built before (the browser has no thread to build it beside the start, so
// the web build makes it at build time with this same code).
#pragma once

#include <array>
#include <span>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace gf {

inline constexpr int kUiFontSizes = 4;

/// The atlas's fonts by size, smallest first (bold[i] may be regular[i] when the files were missing).
struct UiFonts {
    std::array<ImFont*, kUiFontSizes> regular{};
    std::array<ImFont*, kUiFontSizes> bold{};
    std::array<float, kUiFontSizes> sizes{};
    bool fromFiles = false;  ///< the DejaVu files were read; false: ImGui's built-in font stands in
    bool built = false;      ///< rasterised, with pixels to upload
};

/// Adds the fonts to an empty atlas and rasterises them, one byte a pixel.
UiFonts BuildUiFonts(ImFontAtlas& atlas);
/// A built atlas as bytes: its pixels, glyphs and metrics, all that stands in for building it again.
std::vector<unsigned char> SaveFontAtlas(const ImFontAtlas& atlas, const UiFonts& fonts);
/// Fills an empty atlas from SaveFontAtlas's bytes as building would have; false, with the atlas left
/// empty, when the bytes are not such an atlas (cut short, another format or another ImGui's).
bool LoadFontAtlas(ImFontAtlas& atlas, std::span<const unsigned char> bytes, UiFonts& fonts);

}  // namespace gf
