// BossCues: the presentation a boss's own rules leave to the scene — a puff and a sound when it grows, a
// sound with each wave it releases, and a taunt when the level is lost while it still stands. Every cue is
// optional.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AudioSource;
class LevelState;
class ParticleEffect;

class BossCues : public Component {
public:
    /// Played when the object's size (the magnitude of its x scale) grows.
    Ref<ParticleEffect> growthEffect;
    Ref<AudioSource> growthSound;
    /// The boss's wave effect; the named sound plays each time it starts.
    Ref<ParticleEffect> waveEffect;
    std::string waveSound;
    /// Played once when the level is lost with the boss still there.
    Ref<LevelState> gameManager;
    Ref<ParticleEffect> lossEffect;
    Ref<AudioSource> lossSound;

    void OnStart() override;
    void OnFrame() override;

private:
    float lastSize_ = 0.0f;
    bool wavePlaying_ = false;
    bool lossShown_ = false;
};

}  // namespace gf
