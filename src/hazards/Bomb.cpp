// Bomb: its countdown label and what its defusing and explosion do to a normal level.
#include "hazards/Bomb.h"

#include "core/LevelState.h"
#include "hazards/BombSpawner.h"
#include "platform/Format.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"

namespace gf {

bool Bomb::LevelOver() const {
    const LevelState* gm = scene().FindFirst<LevelState>();
    return gm && !gm->active;
}

void Bomb::Defused() {
    BombSpawner::noOfBomb = SatSub(BombSpawner::noOfBomb, 1);
}

LevelState* Bomb::LevelToLose() const {
    return scene().FindFirst<LevelState>();
}

void Bomb::ShowTime() {
    if (timeText) timeText->text = FormatInt(timeT);
}

}  // namespace gf
