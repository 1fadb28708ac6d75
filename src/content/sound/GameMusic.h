// The game's music and jingles, as step sequences for the synthesiser.
#pragma once

#include "content/sound/Synth.h"

namespace gf::music {

/// Calm menu loop: C major, 100 bpm, 4 bars (9.6 s).
synth::Song MainMenu();
/// Driving level loop: G major, 132 bpm, 8 bars (14.5 s).
synth::Song Loop1();
/// The other level loop: E minor, 150 bpm, 8 bars (12.8 s), syncopated bass and echoing arpeggios.
synth::Song Loop2();
/// Jingle when the late scenes begin: one bar, played once.
synth::Song LevelJingle();
/// Short major fanfare for a won level.
synth::Song Victory();
/// Falling "too bad" phrase at game over.
synth::Song GameOver();

}  // namespace gf::music
