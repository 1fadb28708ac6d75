// The game's sounds: every named sound the audio manager plays, and the few clips components play themselves.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/sound/SoundNames.h"
#include "platform/AudioClip.h"
#include "platform/ClipJob.h"

namespace gf {

/// One named sound: the clip and how its source plays it.
struct SoundDef {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< speed multiplier
    bool loop = false;
    float variation = 0.0f;  ///< per-play spread of pitch and volume, a fraction
    /// Makes the clip, when `clip` is not made yet: whole, or in pieces (the same samples).
    ClipMaker make;
};

/// Synthesises every named sound, one entry per name: the music ("MainMenu", "Loop1", "Loop2" loop; "Level"
/// is a one-off jingle), the game-play and menu sounds, and the gun shots of kGunSoundNames.
std::vector<SoundDef> MakeGameSounds();
/// The same set with no clip made yet: each entry carries the recipe that makes its clip (the same samples
/// as MakeGameSounds), so a game can start before its sounds are made.
std::vector<SoundDef> GameSoundRecipes();

/// The clips below are made on the first call and the same clip is returned after it.
/// The ground's landing thud.
std::shared_ptr<const AudioClip> MakeLandingThud();
/// The two sounds of a score change: a short tick and a bright chime.
std::shared_ptr<const AudioClip> MakeScoreTick();
std::shared_ptr<const AudioClip> MakeScoreChime();
/// One tick of a bomb's countdown.
std::shared_ptr<const AudioClip> MakeBombTick();
/// A shot landing on a virus.
std::shared_ptr<const AudioClip> MakeHitThud();

}  // namespace gf
