// BallonBob: colour, start point, rise and burst.
#include "hazards/BallonBob.h"

#include "content/sound/SoundNames.h"
#include "core/LevelState.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "services/AudioManager.h"

namespace gf {

namespace {
// The start column is drawn over [-5, 5): x from -5 to 4.
constexpr int kLeftmostColumn = -5;
constexpr int kColumnsEnd = 5;
}  // namespace

void BallonBob::OnStart() {
    if (bbMat && !bbMatColors.empty())
        bbMat->color =
            bbMatColors[static_cast<std::size_t>(random().Int(0, static_cast<int>(bbMatColors.size())))];
    const int x = random().Int(kLeftmostColumn, kColumnsEnd);
    // Height starts at -10. The position is applied here as well, so the balloon does not wait for
    // its first frame tick to leave its scene position.
    increaser = {static_cast<float>(x), kStartHeight, riseDepth};
    transform().SetPosition(increaser);
    // At 5 units per second for 10 s, an unshot balloon climbs about 50 units, from -10 to 40.
    Remove(gameObject(), kLifetime);
}

void BallonBob::OnFrame() {
    // increaser holds the true position and overwrites the transform each tick, so moving the
    // transform elsewhere has no lasting effect.
    increaser.y += time().frameTime * kRiseSpeed;
    transform().SetPosition(increaser);
}

void BallonBob::Destroy() {
    // A repeated call does nothing, so one balloon gives one blast and one explosion.
    if (burst_) return;
    burst_ = true;
    sound::Play(sounds::Blast, transform().position());
    if (bombParticle) Spawn(*bombParticle, transform().position(), kNoRotation);
    Remove(gameObject());
}

void BallonBob::Struck(LevelState* level) {
    Destroy();
    if (level) level->GameOver();
}

}  // namespace gf
