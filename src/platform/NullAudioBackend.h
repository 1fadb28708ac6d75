// The silent audio backend: no device, but sources keep the playing state a real device would show.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"

namespace gf {

/// Plays nothing. A non-looping source stops once its clip's length (divided by its pitch) has passed in the
/// real seconds given to Update; a looping one plays until Stop.
class NullAudioBackend final : public AudioBackend {
public:
    SourceId CreateSource() override;
    void DestroySource(SourceId id) override;
    void SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) override;
    void SetParams(SourceId id, float volume, float pitch, bool loop, bool mute) override;
    void Play(SourceId id) override;
    void Stop(SourceId id) override;
    bool IsPlaying(SourceId id) const override;
    void Update(double realSeconds) override;
    std::string Name() const override { return "null"; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        bool listed = false;    // in playing_
        double position = 0.0;  // seconds into the clip
    };

    std::unordered_map<SourceId, Voice> voices_;
    // The sources that may be playing, so a frame does not walk every silent one. Entries that stopped
    // leave at the next Update.
    std::vector<SourceId> playing_;
    SourceId lastId_ = 0;
};

}  // namespace gf
