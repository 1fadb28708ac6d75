/*
 * Writes the game's tunes as data: each public function returns a new Song by value, holding a
 * tempo, a bar count and a list of tracks, and keeps no state between calls. Accompaniment is
 * computed from a chord table, bar by bar, while melodies and drums are spelled out as text
 * patterns that synth::Steps turns into notes. Both count in the same sixteenth steps from the
 * start of the song, which is what keeps the tracks aligned. The tempo has to be set before the
 * tracks are built, because echo delays are taken from the song's step length.
 */
#include "content/sound/GameMusic.h"

#include <array>
#include <utility>

namespace gf::music {
namespace {

using synth::Envelope;
using synth::Note;
using synth::Signal;
using synth::Song;
using synth::Tone;
using synth::Track;
using synth::Wave;

// A step is a sixteenth note: at 100 bpm it lasts 0.15 s and a bar 2.4 s. The text patterns below
// are written to the same grid, 16 entries to a bar.
constexpr int kStepsPerBar = 16;

struct Chord {
    int root;  // MIDI note of the root in the bass octave
    bool minor;
    // Root, third and fifth in close position, the third being 3 semitones up in minor and 4 in
    // major: {45, true} gives 45, 48, 52.
    std::array<int, 3> Triad() const { return {root, root + (minor ? 3 : 4), root + 7}; }
};

// Turns a position within a bar into a step counted from the start of the song: bar 2, step 6 is
// step 38. Nothing is clamped, so a step of 16 or more lands in a later bar.
Note At(int bar, int step, int steps, int midi, double velocity = 1.0) {
    return {bar * kStepsPerBar + step, steps, synth::MidiToHz(midi), velocity};
}

// A drum track plays a ready-made hit rather than a voice. The one-bar pattern is repeated `bars`
// times, so `bars` has to equal the song's bar count for the part to last to the end.
Track Drum(Signal hit, std::string_view oneBar, int bars, double gain) {
    return {.hit = std::move(hit), .notes = synth::Steps(oneBar, bars), .gain = gain};
}

// A pitched voice: its wave, its brightness (low-pass cutoff; 0 leaves it unfiltered) and its envelope.
Tone Voice(Wave wave, double lowPassHz, Envelope envelope, double gain = 1.0) {
    Tone t{.wave = wave, .gain = gain};
    t.envelope = envelope;
    t.filter.lowPassHz = lowPassHz;
    return t;
}

constexpr Envelope kPluck{
    .attack = 0.003, .decay = 0.18, .sustain = 0.45, .release = 0.06, .exponential = true};
constexpr Envelope kSoft{.attack = 0.02, .decay = 0.3, .sustain = 0.7, .release = 0.2};
// The quarter-second attack suits chords that last a whole bar; on a single step of about 0.1 s
// the note would end before reaching full level.
constexpr Envelope kPad{.attack = 0.25, .decay = 0.5, .sustain = 0.8, .release = 0.6};

}  // namespace

Song MainMenu() {
    Song song{.bpm = 100.0, .bars = 4};
    const std::array<Chord, 4> chords = {{{48, false}, {45, true}, {41, false}, {43, false}}};  // C Am F G

    Track bass{.voice = Voice(Wave::Triangle, 1200.0, kSoft), .gain = 0.5, .legato = 0.95};
    // A saw pad and a bell an octave over the lead give the tune air on small speakers.
    Track pad{.voice = Voice(Wave::Saw, 3800.0, kPad), .gain = 0.1, .legato = 1.0};
    for (int bar = 0; bar < song.bars; ++bar) {
        // Indexed directly by bar, so the table needs an entry for each bar of the song; raising
        // `bars` alone would read past its end.
        const Chord& c = chords[bar];
        // The three bass notes fill the bar exactly, 6 + 2 + 8 steps: root, fifth, then the
        // octave. Over the first chord they are 48, 55 and 60.
        bass.notes.push_back(At(bar, 0, 6, c.root));
        bass.notes.push_back(At(bar, 6, 2, c.root + 7, 0.7));
        bass.notes.push_back(At(bar, 8, 8, c.root + 12, 0.8));
        // The triad sounds two octaves above the bass root, 72, 76 and 79 in the first bar, which
        // keeps the pad clear of the bass.
        for (const int n : c.Triad()) pad.notes.push_back(At(bar, 0, kStepsPerBar, n + 24));
    }

    // Shared by the lead and both bell tracks, so an edit changes all three. Each group holds 16
    // entries; one too few would shift everything after it against the chords.
    constexpr std::string_view kTune =
        "E5 - - - G5 - - - C6 - - - G5 - - - |"
        "A5 - - - - - - - E5 - - - C5 - - - |"
        "F5 - - - A5 - - - C6 - - - A5 - G5 - |"
        "G5 - - - - - - - D5 - - - B4 - - -";
    Track lead{.voice = Voice(Wave::Square, 6000.0, kSoft),
               .notes = synth::Steps(kTune),
               .gain = 0.3,
               .legato = 0.8,
               .echoSeconds = 3 * song.StepSeconds(),
               .echoFeedback = 0.35,
               .echoRepeats = 3};
    lead.voice.vibratoHz = 5.0;
    lead.voice.vibratoSemitones = 0.08;
    Track bell{.voice = Voice(Wave::Sine, 0.0, {.attack = 0.002, .release = 0.5, .exponential = true}),
               .notes = synth::Steps(kTune),
               .gain = 0.2,
               .legato = 0.1};
    // An octave up, and the partial 2.76 times that of a struck bar.
    Track bellPartial = bell;
    bellPartial.gain = 0.1;
    // The partial was copied before this loop, so both tracks start from the written pitch: a 660
    // Hz note becomes 1320 Hz here and 3643.2 Hz in the partial. Copying after the doubling would
    // put the partial an octave too high.
    for (synth::Note& n : bell.notes) n.hz *= 2.0;
    for (synth::Note& n : bellPartial.notes) n.hz *= 2.0 * 2.76;
    Track sparkle{.voice = Voice(Wave::Triangle, 9000.0, kPluck, 0.6),
                  .notes = synth::Steps(". . 96 . . . 103 . . . 100 . . . 108 .", 4),
                  .gain = 0.3};

    song.tracks = {bass,
                   pad,
                   lead,
                   bell,
                   bellPartial,
                   sparkle,
                   Drum(synth::Kick(), "X . . . . . . . x . . . . . . .", 4, 0.5),
                   Drum(synth::HiHat(false), "x . x . X . x . x . x . X . x x", 4, 0.5),
                   Drum(synth::HiHat(true), ". . . . . . . . . . . . . . X .", 4, 0.3)};
    return song;
}

Song Loop1() {
    Song song{.bpm = 132.0, .bars = 8};
    const std::array<Chord, 8> chords = {{{43, false},
                                          {38, false},
                                          {40, true},
                                          {36, false},
                                          {43, false},
                                          {38, false},
                                          {36, false},
                                          {38, false}}};

    // Octave-bouncing eighths drive the loop.
    Track bass{.voice = Voice(Wave::Saw, 1400.0, kPluck), .gain = 0.75, .legato = 0.8};
    Track chordStabs{.voice = Voice(Wave::Square, 4000.0, kPluck, 0.5), .gain = 0.22, .legato = 0.6};
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = chords[bar];
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Even eighths take the root and odd ones the octave above, so the first bar
            // alternates 43 and 55. Each note lasts one step of its two, leaving a gap that keeps
            // the bounce crisp.
            bass.notes.push_back(At(bar, eighth * 2, 1, c.root + (eighth % 2 ? 12 : 0)));
        }
        // These steps lie halfway between the beats at 0, 4, 8 and 12, the same places where the
        // open hi-hat strikes.
        for (const int step : {2, 6, 10, 14}) {
            for (const int n : c.Triad()) chordStabs.notes.push_back(At(bar, step, 1, n + 24));
        }
    }

    Tone leadVoice =
        Voice(Wave::Square, 5000.0,
              {.attack = 0.005, .decay = 0.2, .sustain = 0.6, .release = 0.08, .exponential = true});
    leadVoice.duty = 0.25;
    leadVoice.vibratoHz = 5.5;
    leadVoice.vibratoSemitones = 0.1;
    Track lead{.voice = leadVoice,
               .notes = synth::Steps("D5 - B4 - G4 - B4 - D5 - - - E5 - D5 - |"
                                     "F#5 - - - E5 - D5 - A4 - - - . . . . |"
                                     "E5 - G5 - E5 - B4 - G5 - F#5 - E5 - D5 - |"
                                     "C5 - E5 - G5 - - - E5 - - - . . . . |"
                                     "D5 - B4 - G4 - B4 - D5 - G5 - F#5 - G5 - |"
                                     "A5 - - - F#5 - D5 - E5 - F#5 - A5 - - - |"
                                     "G5 - E5 - C5 - E5 - G5 - - - A5 - G5 - |"
                                     "F#5 - - - A5 - - - D6 - - - . . . ."),
               .gain = 0.55,
               .legato = 0.85,
               .echoSeconds = 3 * song.StepSeconds(),
               .echoFeedback = 0.25,
               .echoRepeats = 2};

    std::vector<Track> drums = {
        Drum(synth::Kick(), "X . . . X . . . X . . . X . . .", 8, 1.0),
        Drum(synth::HiHat(false), "x x X x x x X x x x X x x x X x", 8, 0.45),
        Drum(synth::HiHat(true), ". . x . . . x . . . x . . . x .", 8, 0.3),
    };
    // Seven bars only: the eighth belongs to the fill below, and repeating the pattern there as
    // well would sound two snares at once.
    Track snare = Drum(synth::Snare(), ". . . . X . . . . . . . X . . .", 7, 0.7);
    // The last bar ends in a fill that leads back to the top of the loop.
    for (const Note& n : synth::Steps(". . . . X . . x X . x x X x X X")) {
        // The fill's own steps start at 0, so they are moved to the last bar: its first hit, at
        // step 4, becomes step 116. The pitch is 0 because a drum track plays its hit, and the
        // velocity is carried over to keep the accents.
        snare.notes.push_back({7 * kStepsPerBar + n.step, 1, 0.0, n.velocity});
    }
    song.tracks = {bass, chordStabs, lead, drums[0], drums[1], drums[2], snare};
    return song;
}

Song Loop2() {
    Song song{.bpm = 150.0, .bars = 8};
    const std::array<Chord, 4> chords = {{{40, true}, {36, false}, {43, false}, {38, false}}};  // Em C G D

    // A 3-3-2 bass under sixteenth arpeggios that echo on the dotted eighth.
    Track bass{.voice = Voice(Wave::Square, 700.0, kPluck), .gain = 0.8, .legato = 0.9};
    bass.voice.duty = 0.4;
    Tone arpVoice = Voice(Wave::Saw, 4200.0, {.attack = 0.002, .release = 0.12, .exponential = true});
    Track arp{.voice = arpVoice,
              .gain = 0.22,
              .legato = 0.5,
              .echoSeconds = 3 * song.StepSeconds(),
              .echoFeedback = 0.4,
              .echoRepeats = 3};
    constexpr std::array<int, 8> kArpShape = {0, 1, 2, 3,
                                              2, 1, 0, 1};  // indexes into root, third, fifth, octave
    for (int bar = 0; bar < song.bars; ++bar) {
        // Four chords serve eight bars, so the progression is played twice.
        const Chord& c = chords[bar % 4];
        // Pairs of step and semitones above the root. The gaps run 3, 3, 2, 3, 3, 2, and each note
        // lasts 2 steps, so none overlaps the next and the last ends with the bar. Over the first
        // chord this gives 40, 40, 52, 40, 40, 47.
        constexpr std::array<std::pair<int, int>, 6> kBassHits = {
            {{0, 0}, {3, 0}, {6, 12}, {8, 0}, {11, 0}, {14, 7}}};
        for (const auto& [step, up] : kBassHits) {
            bass.notes.push_back(At(bar, step, 2, c.root + up));
        }
        const auto triad = c.Triad();
        // The octave is added as a fourth tone so that the shape's index 3 has something to
        // select; a larger index in the shape would read out of bounds.
        const std::array<int, 4> tones = {triad[0], triad[1], triad[2], triad[0] + 12};
        for (int step = 0; step < kStepsPerBar; ++step) {
            // The eight-step shape runs twice per bar. In the first bar it plays 64, 67, 71, 76,
            // 71, 67, 64, 67, with the first step of each beat at full velocity and the others
            // softer.
            arp.notes.push_back(At(bar, step, 1, tones[kArpShape[step % 8]] + 24, step % 4 == 0 ? 1.0 : 0.7));
        }
    }

    // The lead's four silent bars must stay written out, since the hook's position is counted
    // through them: its first note falls on step 64.
    Tone leadVoice = Voice(Wave::Square, 4200.0, kSoft, 1.0);
    leadVoice.vibratoHz = 6.0;
    leadVoice.vibratoSemitones = 0.12;
    // The hook sits out the first half, so the loop builds.
    Track lead{.voice = leadVoice,
               .notes = synth::Steps(". . . . . . . . . . . . . . . . |"
                                     ". . . . . . . . . . . . . . . . |"
                                     ". . . . . . . . . . . . . . . . |"
                                     ". . . . . . . . . . . . . . . . |"
                                     "B5 - - - G5 - - - E5 - F#5 - G5 - B5 - |"
                                     "C6 - - - G5 - - - E5 - - - G5 - - - |"
                                     "B5 - - - G5 - - - D5 - G5 - B5 - - - |"
                                     "A5 - - - F#5 - - - D5 - E5 - F#5 - - -"),
               .gain = 0.45,
               .legato = 0.85};

    song.tracks = {bass,
                   arp,
                   lead,
                   Drum(synth::Kick(), "X . . . . . x . . . X . . . . .", 8, 1.0),
                   Drum(synth::Snare(), ". . . . X . . . . . . . X . . x", 8, 0.75),
                   Drum(synth::HiHat(false), "x . x . x . x . x . x . x . . .", 8, 0.5),
                   Drum(synth::HiHat(true), ". . . . . . . . . . . . . . x .", 8, 0.35)};
    return song;
}

Song LevelJingle() {
    Song song{.bpm = 140.0, .bars = 1};
    Tone leadVoice = Voice(Wave::Square, 4000.0, kPluck);
    leadVoice.duty = 0.25;
    // One bar holds the whole jingle, so each pattern is exactly 16 entries long. The echo trails
    // by two steps, an eighth note, or about 0.21 s at this tempo.
    song.tracks = {
        {.voice = leadVoice,
         .notes = synth::Steps("C5 . E5 . G5 . C6 - . G5 C6 . E6 - - -"),
         .gain = 0.6,
         .echoSeconds = 2 * song.StepSeconds(),
         .echoFeedback = 0.3,
         .echoRepeats = 2},
        {.voice = Voice(Wave::Triangle, 1500.0, kSoft),
         .notes = synth::Steps("C3 - - - G2 - - - A2 - - - G2 - C3 -"),
         .gain = 0.8},
        Drum(synth::Kick(), "X . . . X . . . X . . . X . X .", 1, 0.8),
        Drum(synth::Snare(), ". . . . X . . . . . . . X . x X", 1, 0.6),
    };
    return song;
}

Song Victory() {
    Song song{.bpm = 150.0, .bars = 1};
    Tone brass =
        Voice(Wave::Square, 3000.0, {.attack = 0.01, .decay = 0.15, .sustain = 0.7, .release = 0.25});
    brass.duty = 0.3;
    brass.vibratoHz = 6.0;
    brass.vibratoSemitones = 0.1;
    // Four quick pickup notes lead into step 4, where the harmony joins. From there the pitched
    // parts change together at steps 4, 7, 8 and 10, making the chords C, F, G and C, so moving a
    // note in one part means moving it in the others.
    song.tracks = {
        {.voice = brass, .notes = synth::Steps("G4 C5 E5 G5 C6 - - A5 B5 - C6 - - - - -"), .gain = 0.55},
        {.voice = Voice(Wave::Triangle, 2500.0, kSoft),
         .notes = synth::Steps(". . . . E5 - - F5 G5 - G5 - - - - -"),
         .gain = 0.45},
        {.voice = Voice(Wave::Triangle, 2500.0, kSoft),
         .notes = synth::Steps(". . . . G4 - - C5 D5 - E5 - - - - -"),
         .gain = 0.4},
        {.voice = Voice(Wave::Triangle, 1200.0, kSoft),
         .notes = synth::Steps("C3 . . . C3 - - F3 G3 - C3 - - - - -"),
         .gain = 0.8},
        Drum(synth::Snare(), "x x x x X . . x X . X . . . . .", 1, 0.45),
        Drum(synth::Kick(), ". . . . X . . . X . X . . . . .", 1, 0.7),
    };
    return song;
}

Song GameOver() {
    Song song{.bpm = 120.0, .bars = 1};
    Tone horn = Voice(Wave::Saw, 1400.0, {.attack = 0.02, .decay = 0.2, .sustain = 0.8, .release = 0.3});
    horn.vibratoHz = 5.0;
    horn.vibratoSemitones = 0.25;
    // Both voices step down by semitones at steps 0, 3, 6 and 9, staying 19 semitones apart. The
    // first three notes last 3 steps and the final one 7, which fills the bar.
    song.tracks = {
        {.voice = horn,
         .notes = synth::Steps("G4 - - F#4 - - F4 - - E4 - - - - - -"),
         .gain = 0.6,
         .legato = 0.85},
        {.voice = Voice(Wave::Triangle, 800.0, kSoft),
         .notes = synth::Steps("C3 - - B2 - - Bb2 - - A2 - - - - - -"),
         .gain = 0.7,
         .legato = 0.85},
    };
    return song;
}

}  // namespace gf::music
