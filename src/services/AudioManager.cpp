// AudioManager: single instance, one source per named sound, lookups, mute and the late-scene music change.
#include "services/AudioManager.h"

#include "level/GameManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace gf {

namespace {
// Scenes numbered above this switch the menu music to "Level".
constexpr int kLastMenuScene = 5;
}  // namespace

void AudioManager::ResetShared() {
    instance.reset();
}

void AudioManager::OnCreate() {
    if (instance && instance.get() != this) {
        // A copy in a later scene: the first manager stays in charge, its music still playing.
        duplicate_ = true;
        Remove(gameObject());
        return;
    }
    instance = Self<AudioManager>();
    gameObject().keepAcrossLoads = true;
    for (Sound& s : sounds) {
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.clip = s.clip;
        source.volume = s.volume;
        source.pitch = s.pitch;
        source.loop = s.loop;
        s.source = Ref<AudioSource>(&source, gameObject().life());
    }
}

void AudioManager::OnStart() {
    stop1 = 1;
}

void AudioManager::OnFrame() {
    if (duplicate_) return;
    if (engine().scenes().activeIndex() > kLastMenuScene && stop1 == 1) {
        Play("Level");
        Stop("MainMenu");
        stop1 = 2;
    }
    for (Sound& s : sounds)
        if (s.source) s.source->mute = mute;
}

Sound* AudioManager::Find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    log().Warning("Sound" + name + "Not Found!");
    return nullptr;
}

void AudioManager::Start(const std::string& name) {
    Sound* s = Find(name);
    if (!s || !s->source) return;
    s->source->Play();
    ++engine().telemetry().soundsStarted[name];
}

void AudioManager::Play(const std::string& name) {
    if (!GameManager::aMActive) return;
    Start(name);
}

void AudioManager::PlayUninterupted(const std::string& name) {
    Start(name);
}

void AudioManager::Stop(const std::string& name) {
    Sound* s = Find(name);
    if (s && s->source) s->source->Stop();
}

}  // namespace gf
