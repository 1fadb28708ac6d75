#include "platform/backend/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/NullAudioBackend.h"

namespace gf {
namespace {

// OpenAL Soft pans a source at 30 degrees almost wholly into one speaker of a stereo pair.
constexpr float kMaxAzimuth = 0.5235988f;

// What OpenAL Soft calls its own output that plays to nowhere.
constexpr std::string_view kOpenAlSilentOutput = "No Output";

struct DeviceCloser {
    void operator()(ALCdevice* d) const { alcCloseDevice(d); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* c) const {
        if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
        alcDestroyContext(c);
    }
};
using DevicePtr = std::unique_ptr<ALCdevice, DeviceCloser>;
using ContextPtr = std::unique_ptr<ALCcontext, ContextDestroyer>;

class OpenAlAudioBackend final : public AudioBackend {
public:
    OpenAlAudioBackend(Log& log, DevicePtr device, ContextPtr context)
        : log_(log), device_(std::move(device)), context_(std::move(context)) {}

    ~OpenAlAudioBackend() override {
        for (auto& [id, s] : sources_) {
            if (s.hasAl) alDeleteSources(1, &s.al);
        }
        for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.al);
    }

    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    std::string DeviceName() const {
        const ALCchar* name = alcGetString(device_.get(), ALC_ALL_DEVICES_SPECIFIER);
        return name ? name : "";
    }

    SourceId CreateSource() override {
        Source s;
        s.twin = silent_.CreateSource();
        alGetError();
        alGenSources(1, &s.al);
        s.hasAl = alGetError() == AL_NO_ERROR;
        if (s.hasAl) {
            // Game sounds are not placed in the world: keep them at the listener, unattenuated.
            alSourcei(s.al, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(s.al, AL_POSITION, 0.0f, 0.0f, 0.0f);
        } else if (!warnedNoSources_) {
            warnedNoSources_ = true;
            log_.Warning("The sound device has no more sources; further sounds stay silent");
        }
        do {
            ++lastId_;
        } while (lastId_ == 0 || sources_.contains(lastId_));
        sources_.emplace(lastId_, s);
        return lastId_;
    }

    void DestroySource(SourceId id) override {
        const auto it = sources_.find(id);
        if (it == sources_.end()) return;
        if (it->second.hasAl) {
            alSourceStop(it->second.al);
            alDeleteSources(1, &it->second.al);
        }
        silent_.DestroySource(it->second.twin);
        sources_.erase(it);
    }

    void SetClip(SourceId id, std::shared_ptr<const AudioClip> clip) override {
        Source* s = Find(id);
        if (!s) return;
        silent_.SetClip(s->twin, clip);
        s->onDevice = false;
        if (s->hasAl) {
            alSourceStop(s->al);
            const ALuint buffer = BufferFor(clip);
            alSourcei(s->al, AL_BUFFER, static_cast<ALint>(buffer));
            s->onDevice = buffer != 0;
        }
        s->clip = std::move(clip);
        DropUnusedBuffers();
    }

    void SetParams(SourceId id, float volume, float pitch, bool loop, bool mute) override {
        Source* s = Find(id);
        if (!s) return;
        silent_.SetParams(s->twin, volume, pitch, loop, mute);
        if (!s->hasAl) return;
        alSourcef(s->al, AL_GAIN, mute ? 0.0f : ClampVolume(volume));
        alSourcef(s->al, AL_PITCH, ClampPitch(pitch));
        alSourcei(s->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    void SetPan(SourceId id, float pan) override {
        Source* s = Find(id);
        if (!s || !s->hasAl) return;
        // A point on the unit arc in front of the listener: plain OpenAL placement (no extensions, which a
        // browser's OpenAL lacks) at the distance where nothing is attenuated.
        const float azimuth = ClampPan(pan) * kMaxAzimuth;
        alSource3f(s->al, AL_POSITION, std::sin(azimuth), 0.0f, -std::cos(azimuth));
    }

    void Play(SourceId id) override {
        Source* s = Find(id);
        if (!s) return;
        silent_.Play(s->twin);
        if (!s->onDevice) return;
        // Rewind first: a source that is already playing must start over from the beginning.
        alSourceRewind(s->al);
        alSourcePlay(s->al);
    }

    void Stop(SourceId id) override {
        Source* s = Find(id);
        if (!s) return;
        silent_.Stop(s->twin);
        if (s->hasAl) alSourceStop(s->al);
    }

    bool IsPlaying(SourceId id) const override {
        const auto it = sources_.find(id);
        if (it == sources_.end()) return false;
        const Source& s = it->second;
        if (!s.onDevice) return silent_.IsPlaying(s.twin);
        ALint state = AL_STOPPED;
        alGetSourcei(s.al, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void Update(double realSeconds) override { silent_.Update(realSeconds); }

    std::string Name() const override { return "openal"; }

protected:
    void ApplyMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }

private:
    struct Source {
        ALuint al = 0;
        bool hasAl = false;     // the device gave this source an AL source
        bool onDevice = false;  // ... and its clip is in an AL buffer, so the device plays it
        SourceId twin = 0;      // silent stand-in that keeps the playing state when the device cannot
        std::shared_ptr<const AudioClip> clip;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint al = 0;
    };

    Source* Find(SourceId id) {
        const auto it = sources_.find(id);
        return it == sources_.end() ? nullptr : &it->second;
    }

    // One AL buffer per clip, shared by every source that plays it. 0 when the clip cannot go on the device.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
        if (clip->samples.size() > static_cast<std::size_t>(INT_MAX) / sizeof(std::int16_t)) return 0;
        const auto it = buffers_.find(clip.get());
        if (it != buffers_.end()) {
            if (it->second.clip.lock() == clip) return it->second.al;
            // A clip that has gone left its address to this one; no source holds the old buffer.
            alDeleteBuffers(1, &it->second.al);
            buffers_.erase(it);
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(buffer, AL_FORMAT_MONO16, clip->samples.data(),
                     static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_.emplace(clip.get(), Buffer{clip, buffer});
        return buffer;
    }

    // Every source keeps its clip alive, so a buffer whose clip has gone is attached to none.
    void DropUnusedBuffers() {
        std::erase_if(buffers_, [](auto& entry) {
            if (!entry.second.clip.expired()) return false;
            alDeleteBuffers(1, &entry.second.al);
            return true;
        });
    }

    Log& log_;
    DevicePtr device_;
    ContextPtr context_;
    std::unordered_map<SourceId, Source> sources_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    NullAudioBackend silent_;
    SourceId lastId_ = 0;
    bool warnedNoSources_ = false;
};

std::unique_ptr<OpenAlAudioBackend> OpenDevice(Log& log, std::string_view device) {
    const std::string name(device);
    DevicePtr dev(alcOpenDevice(name.empty() ? nullptr : name.c_str()));
    if (!dev) return nullptr;
    ContextPtr context(alcCreateContext(dev.get(), nullptr));
    if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) return nullptr;
    return std::make_unique<OpenAlAudioBackend>(log, std::move(dev), std::move(context));
}

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAl(Log& log, std::string_view device) {
    return OpenDevice(log, device);
}

std::unique_ptr<AudioBackend> OpenAudio(Log& log, std::string_view device) {
    auto openAl = OpenDevice(log, device);
    if (openAl && openAl->DeviceName() != kOpenAlSilentOutput) return openAl;
    log.Info("No sound device; running silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace gf
