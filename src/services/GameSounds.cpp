/*
 * Turns each recipe from the sound bank into a Sound with its clip and source still empty; unless
 * audible, make stays empty too.
 */
#include "services/GameSounds.h"

#include "content/sound/SoundBank.h"

namespace gf {

std::vector<Sound> GameSounds(bool audible) {
    std::vector<Sound> sounds;
    for (SoundDef& def : GameSoundRecipes()) {
        Sound s;
        s.name = std::move(def.name);
        if (audible) s.make = std::move(def.make);
        s.volume = def.volume;
        s.pitch = def.pitch;
        s.loop = def.loop;
        s.variation = def.variation;
        sounds.push_back(std::move(s));
    }
    return sounds;
}

}  // namespace gf
