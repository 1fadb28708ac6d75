// BossTuning: the boss levels' placements, sizes, paces and colours, in one place.
#pragma once

#include <glm/glm.hpp>

#include "content/tuning/Layout.h"

namespace gf::boss_tuning {

// The virus stream of each variant: seconds between two viruses.
inline constexpr float kSpawnerBossStream = 4.0f;
inline constexpr float kBossBombStream = 5.0f;
inline constexpr float kRoboBossStream = 4.0f;
/// The stream's spawn points, beyond the side walls like the normal level's (a virus glides in).
inline constexpr glm::vec3 kStreamLeft = layout::kLeftSpawn;
inline constexpr glm::vec3 kStreamRight = layout::kRightSpawn;

// The spawner boss: a giant germ sweeping over the field, below the top of the display.
inline constexpr glm::vec3 kSpawnerPathA{-3.0f, 4.0f, layout::kLaneZ};
inline constexpr glm::vec3 kSpawnerPathB{3.0f, 4.0f, layout::kLaneZ};
/// Ball radius, world units (the trigger the shots hit; the spikes reach a little beyond): half as wide
/// again as a big germ.
inline constexpr float kSpawnerRadius = 1.8f;
/// Where a wave drops, below the boss.
inline constexpr glm::vec3 kSpawnerDrop{0.0f, -2.3f, 0.0f};
inline constexpr glm::vec4 kSpawnerSkin{0.62f, 0.20f, 0.78f, 1.0f};
inline constexpr glm::vec4 kSpawnerCrown{1.0f, 0.80f, 0.20f, 1.0f};

// The boss bomb: a big growing bomb, shot down from its start size to minSize.
inline constexpr glm::vec3 kBossBombStart{0.0f, 7.0f, layout::kLaneZ};
inline constexpr float kBossBombScale = 1.3f;
inline constexpr float kBossBombMaxSize = 2.0f;
inline constexpr float kBossBombMinSize = 0.5f;
/// Ball radius at scale 1, world units: at its start size it is half as wide again as a big germ.
inline constexpr float kBossBombRadius = 1.4f;
inline constexpr float kBossBombMass = 3.0f;
inline constexpr float kBossBombBounciness = 0.3f;
/// Landing push (x 100 for one step): settles at an apex of about 3 units.
inline constexpr glm::vec3 kBossBombLanding{0.0f, 8.0f, 0.0f};
/// Sideways speed factor: 0.02 x 60 = 1.2 units per second.
inline constexpr int kBossBombVelocity = 60;
inline constexpr glm::vec3 kBossBombSide{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec4 kBossBombShell{0.12f, 0.10f, 0.14f, 1.0f};
inline constexpr glm::vec4 kBossBombBand{1.0f, 0.25f, 0.15f, 1.0f};

// The robot: walks the lane, hops a little on every landing.
inline constexpr glm::vec3 kRobotStart{0.0f, 2.4f, layout::kLaneZ};
inline constexpr float kRobotScale = 1.4f;
/// Its body at scale 1, world units (the collider; the model fills it): at its start size it stands
/// close to twice as tall as a big germ is wide.
inline constexpr glm::vec3 kRobotSize{2.1f, 3.1f, 1.6f};
inline constexpr float kRobotMass = 5.0f;
/// Landing push (x 100 for one step): a hop of about a third of a unit.
inline constexpr glm::vec3 kRobotHop{0.0f, 6.0f, 0.0f};
/// Walking speed factor: 0.02 x 1 x 100 = 2 units per second.
inline constexpr int kRobotVelocity = 1;
/// Growth per swallowed virus (a bomb adds one more): six viruses from its start height fill the bar, and
/// each undoes about three hits at level 5.
inline constexpr float kRobotIncreaser = 0.1f;
inline constexpr float kRobotMaxSize = 2.0f;
inline constexpr float kRobotMinSize = 0.5f;
inline constexpr glm::vec4 kRobotMetal{0.62f, 0.68f, 0.78f, 1.0f};
inline constexpr glm::vec4 kRobotDark{0.22f, 0.24f, 0.30f, 1.0f};
inline constexpr glm::vec4 kRobotEye{0.30f, 1.0f, 0.55f, 1.0f};
inline constexpr glm::vec4 kRobotHitFlash{1.0f, 0.25f, 0.22f, 1.0f};

/// How far above its place a boss starts its entrance, world units.
inline constexpr float kEntranceRise = 7.0f;

// The boss-level arena: two warning beacons high on the walls.
// Below the display's corner panels.
inline constexpr glm::vec3 kBeaconLeft{-layout::kWallInnerX + 0.5f, 6.0f, layout::kLaneZ};
inline constexpr glm::vec3 kBeaconRight{layout::kWallInnerX - 0.5f, 6.0f, layout::kLaneZ};
inline constexpr glm::vec4 kBeacon{1.0f, 0.22f, 0.18f, 1.0f};

// The boss panels of the display: top right, under the coins and the pause button (reference pixels).
inline constexpr glm::vec2 kPanelOffset{-24.0f, -86.0f};
inline constexpr glm::vec2 kPanelSize{400.0f, 56.0f};
/// The boss's bar in the level panel, where the level bar stands on other levels.
inline constexpr glm::vec2 kBarOffset{0.0f, 14.0f};

}  // namespace gf::boss_tuning
