// Themes: the six colour themes of the game scene, 0 to 5 — sky, music group, virus finish, burst style,
// platform variants, the name sign and the decor that sets each one's mood.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/RenderFrame.h"

namespace gf {

class Scene;
class Transform;

namespace themes {

inline constexpr int kCount = 6;
/// Alternative platforms a theme offers its experienced players.
inline constexpr int kPlatformVariants = 3;

/// A platform surface and the dust its landings raise.
struct PlatformVariant {
    const char* name;
    glm::vec4 surface;
    float specular;
    float emission;
    glm::vec4 dust;
};

/// How a virus of the theme bursts: a splat in its own colour plus a themed accent.
struct BurstStyle {
    int splatShape;  // 0 soft disc, 1 star, 2 square
    float splatGravity;
    float splatSpeed;
    glm::vec4 accent;
    int accentShape;
    float accentGravity;  // negative rises (bubbles, embers)
    int accentCount;
};

/// Builds a theme's decor under its group.
using DecorBuilder = void (*)(Scene& scene, Transform* group);

struct ThemeDef {
    const char* name;
    Sky sky;
    /// The level music of the theme ("Loop1" for themes below 2 and theme 4, else "Loop2").
    const char* music;
    float virusSpecular;
    float virusEmission;
    BurstStyle burst;
    std::array<PlatformVariant, kPlatformVariants> platforms;
    /// The name sign beside the arena.
    glm::vec4 signBoard;
    glm::vec4 signText;
    DecorBuilder decor;
};

/// The table, by theme index.
const std::array<ThemeDef, kCount>& Table();
/// The theme for a stored "Theme": numbers outside 0..5 (negative, huge) use theme 0.
const ThemeDef& At(int stored);
/// Theme index that At(stored) returns.
int IndexFor(int stored);

}  // namespace themes
}  // namespace gf
