// BossBomb: hits and growth pace by level, and what its defusing and explosion do to a boss level.
#include "bosses/BossBomb.h"

#include <string>

#include "bosses/BossCommon.h"
#include "core/LevelState.h"
#include "core/SettingKeys.h"
#include "platform/Settings.h"

namespace gf {

namespace {

struct Toughness {
    int maxNo;
    /// Seconds between growth steps; 0 keeps the template's timer.
    float timer;
};

Toughness ToughnessFor(int levelNo) {
    if (levelNo <= 9) return {20, 0.0f};
    if (levelNo <= 29) return {30, 0.7f};
    if (levelNo <= 49) return {80, 0.6f};
    if (levelNo <= 79) return {120, 0.5f};
    if (levelNo <= 99) return {130, 0.4f};
    if (levelNo <= 149) return {150, 0.3f};
    // From 150 on a hit per level number, at the template's own pace.
    return {levelNo, 0.0f};
}

}  // namespace

void BossBomb::OnStart() {
    levelNo = settings().GetInt(keys::LevelNo);
    const Toughness t = ToughnessFor(levelNo);
    maxNo = t.maxNo;
    if (t.timer > 0.0f) timer = t.timer;
    decreaser = (maxSize - minSize) / static_cast<float>(maxNo);
    BouncingBomb::OnStart();
}

bool BossBomb::LevelOver() const {
    return !boss::Running(gameManager);
}

void BossBomb::Defused() {
    gameManager->LevelComplete();
}

LevelState* BossBomb::LevelToLose() const {
    return gameManager.get();
}

}  // namespace gf
