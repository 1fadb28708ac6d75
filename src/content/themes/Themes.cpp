// Themes: the table. Sky and virus colours come from the palette, so the field and the theme agree.
#include "content/themes/Themes.h"

#include "content/sound/SoundNames.h"
#include "content/themes/ThemeDecor.h"
#include "content/tuning/Palette.h"

namespace gf::themes {

namespace {

// Takes the three sky colours from the palette row and leaves only the fog to the table: SkyOf(4,
// 0.012f) is the fifth palette theme's sky with the densest fog used here, while rows 0, 2 and 3
// pass 0. The index must lie within the palette.
Sky SkyOf(std::size_t theme, float fogDensity) {
    const palette::Theme& p = palette::kThemes[theme];
    return Sky{.top = p.skyTop, .horizon = p.skyHorizon, .bottom = p.skyBottom, .fogDensity = fogDensity};
}

// A row's position is its identity: the stored setting selects it through At, and
// MakeThemeVirusLooks pairs row t with palette entry t. Each row must therefore use its own
// position both for its name and in SkyOf. Moving a row would give players who stored that number
// a different theme, so new themes belong at the end.
std::array<ThemeDef, kCount> MakeTable() {
    // Ties the palette's size to kCount at compile time, since the rows below and
    // MakeThemeVirusLooks index both with the same number. It doesn't count the rows, so a new
    // theme needs a palette entry, a higher kCount and a row here.
    static_assert(palette::kThemes.size() == kCount, "one palette entry per theme");
    // The outer braces are the std::array, the inner ones the plain array inside it. Named fields
    // must keep the order in which their struct declares them. The platform variants are written
    // by position instead, so swapping their two numbers or their two colours still compiles but
    // changes the look.
    return {{
        {.name = palette::kThemes[0].name,
         .sky = SkyOf(0, 0.0f),
         .music = sounds::Loop1,
         .virusSpecular = 0.55f,
         .virusEmission = 0.08f,
         .burst = {.splatShape = 0,
                   .splatGravity = 7.0f,
                   .splatSpeed = 6.5f,
                   .accent = {0.35f, 0.80f, 0.25f, 1.0f},
                   .accentShape = 2,
                   .accentGravity = 2.0f,
                   .accentCount = 10},
         .platforms = {{{"Autumn", {0.86f, 0.55f, 0.22f, 1.0f}, 0.1f, 0.0f, {0.90f, 0.55f, 0.20f, 0.9f}},
                        {"Snow", {0.93f, 0.96f, 1.00f, 1.0f}, 0.4f, 0.05f, {1.00f, 1.00f, 1.00f, 0.9f}},
                        {"Clover", {0.16f, 0.52f, 0.22f, 1.0f}, 0.1f, 0.0f, {0.55f, 0.85f, 0.40f, 0.85f}}}},
         .signBoard = {0.55f, 0.35f, 0.18f, 1.0f},
         .signText = {1.0f, 0.95f, 0.75f, 1.0f},
         .decor = BuildMeadowDecor},
        {.name = palette::kThemes[1].name,
         .sky = SkyOf(1, 0.004f),
         .music = sounds::Loop1,
         .virusSpecular = 0.45f,
         .virusEmission = 0.06f,
         .burst = {.splatShape = 0,
                   .splatGravity = 9.0f,
                   .splatSpeed = 6.0f,
                   .accent = {0.95f, 0.80f, 0.55f, 0.85f},
                   .accentShape = 0,
                   .accentGravity = 1.0f,
                   .accentCount = 14},
         .platforms = {{{"Red sand", {0.84f, 0.44f, 0.26f, 1.0f}, 0.05f, 0.0f, {0.90f, 0.52f, 0.32f, 0.9f}},
                        {"Salt flat", {0.96f, 0.94f, 0.88f, 1.0f}, 0.3f, 0.05f, {1.00f, 1.00f, 0.96f, 0.9f}},
                        {"Clay", {0.62f, 0.38f, 0.28f, 1.0f}, 0.1f, 0.0f, {0.75f, 0.50f, 0.38f, 0.9f}}}},
         .signBoard = {0.45f, 0.28f, 0.16f, 1.0f},
         .signText = {1.0f, 0.88f, 0.55f, 1.0f},
         .decor = BuildDesertDecor},
        {.name = palette::kThemes[2].name,
         .sky = SkyOf(2, 0.0f),
         .music = sounds::Loop2,
         .virusSpecular = 0.8f,
         .virusEmission = 0.08f,
         .burst = {.splatShape = 0,
                   .splatGravity = 5.0f,
                   .splatSpeed = 6.0f,
                   .accent = {0.85f, 0.97f, 1.00f, 0.8f},
                   .accentShape = 0,
                   .accentGravity = -3.0f,
                   .accentCount = 14},
         .platforms = {{{"Wet sand", {0.78f, 0.68f, 0.48f, 1.0f}, 0.6f, 0.0f, {0.85f, 0.78f, 0.60f, 0.9f}},
                        {"Coral", {0.98f, 0.56f, 0.52f, 1.0f}, 0.3f, 0.05f, {1.00f, 0.75f, 0.70f, 0.9f}},
                        {"Pebbles", {0.55f, 0.60f, 0.64f, 1.0f}, 0.4f, 0.0f, {0.80f, 0.85f, 0.88f, 0.9f}}}},
         .signBoard = {0.15f, 0.45f, 0.70f, 1.0f},
         .signText = {1.0f, 1.0f, 1.0f, 1.0f},
         .decor = BuildOceanDecor},
        {.name = palette::kThemes[3].name,
         .sky = SkyOf(3, 0.0f),
         .music = sounds::Loop2,
         .virusSpecular = 0.95f,
         .virusEmission = 0.12f,
         .burst = {.splatShape = 1,
                   .splatGravity = 6.0f,
                   .splatSpeed = 7.0f,
                   .accent = {1.00f, 1.00f, 1.00f, 1.0f},
                   .accentShape = 2,
                   .accentGravity = 6.0f,
                   .accentCount = 16},
         .platforms = {{{"Mint", {0.62f, 0.95f, 0.82f, 1.0f}, 0.6f, 0.05f, {0.80f, 1.00f, 0.90f, 0.9f}},
                        {"Chocolate", {0.42f, 0.24f, 0.14f, 1.0f}, 0.7f, 0.0f, {0.60f, 0.40f, 0.28f, 0.9f}},
                        {"Lemon", {1.00f, 0.92f, 0.45f, 1.0f}, 0.6f, 0.05f, {1.00f, 0.96f, 0.70f, 0.9f}}}},
         .signBoard = {0.95f, 0.40f, 0.65f, 1.0f},
         .signText = {1.0f, 1.0f, 1.0f, 1.0f},
         .decor = BuildCandyDecor},
        {.name = palette::kThemes[4].name,
         .sky = SkyOf(4, 0.012f),
         .music = sounds::Loop1,
         .virusSpecular = 0.5f,
         .virusEmission = 0.25f,
         .burst = {.splatShape = 1,
                   .splatGravity = 4.0f,
                   .splatSpeed = 7.0f,
                   .accent = {1.00f, 0.55f, 0.15f, 1.0f},
                   .accentShape = 1,
                   .accentGravity = -2.5f,
                   .accentCount = 14},
         .platforms =
             {{{"Basalt", {0.12f, 0.11f, 0.13f, 1.0f}, 0.5f, 0.0f, {0.45f, 0.42f, 0.45f, 0.9f}},
               {"Ash", {0.55f, 0.52f, 0.52f, 1.0f}, 0.05f, 0.0f, {0.80f, 0.78f, 0.76f, 0.9f}},
               {"Magma crust", {0.45f, 0.12f, 0.06f, 1.0f}, 0.3f, 0.35f, {1.00f, 0.50f, 0.15f, 0.9f}}}},
         .signBoard = {0.18f, 0.12f, 0.12f, 1.0f},
         .signText = {1.0f, 0.65f, 0.25f, 1.0f},
         .decor = BuildLavaDecor},
        {.name = palette::kThemes[5].name,
         .sky = SkyOf(5, 0.006f),
         .music = sounds::Loop2,
         .virusSpecular = 0.7f,
         .virusEmission = 0.45f,
         .burst = {.splatShape = 1,
                   .splatGravity = 3.0f,
                   .splatSpeed = 8.0f,
                   .accent = {0.40f, 1.00f, 1.00f, 1.0f},
                   .accentShape = 1,
                   .accentGravity = 0.0f,
                   .accentCount = 12},
         .platforms = {{{"Asphalt", {0.20f, 0.20f, 0.24f, 1.0f}, 0.3f, 0.0f, {0.55f, 0.55f, 0.62f, 0.85f}},
                        {"Neon grid", {0.10f, 0.30f, 0.45f, 1.0f}, 0.6f, 0.3f, {0.40f, 1.00f, 1.00f, 0.9f}},
                        {"Chrome", {0.70f, 0.72f, 0.80f, 1.0f}, 0.95f, 0.05f, {0.90f, 0.92f, 1.00f, 0.9f}}}},
         .signBoard = {0.08f, 0.06f, 0.18f, 1.0f},
         .signText = {1.0f, 0.35f, 0.85f, 1.0f},
         .decor = BuildNightCityDecor},
    }};
}

}  // namespace

// Gives every caller the same table, so references to its rows stay valid until the program ends
// and can be held without copying.
const std::array<ThemeDef, kCount>& Table() {
    // Built on the first call, which the language makes happen once even if several threads arrive
    // together; later calls only return it.
    static const std::array<ThemeDef, kCount> table = MakeTable();
    return table;
}

// Turns any stored number into a usable row. Values out of range fall back to the first theme
// instead of being clamped to the nearest: with six themes 5 stays 5, but 6 and -1 both give 0.
int IndexFor(int stored) {
    // The sign is tested first, so the comparison with kCount only ever sees values from 0 up.
    return stored >= 0 && stored < kCount ? stored : 0;
}

// Lookup for numbers that come from settings, as in AddThemes: it accepts any int and always
// returns a row, so callers need no check of their own.
const ThemeDef& At(int stored) {
    // The cast can't wrap a negative number into a huge index because IndexFor has already
    // replaced it with 0. Code that indexes Table() directly has to keep within range itself.
    return Table()[static_cast<std::size_t>(IndexFor(stored))];
}

}  // namespace gf::themes
