/*
 * Simulates playback without sound: voices live in a map by id, and Update moves their clip
 * positions forward by the seconds it is given. Play enters a voice in playing_, while Stop and
 * SetClip only clear its playing flag. The entry itself leaves in Update or DestroySource, and the
 * listed flag mirrors that membership.
 */
#include "platform/NullAudioBackend.h"

#include <cmath>

namespace gf {

SourceId NullAudioBackend::CreateSource() {
    // Ids wrap after 2^32 creations; skip 0 and any id still in use.
    do {
        ++lastId_;
    } while (lastId_ == 0 || voices_.contains(lastId_));
    voices_.emplace(lastId_, Voice{});
    return lastId_;
}

void NullAudioBackend::DestroySource(SourceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Its id may come back for a new source: the list must not hold it twice then.
    if (it->second.listed) std::erase(playing_, id);
    voices_.erase(it);
}

void NullAudioBackend::SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.clip = std::move(clip);
    it->second.playing = false;
}

void NullAudioBackend::SetParams(SourceId id, float /*volume*/, float pitch, bool loop, bool /*mute*/) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.pitch = ClampPitch(pitch);
    it->second.loop = loop;
}

void NullAudioBackend::Play(SourceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.position = 0.0;
    // A null or zero-length clip never starts, so Update has a clip to read and a nonzero length
    // for fmod.
    v.playing = v.clip && v.clip->Seconds() > 0.0;
    // A voice stopped and replayed before the next Update is still listed; pushing it again would
    // advance it twice per Update.
    if (v.playing && !v.listed) {
        v.listed = true;
        playing_.push_back(id);
    }
}

void NullAudioBackend::Stop(SourceId id) {
    const auto it = voices_.find(id);
    if (it != voices_.end()) it->second.playing = false;
}

bool NullAudioBackend::IsPlaying(SourceId id) const {
    const auto it = voices_.find(id);
    return it != voices_.end() && it->second.playing;
}

void NullAudioBackend::Update(double realSeconds) {
    if (!(realSeconds > 0.0) || !std::isfinite(realSeconds)) return;
    std::erase_if(playing_, [&](SourceId id) {
        // The lookup cannot miss, because DestroySource takes a listed id out of playing_ before
        // erasing its voice.
        Voice& v = voices_.find(id)->second;
        if (v.playing) {
            const double length = v.clip->Seconds();
            v.position += realSeconds * v.pitch;
            if (v.position >= length) {
                // Keeps the overshoot, even past several loops: position 2.5 in a one-second clip
                // becomes 0.5.
                if (v.loop)
                    v.position = std::fmod(v.position, length);
                else
                    v.playing = false;
            }
        }
        v.listed = v.playing;
        return !v.playing;
    });
}

}  // namespace gf
