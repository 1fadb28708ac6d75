// AudioSource: a sound source with clip, volume, pitch, loop and mute, mirrored to the audio backend.
#pragma once

#include <memory>

#include "platform/AudioBackend.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace gf {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    /// Silent while true; keeps playing so unmuting resumes where it has got to.
    bool mute = false;
    /// -1 left .. 0 centre .. 1 right.
    float pan = 0.0f;

    /// Starts from the beginning, even if already playing.
    void Play();
    void Stop();
    bool playing() const;
    /// Silent and skipped by the scene's late frames until played again.
    bool resting() const { return ticksAsleep(kTickLate); }
    /// Times Play was called (for tests and the report).
    int timesPlayed() const { return timesPlayed_; }

    void OnCreate() override;
    void OnLateFrame() override;
    void OnRemove() override;

private:
    void Sync();
    void Release();
    SourceId id_ = 0;
    std::shared_ptr<const AudioClip> boundClip_;
    int timesPlayed_ = 0;
    // What the backend was last told, so an unchanged source costs no call.
    struct Params {
        float volume = 1.0f, pitch = 1.0f, pan = 0.0f;
        bool loop = false, mute = false;
        bool operator==(const Params&) const = default;
    };
    Params sent_;
};

}  // namespace gf
