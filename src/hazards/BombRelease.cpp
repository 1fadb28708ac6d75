// BombRelease: the draws of a cycle and releasing the balloon and bombs they name.
#include "hazards/BombRelease.h"

#include "platform/Lookup.h"
#include "platform/Random.h"

namespace gf {

namespace {
// Draws the random choices of one spawn cycle into fields that the release steps read afterwards,
// so Draw must come first; a choice with no matching entry releases nothing.
constexpr int kLastGentleLevel = 5;
constexpr int kBalloonDraw = 3;
constexpr int kBalloonPose = 2;
constexpr float kMostExtraWait = 6.0f;
}  // namespace

void BombRelease::Draw() {
    rand2 = random().Int(0, static_cast<int>(bombs.size()));
    rand3 = random().Int(0, 4);
    // The zeros come after both draws, so gentle levels use up as many random numbers as later
    // ones; 0 also differs from kBalloonDraw.
    if (levelNo <= kLastGentleLevel) rand2 = rand3 = 0;
    rand1 = random().Int(0, 2);
    timeReducer = random().Float(0.0f, kMostExtraWait);
}

void BombRelease::ReleaseBalloon() {
    if (rand3 != kBalloonDraw || !ballon) return;
    if (const GameObject* at = RefAt(poses, kBalloonPose))
        Spawn(*ballon, at->transform().position(), kNoRotation);
}

std::optional<BombRelease::Drop> BombRelease::DrawnBomb() const {
    const TemplateRef* bomb = At(bombs, rand2);
    const GameObject* at = RefAt(poses, rand1);
    if (!bomb || !*bomb || !at) return std::nullopt;
    return Drop{*bomb, at->transform().position()};
}

}  // namespace gf
