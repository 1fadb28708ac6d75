// HazardTuning: bombs, balloon bombs, pickups, the blaster and the missiles — their sizes, bounces, paces,
// spawn points and colours, in one place.
//
// Bombs and pickups bounce by the same rule as the viruses (see Tuning.h): a landing leaves at bounciness x v
// plus 2 x force.y / mass, so the settled landing speed is v = 2 F / (m (1 - b)) and the apex v^2 / (2 g).
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "content/tuning/Layout.h"

namespace gf::hazard_tuning {

// Bombs.
struct BombKind {
    const char* name;
    /// true: a countdown from countdownSeconds; false: grows until its x scale reaches maxSize.
    bool timeBomb;
    /// Starting scale: each hit takes 0.3 off and the bomb is defused at 0.5, so 1.0 takes two hits and 1.3
    /// three; a growing bomb gains 0.2 a second.
    float startScale;
    int countdownSeconds;
    float maxSize;
    glm::vec4 shell;
    glm::vec4 band;
};
/// Entry 0 is the only bomb of the first five levels: the plain time bomb, two hits and ten seconds.
inline const std::array<BombKind, 3> kBombKinds = {{
    {.name = "TimeBomb",
     .timeBomb = true,
     .startScale = 1.0f,
     .countdownSeconds = 10,
     .maxSize = 2.0f,
     .shell = {0.16f, 0.17f, 0.24f, 1.0f},
     .band = {0.95f, 0.22f, 0.20f, 1.0f}},
    {.name = "GrowingBomb",
     .timeBomb = false,
     .startScale = 0.8f,
     .countdownSeconds = 10,
     .maxSize = 2.0f,
     .shell = {0.55f, 0.10f, 0.16f, 1.0f},
     .band = {1.0f, 0.80f, 0.15f, 1.0f}},
    {.name = "BigTimeBomb",
     .timeBomb = true,
     .startScale = 1.3f,
     .countdownSeconds = 10,
     .maxSize = 2.0f,
     .shell = {0.10f, 0.10f, 0.14f, 1.0f},
     .band = {1.0f, 0.50f, 0.10f, 1.0f}},
}};
/// Ball radius at scale 1, world units (the collider; the model matches it).
inline constexpr float kBombRadius = 0.8f;
inline constexpr float kBombMass = 1.5f;
inline constexpr float kBombBounciness = 0.3f;
/// Landing push (x 100 for one step): settles at an apex of about 4 units.
inline constexpr glm::vec3 kBombLandingForce{0.0f, 4.65f, 0.0f};
/// Sideways speed factor: 0.02 x 90 = 1.8 units per second.
inline constexpr int kBombVelocity = 90;
/// Kept small: the next physics step sets the sideways speed anyway.
inline constexpr glm::vec3 kBombSideForce{1.0f, 0.0f, 0.0f};
/// Capital height of the countdown digits, world units.
inline constexpr float kCountdownHeight = 0.75f;
/// The two bomb drop points, above the field.
inline constexpr glm::vec3 kBombDropLeft{-4.5f, 11.0f, layout::kLaneZ};
inline constexpr glm::vec3 kBombDropRight{4.5f, 11.0f, layout::kLaneZ};

// Balloon bombs.
inline constexpr std::array<glm::vec4, 5> kBalloonColours = {{
    {0.95f, 0.20f, 0.25f, 1.0f},
    {1.00f, 0.80f, 0.15f, 1.0f},
    {0.25f, 0.65f, 1.00f, 1.0f},
    {0.95f, 0.40f, 0.80f, 1.0f},
    {0.45f, 0.90f, 0.35f, 1.0f},
}};
/// The balloon's trigger (a capsule over balloon and bomb), world units.
inline constexpr float kBalloonRadius = 0.8f;
inline constexpr float kBalloonHeight = 3.4f;

// Pickups.
struct PickupKind {
    const char* name;
    /// The game manager's effect: 1 infinite ammunition, 2 blaster, 3 machine gun, 4 missiles, 5 coins.
    int powerNo;
    /// Hits absorbed before the one that uses it.
    int number;
    const char* label;
    glm::vec4 colour;
};
inline const std::array<PickupKind, 5> kPickupKinds = {{
    {.name = "InfiniteAmmoPickup",
     .powerNo = 1,
     .number = 2,
     .label = "AMMO",
     .colour = {0.20f, 0.90f, 1.00f, 1.0f}},
    {.name = "BlasterPickup",
     .powerNo = 2,
     .number = 3,
     .label = "BLAST",
     .colour = {1.00f, 0.45f, 0.10f, 1.0f}},
    {.name = "MachineGunPickup",
     .powerNo = 3,
     .number = 2,
     .label = "MG",
     .colour = {0.35f, 0.95f, 0.35f, 1.0f}},
    {.name = "MissilePickup",
     .powerNo = 4,
     .number = 3,
     .label = "ROCKETS",
     .colour = {0.95f, 0.25f, 0.30f, 1.0f}},
    {.name = "CoinPickup",
     .powerNo = 5,
     .number = 1,
     .label = "COINS",
     .colour = {1.00f, 0.82f, 0.20f, 1.0f}},
}};
inline constexpr float kPickupRadius = 0.7f;
inline constexpr float kPickupMass = 1.0f;
inline constexpr float kPickupBounciness = 0.4f;
/// Settles at an apex of about 5 units.
inline constexpr glm::vec3 kPickupLandingForce{0.0f, 2.97f, 0.0f};
/// 0.02 x 60 = 1.2 units per second.
inline constexpr int kPickupVelocity = 60;
inline constexpr glm::vec3 kPickupSideForce{1.0f, 0.0f, 0.0f};
/// Fixed part of the wait between two pickup attempts, seconds (plus 0 to 6).
inline constexpr float kPickupWait = 12.0f;
inline constexpr std::array<glm::vec3, 3> kPickupDrops = {{
    {-6.0f, 12.0f, layout::kLaneZ},
    {0.0f, 13.0f, layout::kLaneZ},
    {6.0f, 12.0f, layout::kLaneZ},
}};

// The blaster: a volume over the whole field between the walls, centred on the game manager's power-up point.
inline constexpr glm::vec3 kBlasterCentre{0.0f, 7.0f, layout::kLaneZ};
inline constexpr glm::vec3 kBlasterVolume{2.0f * layout::kWallInnerX, 20.0f, layout::kWallDepth};
inline constexpr glm::vec4 kBlasterGlow{1.0f, 0.80f, 0.38f, 0.9f};
/// The shockwave: a ring in the lane that runs out from the centre until it has passed the volume's
/// farthest corner, fading as it goes.
inline constexpr float kShockReach = 13.5f;
inline constexpr float kShockSeconds = 0.75f;

// Missiles: launched upwards from in front of the player, below the line of sight.
inline constexpr glm::vec3 kMissileLaunch{0.0f, 0.6f, 5.0f};
inline constexpr float kMissileRadius = 0.35f;
inline constexpr glm::vec4 kMissileBody{0.92f, 0.93f, 0.96f, 1.0f};
inline constexpr glm::vec4 kMissileNose{0.95f, 0.25f, 0.25f, 1.0f};

// Effects.
inline constexpr glm::vec4 kFire{1.0f, 0.55f, 0.12f, 1.0f};
inline constexpr glm::vec4 kSmoke{0.30f, 0.30f, 0.34f, 0.8f};
inline constexpr glm::vec4 kDefused{0.45f, 0.95f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTrail{0.92f, 0.92f, 0.95f, 0.7f};
/// Where the coin burst of the coin pickup rains down: in front of the player.
inline constexpr glm::vec3 kCoinBurst{0.0f, 7.0f, layout::kLaneZ - 4.0f};

}  // namespace gf::hazard_tuning
