// Services: the single-instance service objects.
#include "content/scenes/Services.h"

#include "platform/Engine.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/GameSounds.h"

namespace gf {

void AddServices(Scene& scene) {
    auto& audio = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // A later copy removes itself at creation without touching its list. Headless runs are never heard.
    if (!AudioManager::instance) audio.sounds = GameSounds(!scene.engine().headless());
    scene.CreateObject("AdManager").AddComponent<AdManager>();
}

}  // namespace gf
