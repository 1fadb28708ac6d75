// BossSounds: two synthesised clips.
#include "content/sound/BossSounds.h"

#include "content/sound/Synth.h"

namespace gf {

namespace {

using synth::Render;
using synth::Tone;
using synth::Wave;

std::shared_ptr<const AudioClip> Clip(const char* name, const synth::Signal& s) {
    return std::make_shared<const AudioClip>(synth::ToOneShotClip(name, s));
}

// The two tones rise together an octave apart: the sine runs from 90 to 260 Hz under the
// triangle's 180 to 520 Hz. Sweep time, hold and envelope match, so a change to one tone alone
// would pull them apart.
std::shared_ptr<const AudioClip> RenderBossGrowth() {
    Tone up{.wave = Wave::Triangle, .startHz = 180.0, .endHz = 520.0, .sweepSeconds = 0.22, .held = 0.2};
    up.envelope = {.attack = 0.01, .release = 0.08};
    up.filter = {.lowPassHz = 2500.0};
    Tone body{
        .wave = Wave::Sine, .startHz = 90.0, .endHz = 260.0, .sweepSeconds = 0.22, .held = 0.2, .gain = 0.6};
    body.envelope = {.attack = 0.01, .release = 0.08};
    return Clip("BossGrowth", synth::Mix({{Render(up)}, {Render(body)}}));
}

std::shared_ptr<const AudioClip> RenderBossTaunt() {
    // Two falling notes, the second longer, with a slow wobble: a cartoon "you lose".
    std::vector<synth::Layer> layers;
    // Start of the next note in seconds: the three short notes begin at 0, 0.32 and 0.64, which
    // leaves 0.96 for the long one after the loop.
    double at = 0.0;
    for (const double hz : {233.0, 220.0, 196.0}) {
        Tone note{.wave = Wave::Square,
                  .startHz = hz,
                  .endHz = hz * 0.94,
                  .duty = 0.3,
                  .vibratoHz = 6.0,
                  .vibratoSemitones = 0.3,
                  .held = 0.26,
                  .gain = 0.5};
        // Hold and release come to 0.38 s against a spacing of 0.32 s, so the tail of a note runs
        // into the start of the next.
        note.envelope = {.attack = 0.02, .release = 0.12};
        note.filter = {.lowPassHz = 1400.0};
        layers.push_back({Render(note), at});
        at += 0.32;
    }
    Tone last{.wave = Wave::Square,
              .startHz = 185.0,
              .endHz = 150.0,
              .duty = 0.3,
              .vibratoHz = 5.0,
              .vibratoSemitones = 0.5,
              .held = 0.7,
              .gain = 0.5};
    last.envelope = {.attack = 0.02, .release = 0.3};
    last.filter = {.lowPassHz = 1200.0};
    layers.push_back({Render(last), at});
    return Clip("BossTaunt", synth::Mix(layers));
}

}  // namespace

// Every boss level's build asks for these: each is made once and shared, clips being never changed.
std::shared_ptr<const AudioClip> MakeBossGrowth() {
    // The static keeps its own reference, so the clip outlives the levels that use it. Callers
    // racing on the first call wait for a single render.
    static const std::shared_ptr<const AudioClip> clip = RenderBossGrowth();
    return clip;
}

std::shared_ptr<const AudioClip> MakeBossTaunt() {
    static const std::shared_ptr<const AudioClip> clip = RenderBossTaunt();
    return clip;
}

}  // namespace gf
