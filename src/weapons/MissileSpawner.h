// MissileSpawner: launches the salvo of homing missiles of the missile power-up, one after another.
#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

namespace gf {

class MissileSpawner : public Component {
public:
    /// Missiles per salvo.
    int noOfMissiles = 3;
    /// Seconds of game time after each launch.
    float timebtwMissiles = 2.0f;
    /// The missile; copies take the template's own rotation.
    TemplateRef missile;

    /// The salvo: a missile from this spawner's position every timebtwMissiles seconds, then the power-up
    /// slot is freed (after the last wait: 6 s with the defaults). Run it on the game manager's object:
    /// gameManager->Begin(missileSpawner->SpawnMissiles()).
    Sequence SpawnMissiles();
};

}  // namespace gf
