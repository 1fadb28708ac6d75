// The narrow interface through which the game's sound sources reach a sound device.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioClip.h"

namespace gf {

/// Names one source of a backend. 0 is never a valid source.
using SourceId = std::uint32_t;

/// Pitch range every backend honours; values outside are clamped.
inline constexpr float kMinPitch = 0.05f;
inline constexpr float kMaxPitch = 8.0f;

/// Volume in [0, 1]; anything else (NaN included) is brought into range.
inline float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

/// Pitch in [kMinPitch, kMaxPitch]; NaN becomes 1.
inline float ClampPitch(float pitch) {
    if (std::isnan(pitch)) return 1.0f;
    if (pitch < kMinPitch) return kMinPitch;
    return pitch < kMaxPitch ? pitch : kMaxPitch;
}

/// Pan in [-1, 1]; NaN becomes centre.
inline float ClampPan(float pan) {
    if (std::isnan(pan)) return 0.0f;
    return pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
}

/// A set of sound sources, each playing one clip. Calls with an id that is not (or no longer) a source of
/// this backend do nothing, and IsPlaying answers false for them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// A new, silent source with volume 1, pitch 1, no loop, no mute and no clip.
    virtual SourceId CreateSource() = 0;
    virtual void DestroySource(SourceId id) = 0;
    /// Gives the source a clip (or none) and stops it. The backend keeps the clip alive while it uses it.
    virtual void SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) = 0;
    /// volume: linear gain 0..1; pitch: speed multiplier (1 unchanged, 2 an octave up and twice as fast);
    /// loop: repeat the clip until stopped; mute: silent but the clip keeps playing (unmuting resumes where
    /// it has got to). Applies at once, also to a playing source.
    virtual void SetParams(SourceId id, float volume, float pitch, bool loop, bool mute) = 0;
    /// Where the source is heard between the speakers: -1 left, 0 centre (the default), 1 right; values
    /// outside are clamped, NaN is centre. Applies at once. A backend without speakers ignores it.
    virtual void SetPan(SourceId /*id*/, float /*pan*/) {}
    /// Starts the clip from its beginning, even if it is already playing. Without a clip, or with an empty
    /// one, nothing plays.
    virtual void Play(SourceId id) = 0;
    virtual void Stop(SourceId id) = 0;
    /// True from Play until Stop, or until a non-looping clip has played to its end.
    virtual bool IsPlaying(SourceId id) const = 0;
    /// Once per frame; realSeconds: real time since the previous call.
    virtual void Update(double realSeconds) = 0;
    /// "openal" or "null".
    virtual std::string Name() const = 0;

    /// Scales everything heard (0 silent, 1 as mixed); sources go on playing. Set each frame by the engine.
    void SetMasterGain(float gain) {
        if (gain == masterGain_) return;
        masterGain_ = gain;
        ApplyMasterGain(gain);
    }
    float masterGain() const { return masterGain_; }

protected:
    /// A device applies the gain; a backend that plays nothing has nothing to do.
    virtual void ApplyMasterGain(float /*gain*/) {}

private:
    float masterGain_ = 1.0f;
};

}  // namespace gf
