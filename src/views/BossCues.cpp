// BossCues: growth, wave and loss cues, watched each frame.
#include "views/BossCues.h"

#include <cmath>

#include "core/LevelState.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/ParticleEffect.h"
#include "services/AudioManager.h"

namespace gf {

namespace {
// Smaller changes are float noise, not growth.
constexpr float kGrowthNoise = 1e-4f;
}  // namespace

void BossCues::OnStart() {
    lastSize_ = std::abs(transform().localScale.x);
}

void BossCues::OnFrame() {
    const float size = std::abs(transform().localScale.x);
    if (size > lastSize_ + kGrowthNoise && LevelState::aMActive) {
        if (growthEffect) growthEffect->Play();
        if (growthSound) growthSound->Play();
    }
    lastSize_ = size;

    if (waveEffect) {
        const bool playing = waveEffect->playing();
        if (playing && !wavePlaying_ && !waveSound.empty()) sound::Play(waveSound);
        wavePlaying_ = playing;
    }

    // A won level has removed the boss, or was won by a skipped level: only a game over clears aMActive.
    if (!lossShown_ && gameManager && !gameManager->active && !LevelState::aMActive) {
        lossShown_ = true;
        if (lossEffect) lossEffect->Play();
        if (lossSound) lossSound->Play();
    }
}

}  // namespace gf
