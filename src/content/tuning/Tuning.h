// Tuning: the virus sizes and how they bounce, the level's pace and the physics they are tuned against.
//
// The pushes come from the virus (collisionForce x 60 at start, x 100 on every landing, each for one physics
// step), so the bounce is set here through the force: a landing at speed v leaves at bounciness x v plus
// 2 x force.y / mass (100 x 0.02 = 2), and bounce after bounce settles where both are equal:
//     v = 2 F / (m (1 - b)),   apex above the rest height = v^2 / (2 g).
// The forces below are worked out from the apex each size should reach (see ApexHeight()).
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace gf::tuning {

/// Physics step, seconds (the engine's), and gravity, units per second squared.
inline constexpr float kStep = 0.02f;
inline constexpr float kGravity = 9.81f;
/// Bounciness of the ground's surface. The physics averages the two surfaces of a contact, so a virus lands
/// with (its own + this) / 2.
inline constexpr float kGroundBounciness = 0.3f;
/// The virus's push multipliers (they belong to its rules; repeated here to tune against).
inline constexpr float kStartPushSteps = 60.0f;
inline constexpr float kLandingPushSteps = 100.0f;

enum VirusSize : int { kBig = 0, kMedium = 1, kSmall = 2, kTiny = 3, kVirusSizes = 4 };

struct VirusKind {
    const char* name;
    /// Ball radius, world units (the collider; the spikes reach a little beyond).
    float radius;
    /// The drawn base number lies in [minNumber, maxNumber) and is multiplied by the level number.
    int minNumber, maxNumber;
    /// Coins paid when destroyed.
    int coin;
    /// Horizontal speed factor: each physics step sets the speed to 0.02 x velocity (150 -> 3 units/s).
    float velocity;
    /// Push at start (x 60) and on every landing (x 100), newtons; only y counts (the horizontal speed is
    /// set every step).
    glm::vec3 collisionForce;
    /// Push after turning at a side wall (x 50 x direction); kept small, as the next step sets the speed
    /// anyway and a large one makes the ball jump sideways for a step.
    glm::vec3 sideCollisionForce;
    /// The two children appear at position +- offset.
    glm::vec3 offset;
    float mass;
    float bounciness;
    /// Top-level copies glide in from beyond the side walls (contacts off) instead of being pushed.
    bool starter;
    /// Splits into two of the child size when destroyed.
    bool canSpawn;
    /// The child size, or -1.
    int child;
    /// Look: spike count and length (ball radii), and the capital height of the number, world units.
    int spikes;
    float spikeLength;
    float numberHeight;
};

inline const std::array<VirusKind, kVirusSizes> kVirusKinds = {{
    {.name = "Big",
     .radius = 1.25f,
     .minNumber = 10,
     .maxNumber = 16,
     .coin = 15,
     .velocity = 120.0f,
     .collisionForce = {0.0f, 9.87f, 0.0f},
     .sideCollisionForce = {1.5f, 0.0f, 0.0f},
     .offset = {0.7f, 0.25f, 0.0f},
     .mass = 3.0f,
     .bounciness = 0.3f,
     .starter = true,
     .canSpawn = true,
     .child = kMedium,
     .spikes = 14,
     .spikeLength = 0.24f,
     .numberHeight = 0.85f},
    {.name = "Medium",
     .radius = 0.95f,
     .minNumber = 6,
     .maxNumber = 10,
     .coin = 10,
     .velocity = 150.0f,
     .collisionForce = {0.0f, 6.2f, 0.0f},
     .sideCollisionForce = {1.0f, 0.0f, 0.0f},
     .offset = {0.55f, 0.2f, 0.0f},
     .mass = 2.0f,
     .bounciness = 0.3f,
     .starter = true,
     .canSpawn = true,
     .child = kSmall,
     .spikes = 12,
     .spikeLength = 0.24f,
     .numberHeight = 0.7f},
    {.name = "Small",
     .radius = 0.72f,
     .minNumber = 3,
     .maxNumber = 6,
     .coin = 6,
     .velocity = 175.0f,
     .collisionForce = {0.0f, 3.48f, 0.0f},
     .sideCollisionForce = {0.6f, 0.0f, 0.0f},
     .offset = {0.4f, 0.15f, 0.0f},
     .mass = 1.2f,
     .bounciness = 0.3f,
     .starter = true,
     .canSpawn = true,
     .child = kTiny,
     .spikes = 10,
     .spikeLength = 0.26f,
     .numberHeight = 0.55f},
    {.name = "Tiny",
     .radius = 0.52f,
     .minNumber = 1,
     .maxNumber = 3,
     .coin = 3,
     .velocity = 200.0f,
     .collisionForce = {0.0f, 2.15f, 0.0f},
     .sideCollisionForce = {0.4f, 0.0f, 0.0f},
     .offset = {0.3f, 0.1f, 0.0f},
     .mass = 0.8f,
     .bounciness = 0.3f,
     .starter = true,
     .canSpawn = false,
     .child = -1,
     .spikes = 8,
     .spikeLength = 0.28f,
     .numberHeight = 0.45f},
}};

/// Which sizes the level spawner releases, one entry per template (an entry twice is twice as likely).
inline constexpr std::array<int, 4> kReleasedSizes = {kBig, kBig, kMedium, kSmall};

/// The settled bounce: the height the ball's centre rises above its rest height, world units.
constexpr float ApexHeight(const VirusKind& k) {
    const float b = 0.5f * (k.bounciness + kGroundBounciness);
    const float v = k.collisionForce.y * kStep * kLandingPushSteps / (k.mass * (1.0f - b));
    return v * v / (2.0f * kGravity);
}
/// Horizontal speed, units per second.
constexpr float HorizontalSpeed(const VirusKind& k) {
    return kStep * k.velocity;
}

// The level's pace.
/// Seconds between one release and the next test of the live cap.
inline constexpr float kTimeBtwVirus = 2.5f;
/// Base ammunition of a level (before the level bonus).
inline constexpr int kBaseAmmo = 100;

}  // namespace gf::tuning
