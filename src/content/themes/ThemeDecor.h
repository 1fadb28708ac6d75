// ThemeDecor: the procedural scenery that gives each colour theme its mood, built under the theme's group.
// Everything stands outside the lane the viruses run in, carries no collider and draws no random numbers
// (the level's draws stay the same whatever the theme).
#pragma once

namespace gf {

class Scene;
class Transform;

/// Trees, bushes, a fence, flowers and a turning windmill.
void BuildMeadowDecor(Scene& scene, Transform* group);
/// Cacti, dunes, mesas and a low sun.
void BuildDesertDecor(Scene& scene, Transform* group);
/// The sea, palms, beach umbrellas, a lighthouse, a sailing boat and buoys.
void BuildOceanDecor(Scene& scene, Transform* group);
/// Lollipops, striped candy poles, gumdrops, giant cupcakes and ice creams.
void BuildCandyDecor(Scene& scene, Transform* group);
/// Smoking volcanoes, glowing lava pools with embers, dark rocks and crystals.
void BuildLavaDecor(Scene& scene, Transform* group);
/// Skyscrapers with lit windows, neon rings, street lamps, a moon and stars.
void BuildNightCityDecor(Scene& scene, Transform* group);

}  // namespace gf
