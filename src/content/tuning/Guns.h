// Guns: the gun list — base damage, fire rate, shot sound, model and shop price. Gun 0 is owned from the
// start.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "content/sound/SoundNames.h"

namespace gf::guns {

/// How a gun model is put together from boxes and cylinders (world units, the gun pointing along +z).
struct GunShape {
    glm::vec3 body;      // receiver box
    float barrelLength;  // from the front of the body
    float barrelRadius;
    int barrels;  // side by side
    bool scope;
    bool magazine;  // a box below the body
    bool drum;      // a cylinder below the body (instead of a magazine)
    bool fins;      // cooling rings along the barrel
};

struct GunDef {
    const char* name;
    /// Damage per hit before upgrades.
    int damage;
    /// Shots per second before upgrades; above 0.
    int fireRate;
    const char* sound;
    GunShape shape;
    glm::vec4 colour;  // the body
    glm::vec4 accent;  // barrel tip, scope, fins; also the impact sparks
    /// Coins in the shop; 0 for the gun owned from the start.
    int price;
};

inline const std::array<GunDef, 6> kGuns = {{
    {.name = "Pea Shooter",
     .damage = 1,
     .fireRate = 6,
     .sound = kGunSoundNames[0],
     .shape = {.body = {0.20f, 0.26f, 0.55f},
               .barrelLength = 0.45f,
               .barrelRadius = 0.06f,
               .barrels = 1,
               .scope = false,
               .magazine = true,
               .drum = false,
               .fins = false},
     .colour = {1.0f, 0.55f, 0.15f, 1.0f},
     .accent = {1.0f, 0.90f, 0.35f, 1.0f},
     .price = 0},
    {.name = "Rapid Rifle",
     .damage = 1,
     .fireRate = 10,
     .sound = kGunSoundNames[1],
     .shape = {.body = {0.18f, 0.24f, 0.75f},
               .barrelLength = 0.60f,
               .barrelRadius = 0.05f,
               .barrels = 1,
               .scope = true,
               .magazine = true,
               .drum = false,
               .fins = false},
     .colour = {0.25f, 0.60f, 1.0f, 1.0f},
     .accent = {0.60f, 0.95f, 1.0f, 1.0f},
     .price = 1500},
    {.name = "Splatter Shotgun",
     .damage = 3,
     .fireRate = 3,
     .sound = kGunSoundNames[2],
     .shape = {.body = {0.30f, 0.26f, 0.60f},
               .barrelLength = 0.55f,
               .barrelRadius = 0.07f,
               .barrels = 2,
               .scope = false,
               .magazine = false,
               .drum = false,
               .fins = false},
     .colour = {0.85f, 0.25f, 0.30f, 1.0f},
     .accent = {1.0f, 0.70f, 0.40f, 1.0f},
     .price = 4000},
    {.name = "Laser Rifle",
     .damage = 2,
     .fireRate = 8,
     .sound = kGunSoundNames[3],
     .shape = {.body = {0.20f, 0.22f, 0.85f},
               .barrelLength = 0.55f,
               .barrelRadius = 0.045f,
               .barrels = 1,
               .scope = true,
               .magazine = false,
               .drum = false,
               .fins = true},
     .colour = {0.92f, 0.92f, 0.98f, 1.0f},
     .accent = {1.0f, 0.25f, 0.45f, 1.0f},
     .price = 8000},
    {.name = "Plasma Caster",
     .damage = 4,
     .fireRate = 6,
     .sound = kGunSoundNames[4],
     .shape = {.body = {0.28f, 0.30f, 0.70f},
               .barrelLength = 0.40f,
               .barrelRadius = 0.10f,
               .barrels = 1,
               .scope = false,
               .magazine = false,
               .drum = true,
               .fins = true},
     .colour = {0.55f, 0.30f, 0.90f, 1.0f},
     .accent = {0.40f, 1.0f, 0.70f, 1.0f},
     .price = 15000},
    {.name = "Germ Cannon",
     .damage = 8,
     .fireRate = 3,
     .sound = kGunSoundNames[5],
     .shape = {.body = {0.36f, 0.36f, 0.70f},
               .barrelLength = 0.50f,
               .barrelRadius = 0.15f,
               .barrels = 1,
               .scope = false,
               .magazine = false,
               .drum = true,
               .fins = false},
     .colour = {0.30f, 0.35f, 0.30f, 1.0f},
     .accent = {1.0f, 0.85f, 0.20f, 1.0f},
     .price = 30000},
}};

/// Fire rate of the machine-gun power-up, shots per second.
inline constexpr int kMachineGunFireRate = 14;

}  // namespace gf::guns
