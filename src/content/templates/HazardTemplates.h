// HazardTemplates: the templates of bombs, balloon bombs, power-up pickups, the blaster and the homing
// missile with their effects, and the spawners that release them in the game scene.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace gf {

class BombSpawner;
class GameManager;
class MissileSpawner;
class PowerUpSpawner;

struct HazardTemplates {
    /// Time bombs (a countdown label 10 ... 0) and growing bombs; entry 0, the plain time bomb, is the only
    /// one of the first five levels.
    std::vector<TemplateRef> bombs;
    /// The balloon bomb (coloured at random as it starts).
    TemplateRef ballon;
    /// One pickup per effect; entry i has power number i + 1.
    std::vector<TemplateRef> powerUps;
    /// The blaster power-up's volume over the field, with its shock wave.
    TemplateRef blaster;
    /// The homing missile with its smoke trail; it points upwards when launched.
    TemplateRef missile;
};

/// Builds every hazard and pickup template (meshes and materials made once and shared by the copies).
HazardTemplates MakeHazardTemplates();

struct HazardSpawners {
    BombSpawner* bombSpawner = nullptr;
    PowerUpSpawner* powerUpSpawner = nullptr;
    MissileSpawner* missileSpawner = nullptr;
};

/// Adds, inside the game scene's build: the bomb spawner and the power-up spawner with their spawn points
/// under normalSpawners (so a boss level, which hides it, has neither), the missile spawner, and the game
/// manager's power-up fields: missileSpawner, blaster, powerUpPos, and the emitters missileParticle,
/// coinBlaster and infiniteParticleSystem where the scene has not set them already.
HazardSpawners AddHazards(Scene& scene, GameObject& normalSpawners, GameManager& gameManager,
                          const HazardTemplates& templates);
/// The same with freshly made templates.
HazardSpawners AddHazards(Scene& scene, GameObject& normalSpawners, GameManager& gameManager);

}  // namespace gf
