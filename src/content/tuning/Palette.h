// Palette: every colour of the game in one place — the six themes (sky, ground, walls, virus materials) and
// the fixed colours of the HUD, effects and guns.
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace gf::palette {

/// Virus colours a theme chooses from; every theme has the same count, since a virus draws its colour index
/// once over the first theme's list and uses it for whichever theme is stored.
inline constexpr int kVirusColours = 4;

// Plain aggregate filled by designated initialisers, which must follow the order of declaration
// here: moving a field means moving its entry in each theme that sets it. A field left out takes
// its default, or zero where it has none, so a new field without a default compiles but is zero in
// every theme until it is filled in.
struct Theme {
    /// The one name of the theme: the shop sells it and the arena's sign shows it.
    const char* name;
    // RGB only: the sky has no alpha, unlike the vec4 colours below.
    glm::vec3 skyTop, skyHorizon, skyBottom;
    // The glass is the see-through one, with an alpha of 0.16 to 0.20 depending on the theme; the
    // other five have alpha 1 in every theme.
    glm::vec4 ground, groundStripe, backdrop, hills, wallGlass, wallFrame;
    // A drawn index from 0 to 3 must mean a real colour in each theme. A longer list than
    // kVirusColours fails to compile, but a shorter one compiles and leaves the missing colours
    // all zero, alpha included.
    std::array<glm::vec4, kVirusColours> virus;
    /// The clouds over the hills and how much they glow (a night sky's are dark and lit from below).
    glm::vec4 cloud{1.0f, 1.0f, 1.0f, 1.0f};
    // Meadow, Ocean and Candy set neither cloud field and so get white clouds at 0.35; the others
    // go lower, down to 0.08 for Night City.
    float cloudGlow = 0.35f;
};

// The position in this list is the stored theme number, from 0 for Meadow to 5 for Night City.
// Reordering the entries would give players a different theme for the number they have stored, and
// whichever entry stands first is also the fallback of ThemeFor.
inline const std::array<Theme, 6> kThemes = {{
    {.name = "Meadow",
     .skyTop = {0.30f, 0.62f, 0.98f},
     .skyHorizon = {0.82f, 0.93f, 1.00f},
     .skyBottom = {0.62f, 0.80f, 0.60f},
     .ground = {0.42f, 0.76f, 0.34f, 1.0f},
     .groundStripe = {0.50f, 0.84f, 0.40f, 1.0f},
     .backdrop = {0.99f, 0.86f, 0.55f, 1.0f},
     .hills = {0.30f, 0.64f, 0.36f, 1.0f},
     .wallGlass = {0.75f, 0.92f, 1.00f, 0.16f},
     .wallFrame = {1.00f, 1.00f, 1.00f, 1.0f},
     .virus = {{{0.55f, 0.90f, 0.18f, 1.0f},
                {0.96f, 0.30f, 0.62f, 1.0f},
                {1.00f, 0.58f, 0.12f, 1.0f},
                {0.62f, 0.40f, 0.98f, 1.0f}}}},
    {.name = "Desert",
     .skyTop = {0.55f, 0.35f, 0.85f},
     .skyHorizon = {1.00f, 0.70f, 0.50f},
     .skyBottom = {0.80f, 0.55f, 0.45f},
     .ground = {0.93f, 0.74f, 0.46f, 1.0f},
     .groundStripe = {0.97f, 0.80f, 0.55f, 1.0f},
     .backdrop = {0.98f, 0.56f, 0.45f, 1.0f},
     .hills = {0.72f, 0.42f, 0.52f, 1.0f},
     .wallGlass = {1.00f, 0.85f, 0.75f, 0.16f},
     .wallFrame = {1.00f, 0.95f, 0.85f, 1.0f},
     .virus = {{{0.20f, 0.80f, 0.75f, 1.0f},
                {0.55f, 0.30f, 0.90f, 1.0f},
                {0.95f, 0.25f, 0.30f, 1.0f},
                {1.00f, 0.85f, 0.20f, 1.0f}}},
     .cloud = {1.0f, 0.80f, 0.72f, 1.0f},
     .cloudGlow = 0.3f},
    {.name = "Ocean",
     .skyTop = {0.10f, 0.50f, 0.85f},
     .skyHorizon = {0.70f, 0.95f, 1.00f},
     .skyBottom = {0.30f, 0.65f, 0.80f},
     .ground = {0.96f, 0.90f, 0.68f, 1.0f},
     .groundStripe = {1.00f, 0.95f, 0.78f, 1.0f},
     .backdrop = {0.25f, 0.72f, 0.90f, 1.0f},
     .hills = {0.15f, 0.55f, 0.70f, 1.0f},
     .wallGlass = {0.70f, 1.00f, 1.00f, 0.16f},
     .wallFrame = {0.95f, 1.00f, 1.00f, 1.0f},
     .virus = {{{1.00f, 0.45f, 0.35f, 1.0f},
                {1.00f, 0.80f, 0.15f, 1.0f},
                {0.85f, 0.30f, 0.75f, 1.0f},
                {0.30f, 0.85f, 0.45f, 1.0f}}}},
    {.name = "Candy",
     .skyTop = {0.95f, 0.60f, 0.85f},
     .skyHorizon = {1.00f, 0.90f, 0.96f},
     .skyBottom = {0.90f, 0.75f, 0.90f},
     .ground = {0.98f, 0.78f, 0.88f, 1.0f},
     .groundStripe = {1.00f, 0.88f, 0.94f, 1.0f},
     .backdrop = {0.70f, 0.88f, 1.00f, 1.0f},
     .hills = {0.85f, 0.55f, 0.80f, 1.0f},
     .wallGlass = {1.00f, 0.85f, 1.00f, 0.18f},
     .wallFrame = {1.00f, 1.00f, 1.00f, 1.0f},
     .virus = {{{0.30f, 0.75f, 1.00f, 1.0f},
                {0.40f, 0.90f, 0.55f, 1.0f},
                {1.00f, 0.55f, 0.20f, 1.0f},
                {0.65f, 0.35f, 0.95f, 1.0f}}}},
    {.name = "Lava",
     .skyTop = {0.35f, 0.15f, 0.20f},
     .skyHorizon = {0.95f, 0.45f, 0.25f},
     .skyBottom = {0.40f, 0.20f, 0.15f},
     .ground = {0.35f, 0.28f, 0.30f, 1.0f},
     .groundStripe = {0.45f, 0.33f, 0.33f, 1.0f},
     .backdrop = {0.95f, 0.40f, 0.15f, 1.0f},
     .hills = {0.25f, 0.18f, 0.22f, 1.0f},
     .wallGlass = {1.00f, 0.60f, 0.40f, 0.16f},
     .wallFrame = {1.00f, 0.80f, 0.55f, 1.0f},
     .virus = {{{0.30f, 1.00f, 0.40f, 1.0f},
                {0.25f, 0.80f, 1.00f, 1.0f},
                {1.00f, 0.90f, 0.20f, 1.0f},
                {1.00f, 0.40f, 0.80f, 1.0f}}},
     .cloud = {0.32f, 0.26f, 0.27f, 1.0f},
     .cloudGlow = 0.12f},
    {.name = "Night City",
     .skyTop = {0.05f, 0.05f, 0.20f},
     .skyHorizon = {0.25f, 0.15f, 0.45f},
     .skyBottom = {0.10f, 0.08f, 0.25f},
     .ground = {0.16f, 0.14f, 0.32f, 1.0f},
     .groundStripe = {0.22f, 0.18f, 0.42f, 1.0f},
     .backdrop = {0.30f, 0.15f, 0.50f, 1.0f},
     .hills = {0.12f, 0.10f, 0.30f, 1.0f},
     .wallGlass = {0.40f, 0.90f, 1.00f, 0.20f},
     .wallFrame = {0.40f, 1.00f, 1.00f, 1.0f},
     .virus = {{{0.20f, 1.00f, 0.60f, 1.0f},
                {1.00f, 0.25f, 0.75f, 1.0f},
                {0.30f, 0.80f, 1.00f, 1.0f},
                {1.00f, 0.95f, 0.30f, 1.0f}}},
     .cloud = {0.22f, 0.20f, 0.40f, 1.0f},
     .cloudGlow = 0.08f},
}};

/// The theme for a stored theme number; numbers outside the list use the first.
inline const Theme& ThemeFor(int stored) {
    // The sign is tested before the cast, because a negative int turned into std::size_t becomes a
    // huge index. So 5 gives Night City, while 6 and -1 both give Meadow. The reference points
    // into the table itself and stays valid for the whole run.
    return kThemes[stored >= 0 && stored < static_cast<int>(kThemes.size()) ? static_cast<std::size_t>(stored)
                                                                            : 0];
}

// HUD.
inline constexpr glm::vec4 kPanel{0.08f, 0.10f, 0.22f, 0.62f};
// Full alpha, for a panel that must hide what lies behind it; kPanel has 0.62.
inline constexpr glm::vec4 kPanelSolid{0.10f, 0.12f, 0.26f, 1.0f};
inline constexpr glm::vec4 kPanelEdge{1.0f, 1.0f, 1.0f, 0.18f};
// With ordinary alpha blending, 0.55 leaves 45 percent of the picture behind it visible.
inline constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.55f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextSoft{0.78f, 0.84f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.20f, 1.0f};
inline constexpr glm::vec4 kWarning{1.0f, 0.28f, 0.25f, 1.0f};
inline constexpr glm::vec4 kGreen{0.30f, 0.85f, 0.40f, 1.0f};
inline constexpr glm::vec4 kButton{0.22f, 0.62f, 1.0f, 1.0f};
inline constexpr glm::vec4 kButtonPlay{0.25f, 0.82f, 0.35f, 1.0f};
inline constexpr glm::vec4 kButtonWarm{1.0f, 0.55f, 0.20f, 1.0f};
inline constexpr glm::vec4 kButtonPressed{0.80f, 0.80f, 0.85f, 1.0f};
inline constexpr glm::vec4 kSliderBack{0.05f, 0.06f, 0.15f, 0.75f};
inline constexpr glm::vec4 kProgressFill{0.35f, 0.90f, 0.45f, 1.0f};
// The marker's colour; layout::kCrosshair is its size. Code that opens both namespaces has to
// qualify the name.
inline constexpr glm::vec4 kCrosshair{1.0f, 1.0f, 1.0f, 0.95f};
inline constexpr glm::vec4 kCrosshairDot{1.0f, 0.30f, 0.25f, 1.0f};

// Effects.
inline constexpr glm::vec4 kDust{0.92f, 0.88f, 0.78f, 0.85f};
inline constexpr glm::vec4 kSpark{1.0f, 0.92f, 0.45f, 1.0f};
inline constexpr glm::vec4 kMuzzle{1.0f, 0.85f, 0.35f, 1.0f};
// Close to kGold but separate, so changing one leaves the other as it is.
inline constexpr glm::vec4 kCoin{1.0f, 0.85f, 0.15f, 1.0f};
inline constexpr glm::vec4 kScorePopup{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kFirework{1.0f, 0.80f, 0.15f, 1.0f};
// Alpha 0, so a fade from kFirework to this colour ends invisible; halfway it stands at 1.0, 0.5,
// 0.35 with alpha 0.5.
inline constexpr glm::vec4 kFireworkEnd{1.0f, 0.20f, 0.55f, 0.0f};

// Virus faces.
inline constexpr glm::vec4 kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPupil{0.08f, 0.08f, 0.12f, 1.0f};

// Props.
inline constexpr glm::vec4 kGunMetal{0.25f, 0.27f, 0.32f, 1.0f};
// Shared by no entry of guns::kGuns: a gun's own entry holds just its body colour and accent.
inline constexpr glm::vec4 kGunGrip{0.16f, 0.16f, 0.20f, 1.0f};

}  // namespace gf::palette
