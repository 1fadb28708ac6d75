// A small synthesiser: oscillators, sweeps, envelopes, filters, layering, echo and a step sequencer, so the
// game's sound effects and music are made from parameters at start-up instead of read from files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Piecewise.h"

namespace gf::synth {

inline constexpr int kSampleRate = 44100;

/// Mono samples at kSampleRate, nominally within [-1, 1]; ToClip normalises whatever the range.
using Signal = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class Glide { Exponential, Linear };

/// Amplitude over one note: a linear rise to 1, a fall to the sustain level, held until the note is released,
/// then a fall to silence.
struct Envelope {
    double attack = 0.002;     ///< s
    double decay = 0.0;        ///< s; exponential: the time to fall 60 dB of the way to sustain
    double sustain = 1.0;      ///< level 0..1 while held
    double release = 0.01;     ///< s from release to silence
    bool exponential = false;  ///< decay and release fall exponentially (plucks, drums) instead of linearly

    /// Level at t seconds after the note starts, for a note held `held` seconds; 0 from held + release on.
    double Level(double t, double held) const;
};

/// One-pole filters; a cutoff of 0 leaves that filter off.
struct Filter {
    double lowPassHz = 0.0;
    double lowPassEndHz = 0.0;  ///< when set, the low-pass cutoff glides exponentially to it over the sound
    double highPassHz = 0.0;
};

/// One voice: an oscillator with a pitch sweep, an envelope and a filter.
struct Tone {
    Wave wave = Wave::Sine;
    /// Hz at the start. For Noise, the rate at which new random values are drawn (kSampleRate or more:
    /// white).
    double startHz = 440.0;
    double endHz = 440.0;  ///< Hz reached after sweepSeconds, then kept
    Glide glide = Glide::Exponential;
    double sweepSeconds = 0.0;  ///< 0: the sweep lasts as long as the note is held
    double duty = 0.5;          ///< Square: the part of each period spent high, 0.05..0.95
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;  ///< peak pitch deviation of the vibrato
    double held = 0.1;              ///< s from the start to the release
    double gain = 1.0;
    Envelope envelope{};
    Filter filter{};
    std::uint32_t seed = 1;  ///< Noise: the same seed always gives the same noise

    /// Whole length in seconds: held plus release.
    double Seconds() const { return held + envelope.release; }
};

/// Samples for a duration (rounded; negative, NaN and absurd durations are clamped to 0..10 minutes).
std::size_t SamplesFor(double seconds);

/// The tone's samples, Seconds() long.
Signal Render(const Tone& tone);
/// Render in pieces of some thousands of samples: the same samples.
Piecewise<Signal> RenderInPieces(Tone tone);

/// Adds src × gain into dst from atSeconds on, lengthening dst as needed.
void MixInto(Signal& dst, const Signal& src, double atSeconds = 0.0, double gain = 1.0);

/// The sum of the parts, each started at its offset.
struct Layer {
    Signal signal;
    double atSeconds = 0.0;
    double gain = 1.0;
};
Signal Mix(const std::vector<Layer>& layers);

/// Applies the filter in place (the low-pass glide spans the whole signal).
void ApplyFilter(Signal& signal, const Filter& filter);

/// Adds `repeats` echoes, each delaySeconds after the previous one and `feedback` times as loud; the signal
/// grows to hold the last echo.
void AddEcho(Signal& signal, double delaySeconds, double feedback, int repeats);
/// AddEcho in pieces (a pause after each echo but the last): the same samples.
Piecewise<Signal> AddEchoInPieces(Signal signal, double delaySeconds, double feedback, int repeats);

/// Takes out the signal's DC with a high-pass well below hearing, lengthening it by the filter's short tail
/// so that the whole clip sums to about 0 (for one-shots; a loop uses RemoveMean).
void BlockDc(Signal& signal);
/// Subtracts the signal's mean: a loop repeats exactly, so this takes out its DC with no seam.
void RemoveMean(Signal& signal);
/// Rounds the signal's peaks off smoothly (tanh with the given drive, relative to its own peak): the drums no
/// longer set the level alone, so the whole is louder at the same peak. Memoryless, so a loop keeps its seam.
void Saturate(Signal& signal, double drive);
/// Saturate in pieces of some thousands of samples: the same samples.
Piecewise<Signal> SaturateInPieces(Signal signal, double drive);
/// BlockDc, then ToClip: every one-shot sound goes through here.
/// One-shots peak a little lower than ToClip's default: they land on top of the music.
AudioClip ToOneShotClip(std::string name, Signal signal, double peak = 0.8);

/// The clip of a signal scaled so that its largest sample is `peak` of full scale (0..1): loud, never
/// clipped. A silent signal stays silent.
AudioClip ToClip(std::string name, const Signal& signal, double peak = 0.9);
/// ToClip in pieces: the same samples. The signal is read as the job runs, so it must outlive the job.
Piecewise<AudioClip> ToClipInPieces(std::string name, const Signal& signal, double peak = 0.9);

/// Frequency of a MIDI note number: 69 is A4 = 440 Hz, 60 is C4.
double MidiToHz(double note);

/// One note of a step sequence.
struct Note {
    int step = 0;           ///< start, in steps from the beginning of the song
    int steps = 1;          ///< length in steps
    double hz = 0.0;        ///< 0: the track voice's own pitch
    double velocity = 1.0;  ///< gain of this note
};

/// Parses a step line, one whitespace-separated token per step: a MIDI number ("60") or a note name ("C4",
/// "F#3", "Bb2") starts a note, "x" (soft) or "X" (accented) starts a note at the voice's own pitch, "-"
/// holds the previous note one step longer, "." (or anything unrecognised) is a rest, and "|" is only a bar
/// line for the reader. The line is played `repeat` times back to back.
std::vector<Note> Steps(std::string_view line, int repeat = 1);

/// Number of steps in one pass of a step line.
int StepCount(std::string_view line);

/// One part of a song.
struct Track {
    /// Pitched parts play the voice at each note's pitch, held for the note's length × legato.
    Tone voice{};
    /// When not empty, every note plays this sample instead (drums); pitch and length are ignored.
    Signal hit{};
    std::vector<Note> notes{};
    double gain = 1.0;
    double legato = 0.9;  ///< pitched: the part of a note's length it is held before its release
    double echoSeconds = 0.0;
    double echoFeedback = 0.0;
    int echoRepeats = 0;
};

struct Song {
    double bpm = 120.0;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    int bars = 4;
    std::vector<Track> tracks{};

    int StepCount() const;
    double StepSeconds() const;
    /// Samples of one pass: a whole number of bars.
    std::size_t Length() const;
};

/// Renders the song. With loop, the result is exactly Length() samples and everything that rings past the end
/// (note tails, echoes) is folded back onto the beginning, so the clip repeats without a seam; notes starting
/// at or past the end wrap round too. Without loop, the tails are kept after the last bar.
Signal RenderSong(const Song& song, bool loop);
/// RenderSong in pieces (a pause after each note made, every so many samples mixed, each echo and each
/// track), for making a song a little at a time where no thread can: the same samples.
Piecewise<Signal> RenderSongInPieces(Song song, bool loop);

/// Drum kit, made from sweeps and noise.
Signal Kick();
Signal Snare();
Signal HiHat(bool open);

}  // namespace gf::synth
