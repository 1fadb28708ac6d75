#include "platform/AudioSource.h"

#include "platform/Engine.h"

namespace gf {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Release() {
    if (id_ == 0) return;
    engine().audio().DestroySource(id_);
    id_ = 0;
    boundClip_.reset();
}

void AudioSource::OnCreate() {
    if (id_ != 0) return;
    id_ = engine().audio().CreateSource();
    // A fresh source has the backend's defaults.
    sent_ = Params{};
    boundClip_.reset();
    Sync();
}

void AudioSource::OnLateFrame() {
    Sync();
    // A silent source has nothing to hand on until played again, and Play hands its settings over first.
    if (!playing()) SleepTicks(kTickLate);
}

void AudioSource::OnRemove() {
    Release();
}

void AudioSource::Sync() {
    if (id_ == 0) return;
    AudioBackend& audio = engine().audio();
    if (clip != boundClip_) {
        audio.SetClip(id_, clip);
        boundClip_ = clip;
    }
    const Params now{volume, pitch, pan, loop, mute};
    if (!(now == sent_)) {
        if (now.volume != sent_.volume || now.pitch != sent_.pitch || now.loop != sent_.loop ||
            now.mute != sent_.mute)
            audio.SetParams(id_, volume, pitch, loop, mute);
        if (now.pan != sent_.pan) audio.SetPan(id_, pan);
        sent_ = now;
    }
}

void AudioSource::Play() {
    WakeTicks(kTickLate);
    // Played before its object was ever shown: the source is made now and ends with the component.
    if (id_ == 0) OnCreate();
    Sync();
    engine().audio().Play(id_);
    ++timesPlayed_;
}

void AudioSource::Stop() {
    if (id_ != 0) engine().audio().Stop(id_);
}

bool AudioSource::playing() const {
    return id_ != 0 && engine().audio().IsPlaying(id_);
}

}  // namespace gf
