// Services: the single-instance service objects.
#include "content/scenes/Services.h"

#include "content/sound/SoundBank.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"

namespace gf {

void AddServices(Scene& scene) {
    auto& audio = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // A later copy removes itself at creation without touching its list, so the clips (music included) are
    // synthesised only for the copy that will play them.
    if (!AudioManager::instance) {
        for (SoundDef& def : MakeGameSounds()) {
            Sound s;
            s.name = std::move(def.name);
            s.clip = std::move(def.clip);
            s.volume = def.volume;
            s.pitch = def.pitch;
            s.loop = def.loop;
            s.variation = def.variation;
            audio.sounds.push_back(std::move(s));
        }
    }
    scene.CreateObject("AdManager").AddComponent<AdManager>();
}

}  // namespace gf
