// The game's sounds: every named sound the audio manager plays, and the few clips components play themselves.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace gf {

/// One named sound: the clip and how its source plays it.
struct SoundDef {
    std::string name;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< speed multiplier
    bool loop = false;
    float variation = 0.0f;  ///< per-play spread of pitch and volume, a fraction
};

/// The shot sound names of the six guns, by gun number.
inline constexpr std::array<const char*, 6> kGunSoundNames = {"Gun0", "Gun1", "Gun2", "Gun3", "Gun4", "Gun5"};

/// Synthesises every named sound, one entry per name: the music ("MainMenu", "Loop1", "Loop2" loop; "Level"
/// is a one-off jingle), the game-play and menu sounds, and the gun shots of kGunSoundNames.
std::vector<SoundDef> MakeGameSounds();
/// Begins making that set on worker threads and returns at once; the next MakeGameSounds takes it, waiting
/// for what is still being made. A windowed start calls it before opening its window, so the synthesis
/// runs while the window, GL and the font atlas start. The samples are the same either way.
void StartMakingGameSounds();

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
