// AudioManager: single instance, one source per named sound, lookups, mute and the late-scene music change.
#include "services/AudioManager.h"

#include <algorithm>

#include "content/sound/SoundNames.h"
#include "core/LevelState.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Presentation.h"

namespace gf {

namespace {
// Scenes numbered above this switch the menu music to "Level".
constexpr int kLastMenuScene = 5;
// Pan at the screen's edges: an effect there leans well to that side but is still heard in both.
constexpr float kEdgePan = 0.8f;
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
    std::vector<ClipMaker> makers(sounds.size());
    bool toMake = false;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        Sound& s = sounds[i];
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.clip = s.clip;
        source.volume = s.volume;
        source.pitch = s.pitch;
        source.loop = s.loop;
        s.source = Ref<AudioSource>(&source, gameObject().life());
        if (!s.clip && s.make) {
            makers[i] = s.make;
            toMake = true;
        }
    }
    if (toMake) supply_ = std::make_unique<ClipSupply>(std::move(makers));
}

void AudioManager::OnRemove() {
    // The worker finishes the clip in hand and stops; nothing waits for the rest.
    supply_.reset();
    waiting_.clear();
}

void AudioManager::OnStart() {
    stop1 = 1;
}

void AudioManager::OnFrame() {
    if (duplicate_) return;
    // Synthesis waits until a first frame has been shown, so it never delays the start.
    if (supply_ && !supply_->begun() && engine().time().frameCount > 1) supply_->Begin();
    if (supply_) TakeMadeClips();
    if (engine().scenes().activeIndex() > kLastMenuScene && stop1 == 1) {
        Play(sounds::Level);
        Stop(sounds::MainMenu);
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

void AudioManager::TakeMadeClips() {
    for (auto& [index, clip] : supply_->Collect()) {
        Sound& s = sounds[index];
        s.clip = std::move(clip);
        if (s.source) s.source->clip = s.clip;
        const auto w = std::find_if(waiting_.begin(), waiting_.end(),
                                    [index = index](const WaitingPlay& p) { return p.sound == index; });
        if (w == waiting_.end() || !s.source) continue;
        const float pan = w->pan;
        waiting_.erase(w);
        StartSource(s, pan);
    }
    if (supply_->done()) supply_.reset();
}

void AudioManager::Start(const std::string& name, float pan) {
    Sound* s = Find(name);
    if (!s || !s->source) return;
    ++engine().telemetry().soundsStarted[name];
    if (!s->clip && s->make && supply_) {
        // Played before its clip is made: it starts when the clip is there; a second play before then
        // only moves it to where the latest one was heard.
        const std::size_t index = static_cast<std::size_t>(s - sounds.data());
        const auto w = std::find_if(waiting_.begin(), waiting_.end(),
                                    [index](const WaitingPlay& p) { return p.sound == index; });
        if (w != waiting_.end())
            w->pan = pan;
        else
            waiting_.push_back({index, pan});
        supply_->Want(index);
        return;
    }
    StartSource(*s, pan);
}

void AudioManager::StartSource(Sound& s, float pan) {
    AudioSource& source = *s.source;
    source.pan = pan;
    if (s.variation > 0.0f) {
        source.pitch = s.pitch * (1.0f + s.variation * NextSpread());
        source.volume = s.volume * (1.0f - s.variation * 0.5f * (1.0f + NextSpread()));
    }
    source.Play();
}

float AudioManager::NextSpread() {
    spread_ ^= spread_ << 13;
    spread_ ^= spread_ >> 17;
    spread_ ^= spread_ << 5;
    return static_cast<float>(spread_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float AudioManager::PanAt(const glm::vec3& where) const {
    const Camera* camera = engine().presentation().MainCamera();
    if (!camera) return 0.0f;
    const glm::vec3 screen = camera->WorldToScreen(where);
    const float width = camera->screenSize().x;
    if (!(width > 0.0f) || !(screen.z > 0.0f)) return 0.0f;
    return ClampPan(kEdgePan * (2.0f * screen.x / width - 1.0f));
}

void AudioManager::Play(const std::string& name) {
    if (!LevelState::aMActive) return;
    Start(name, 0.0f);
}

void AudioManager::Play(const std::string& name, const glm::vec3& where) {
    if (!LevelState::aMActive) return;
    Start(name, PanAt(where));
}

void AudioManager::PlayUninterupted(const std::string& name) {
    Start(name, 0.0f);
}

void AudioManager::Stop(const std::string& name) {
    Sound* s = Find(name);
    if (!s) return;
    const std::size_t index = static_cast<std::size_t>(s - sounds.data());
    std::erase_if(waiting_, [index](const WaitingPlay& p) { return p.sound == index; });
    if (s->source) s->source->Stop();
}

namespace sound {

void Play(const std::string& name) {
    if (AudioManager* a = AudioManager::instance.get()) a->Play(name);
}
void Play(const std::string& name, const glm::vec3& where) {
    if (AudioManager* a = AudioManager::instance.get()) a->Play(name, where);
}
void PlayUninterupted(const std::string& name) {
    if (AudioManager* a = AudioManager::instance.get()) a->PlayUninterupted(name);
}
void Stop(const std::string& name) {
    if (AudioManager* a = AudioManager::instance.get()) a->Stop(name);
}

}  // namespace sound

}  // namespace gf
