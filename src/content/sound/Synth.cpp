#include "content/sound/Synth.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace gf::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// ln(1000): an exponential fall by this many time constants is 60 dB down.
constexpr double kLn1000 = 6.907755278982137;
constexpr double kMaxSeconds = 600.0;
constexpr int kMaxEchoes = 64;
constexpr std::size_t kControlStep = 16;
// Samples a piece of piecewise work mixes or filters before it may pause (well under a millisecond here),
// and fewer where each costs a tanh.
constexpr std::size_t kPieceSamples = std::size_t{1} << 16;
constexpr std::size_t kPieceCurves = std::size_t{1} << 14;
constexpr std::size_t kPieceTone = std::size_t{1} << 15;
// Below what any speaker plays; a one-pole high-pass here costs the 40 Hz kick about 1 dB.
constexpr double kDcBlockHz = 20.0;
// Six time constants of that filter: what is left of its ring is below 0.3 %.
constexpr double kDcTailSeconds = 6.0 / (2.0 * std::numbers::pi * kDcBlockHz);

// Deterministic noise, the same on every machine (std distributions are not).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Softens the jump of a square or saw edge over one sample either side, so edges do not alias into hiss.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap01(double phase) {
    return phase - std::floor(phase);
}

// sin(2π phase) for phase in [0, 1), by a 9th-order series after folding into a quarter turn: within 4e-6 of
// std::sin at a fraction of its cost, which matters for tens of seconds of music.
double SineOfCycle(double phase) {
    double x = phase < 0.5 ? phase : phase - 1.0;  // -0.5..0.5
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    const double t = kTwoPi * x;
    const double t2 = t * t;
    return t * (1.0 + t2 * (-1.0 / 6 + t2 * (1.0 / 120 + t2 * (-1.0 / 5040 + t2 * (1.0 / 362880)))));
}

// One-pole low-pass coefficient for a cutoff, kept stable for any cutoff.
double LowPassCoefficient(double hz) {
    const double w = kTwoPi * std::clamp(hz, 1.0, kSampleRate * 0.5) / kSampleRate;
    return w / (1.0 + w);
}

// Adds src × gain into dst from sample `at` on, lengthening dst as needed.
void MixAt(Signal& dst, const Signal& src, std::size_t at, double gain) {
    if (src.empty()) return;
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    const auto g = static_cast<float>(gain);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * g;
}

int NoteFromName(std::string_view token) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(token[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return -1;
    int note = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (i < token.size() && token[i] == '#') {
        ++note;
        ++i;
    } else if (i < token.size() && token[i] == 'b') {
        --note;
        ++i;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(token.data() + i, token.data() + token.size(), octave);
    if (ec != std::errc() || end != token.data() + token.size() || i == token.size()) return -1;
    if (octave < -1 || octave > 9) return -1;
    return 12 * (octave + 1) + note;
}

// MIDI note of a token, -1 when it is no note.
int NoteFromToken(std::string_view token) {
    if (token[0] >= '0' && token[0] <= '9') {
        int note = -1;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), note);
        if (ec != std::errc() || end != token.data() + token.size()) return -1;
        return note;
    }
    return NoteFromName(token);
}

template <typename Fn>
void ForEachToken(std::string_view line, Fn&& fn) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i && line.substr(i, j - i) != "|") fn(line.substr(i, j - i));
        i = j;
    }
}

}  // namespace

double Envelope::Level(double t, double held) const {
    if (!(t >= 0.0)) return 0.0;
    held = std::max(held, 0.0);
    const auto before = [this](double u) {
        if (u < attack) return u / attack;
        const double d = u - std::max(attack, 0.0);
        const double s = std::clamp(sustain, 0.0, 1.0);
        if (!(decay > 0.0)) return s;
        if (exponential) return s + (1.0 - s) * std::exp(-kLn1000 * d / decay);
        return d >= decay ? s : 1.0 - (1.0 - s) * d / decay;
    };
    if (t < held) return before(t);
    if (!(release > 0.0) || t >= held + release) return 0.0;
    const double x = (t - held) / release;
    // The exponential fall is also ramped to exactly 0, so the sound does not end on a step.
    const double fall = exponential ? std::exp(-kLn1000 * x) * (1.0 - x) : 1.0 - x;
    return before(held) * fall;
}

std::size_t SamplesFor(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::size_t>(std::lround(std::min(seconds, kMaxSeconds) * kSampleRate));
}

Signal Render(const Tone& tone) {
    return RenderInPieces(tone).Whole();
}

Piecewise<Signal> RenderInPieces(Tone tone) {
    const double held = std::clamp(tone.held, 0.0, kMaxSeconds);
    Signal out(SamplesFor(tone.Seconds()));
    if (out.empty()) co_return std::move(out);

    const double sweepSeconds = tone.sweepSeconds > 0.0 ? tone.sweepSeconds : held;
    const double sweepSamples = std::max(1.0, sweepSeconds * kSampleRate);
    const std::size_t sweepEnd = SamplesFor(sweepSeconds);
    const bool exponential = tone.glide == Glide::Exponential && tone.startHz > 0.0 && tone.endHz > 0.0;
    const double ratio = exponential ? std::pow(tone.endHz / tone.startHz, 1.0 / sweepSamples) : 1.0;
    const double slope = exponential ? 0.0 : (tone.endHz - tone.startHz) / sweepSamples;
    const double duty = std::clamp(tone.duty, 0.05, 0.95);
    const double nyquist = 0.5 * kSampleRate;

    Noise noise(tone.seed);
    float noiseValue = noise.Next();
    double phase = 0.0;
    double hz = tone.startHz;
    const bool vibrato = tone.vibratoHz > 0.0 && tone.vibratoSemitones != 0.0;
    // Envelope and vibrato change slowly: evaluate them every kControlStep samples and interpolate between.
    double level = 0.0;
    double levelStep = 0.0;
    double bend = 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % kControlStep == 0) {
            const double t = static_cast<double>(i) / kSampleRate;
            level = tone.envelope.Level(t, held);
            levelStep =
                (tone.envelope.Level(t + kControlStep / double{kSampleRate}, held) - level) / kControlStep;
            if (vibrato) {
                bend = std::exp2(tone.vibratoSemitones * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0);
            }
        }
        const double f = hz * bend;
        double value = 0.0;
        if (tone.wave == Wave::Noise) {
            // Sample and hold: slow rates give a rumble, kSampleRate and above white noise.
            phase += std::clamp(f, 0.0, double{kSampleRate}) / kSampleRate;
            if (phase >= 1.0) {
                phase = Wrap01(phase);
                noiseValue = noise.Next();
            }
            value = noiseValue;
        } else {
            const double dt = std::clamp(f, 0.0, nyquist) / kSampleRate;
            switch (tone.wave) {
                case Wave::Sine:
                    value = SineOfCycle(phase);
                    break;
                case Wave::Square:
                    // Centred on 0: a narrow pulse would otherwise carry a DC offset of 2 duty - 1.
                    value = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                            PolyBlep(Wrap01(phase + 1.0 - duty), dt) + (1.0 - 2.0 * duty);
                    break;
                case Wave::Saw:
                    value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                    break;
                case Wave::Triangle:
                    value = 1.0 - 4.0 * std::abs(Wrap01(phase + 0.25) - 0.5);  // rises from 0, as a sine
                    break;
                case Wave::Noise:
                    break;
            }
            phase += dt;
            if (phase >= 1.0) phase -= 1.0;
        }
        out[i] = static_cast<float>(value * level * tone.gain);
        level += levelStep;
        if (i < sweepEnd) hz = exponential ? hz * ratio : hz + slope;
        if ((i + 1) % kPieceTone == 0) co_yield Pause{};
    }
    ApplyFilter(out, tone.filter);
    co_return std::move(out);
}

void MixInto(Signal& dst, const Signal& src, double atSeconds, double gain) {
    MixAt(dst, src, SamplesFor(atSeconds), gain);
}

Signal Mix(const std::vector<Layer>& layers) {
    Signal out;
    for (const Layer& layer : layers) MixInto(out, layer.signal, layer.atSeconds, layer.gain);
    return out;
}

void ApplyFilter(Signal& signal, const Filter& filter) {
    if (signal.empty()) return;
    if (filter.highPassHz > 0.0) {
        const double a = LowPassCoefficient(filter.highPassHz);
        double low = 0.0;
        for (float& x : signal) {
            low += a * (x - low);
            x = static_cast<float>(x - low);
        }
    }
    if (filter.lowPassHz > 0.0) {
        const bool glides = filter.lowPassEndHz > 0.0;
        const double ratio = glides ? std::pow(filter.lowPassEndHz / filter.lowPassHz,
                                               1.0 / static_cast<double>(signal.size()))
                                    : 1.0;
        double cutoff = filter.lowPassHz;
        double a = LowPassCoefficient(cutoff);
        double y = 0.0;
        for (std::size_t i = 0; i < signal.size(); ++i) {
            // Recomputing the coefficient every 32 samples is smooth enough and keeps the glide cheap.
            if (glides && i % 32 == 0) a = LowPassCoefficient(cutoff);
            y += a * (signal[i] - y);
            signal[i] = static_cast<float>(y);
            cutoff *= ratio;
        }
    }
}

void AddEcho(Signal& signal, double delaySeconds, double feedback, int repeats) {
    signal = AddEchoInPieces(std::move(signal), delaySeconds, feedback, repeats).Whole();
}

Piecewise<Signal> AddEchoInPieces(Signal signal, double delaySeconds, double feedback, int repeats) {
    const std::size_t delay = SamplesFor(delaySeconds);
    repeats = std::min(repeats, kMaxEchoes);
    if (delay == 0 || repeats <= 0 || feedback == 0.0 || signal.empty()) co_return std::move(signal);
    const Signal dry = signal;
    double gain = 1.0;
    for (int k = 1; k <= repeats; ++k) {
        gain *= feedback;
        MixAt(signal, dry, delay * static_cast<std::size_t>(k), gain);
        if (k < repeats) co_yield Pause{};
    }
    co_return std::move(signal);
}

void BlockDc(Signal& signal) {
    if (signal.empty()) return;
    // The filter's own response rings on after the input ends; keeping that tail keeps the clip's sum at 0.
    signal.resize(signal.size() + SamplesFor(kDcTailSeconds), 0.0f);
    const double a = LowPassCoefficient(kDcBlockHz);
    double low = 0.0;
    for (float& x : signal) {
        low += a * (x - low);
        x = static_cast<float>(x - low);
    }
}

void RemoveMean(Signal& signal) {
    if (signal.empty()) return;
    double sum = 0.0;
    for (const float x : signal) sum += x;
    const auto mean = static_cast<float>(sum / static_cast<double>(signal.size()));
    for (float& x : signal) x -= mean;
}

void Saturate(Signal& signal, double drive) {
    signal = SaturateInPieces(std::move(signal), drive).Whole();
}

Piecewise<Signal> SaturateInPieces(Signal signal, double drive) {
    if (!(drive > 0.0)) co_return std::move(signal);
    float largest = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (std::isfinite(signal[i])) largest = std::max(largest, std::abs(signal[i]));
        if ((i + 1) % kPieceSamples == 0) co_yield Pause{};
    }
    if (largest == 0.0f) co_return std::move(signal);
    const double in = drive / largest;
    const double out = largest / std::tanh(drive);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        float& x = signal[i];
        if (std::isfinite(x)) x = static_cast<float>(std::tanh(x * in) * out);
        if ((i + 1) % kPieceCurves == 0) co_yield Pause{};
    }
    co_return std::move(signal);
}

AudioClip ToOneShotClip(std::string name, Signal signal, double peak) {
    BlockDc(signal);
    return ToClip(std::move(name), signal, peak);
}

AudioClip ToClip(std::string name, const Signal& signal, double peak) {
    return ToClipInPieces(std::move(name), signal, peak).Whole();
}

Piecewise<AudioClip> ToClipInPieces(std::string name, const Signal& signal, double peak) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = kSampleRate;
    clip.samples.resize(signal.size(), 0);
    float largest = 0.0f;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if (std::isfinite(signal[i])) largest = std::max(largest, std::abs(signal[i]));
        if ((i + 1) % kPieceSamples == 0) co_yield Pause{};
    }
    if (largest == 0.0f) co_return std::move(clip);
    const double scale = std::clamp(peak, 0.0, 1.0) * 32767.0 / largest;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        if ((i + 1) % kPieceSamples == 0) co_yield Pause{};
        if (!std::isfinite(signal[i])) continue;
        const double v = std::clamp(signal[i] * scale, -32767.0, 32767.0);
        clip.samples[i] = static_cast<std::int16_t>(v < 0.0 ? v - 0.5 : v + 0.5);
    }
    co_return std::move(clip);
}

double MidiToHz(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

std::vector<Note> Steps(std::string_view line, int repeat) {
    std::vector<Note> pass;
    int step = 0;
    bool holding = false;  // whether "-" may lengthen the last note
    ForEachToken(line, [&](std::string_view token) {
        if (token == "-") {
            if (holding) ++pass.back().steps;
        } else if (token == "x" || token == "X") {
            pass.push_back({step, 1, 0.0, token == "X" ? 1.0 : 0.6});
            holding = true;
        } else if (const int note = NoteFromToken(token); note >= 0 && note <= 127) {
            pass.push_back({step, 1, MidiToHz(note), 1.0});
            holding = true;
        } else {
            holding = false;
        }
        ++step;
    });
    std::vector<Note> notes;
    for (int r = 0; r < repeat; ++r) {
        for (Note n : pass) {
            n.step += r * step;
            notes.push_back(n);
        }
    }
    return notes;
}

int StepCount(std::string_view line) {
    int count = 0;
    ForEachToken(line, [&](std::string_view) { ++count; });
    return count;
}

int Song::StepCount() const {
    // Bounded so that the product cannot overflow; no song is longer than this.
    const auto part = [](int v) { return std::clamp(v, 0, 1024); };
    return part(bars) * part(beatsPerBar) * part(stepsPerBeat);
}

double Song::StepSeconds() const {
    if (!(bpm > 0.0) || stepsPerBeat <= 0) return 0.0;
    return 60.0 / (bpm * stepsPerBeat);
}

std::size_t Song::Length() const {
    return SamplesFor(StepCount() * StepSeconds());
}

Signal RenderSong(const Song& song, bool loop) {
    return RenderSongInPieces(song, loop).Whole();
}

Piecewise<Signal> RenderSongInPieces(Song song, bool loop) {
    const int total = song.StepCount();
    const std::size_t length = song.Length();
    Signal mix(length, 0.0f);
    if (total == 0 || length == 0) co_return std::move(mix);
    const double stepSeconds = song.StepSeconds();
    // Step starts are spread over the exact length, so a loop holds a whole number of bars with no drift.
    const auto startOf = [&](long long step) {
        return static_cast<std::size_t>(step * static_cast<long long>(length) / total);
    };

    for (const Track& track : song.tracks) {
        // Only a track with an echo needs a buffer of its own; the others go straight into the mix.
        const bool echoes = track.echoRepeats > 0 && track.echoFeedback != 0.0 && track.echoSeconds > 0.0;
        Signal own;
        Signal& part = echoes ? own : mix;
        const double noteGain = echoes ? 1.0 : track.gain;
        std::map<std::pair<double, int>, Signal> rendered;  // repeated notes are made once
        std::size_t mixed = 0;                              // samples mixed since the last pause
        for (const Note& note : track.notes) {
            long long step = note.step;
            if (loop) {
                step = ((step % total) + total) % total;
            } else if (step < 0) {
                continue;
            }
            const std::size_t start = startOf(step);
            if (start > SamplesFor(kMaxSeconds)) continue;
            const Signal* sound = &track.hit;
            if (track.hit.empty()) {
                const int steps = std::clamp(note.steps, 1, total);
                // NaN would break the cache's ordering; anything that is no pitch means the voice's own.
                const double hz = std::isfinite(note.hz) && note.hz > 0.0 ? note.hz : 0.0;
                auto [it, fresh] = rendered.try_emplace({hz, steps});
                if (fresh) {
                    Tone tone = track.voice;
                    if (hz > 0.0) {
                        const double bend = tone.startHz > 0.0 ? tone.endHz / tone.startHz : 1.0;
                        tone.startHz = hz;
                        tone.endHz = hz * bend;
                    }
                    tone.held = steps * stepSeconds * std::clamp(track.legato, 0.0, 1.0);
                    auto render = RenderInPieces(tone);
                    while (!render.Step()) co_yield Pause{};
                    it->second = render.Take();
                    co_yield Pause{};
                }
                sound = &it->second;
            }
            MixAt(part, *sound, start, note.velocity * noteGain);
            mixed += sound->size();
            if (mixed >= kPieceSamples) {
                mixed = 0;
                co_yield Pause{};
            }
        }
        if (echoes) {
            co_yield Pause{};
            auto echo =
                AddEchoInPieces(std::move(own), track.echoSeconds, track.echoFeedback, track.echoRepeats);
            while (!echo.Step()) co_yield Pause{};
            own = echo.Take();
            co_yield Pause{};
            MixAt(mix, own, 0, track.gain);
        }
        co_yield Pause{};
    }

    if (loop) {
        for (std::size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
        mix.resize(length);
    }
    co_return std::move(mix);
}

Signal Kick() {
    // It ends at 55 Hz rather than lower: small speakers play nothing down there, and it would only take the
    // headroom.
    Tone body{.wave = Wave::Sine, .startHz = 160.0, .endHz = 55.0, .sweepSeconds = 0.1, .held = 0.04};
    body.envelope = {.attack = 0.001, .release = 0.26, .exponential = true};
    Tone click{
        .wave = Wave::Noise, .startHz = kSampleRate, .endHz = kSampleRate, .held = 0.002, .gain = 0.45};
    click.envelope = {.attack = 0.0005, .release = 0.006, .exponential = true};
    click.filter.highPassHz = 2000.0;
    return Mix({{Render(body)}, {Render(click)}});
}

Signal Snare() {
    Tone rattle{
        .wave = Wave::Noise, .startHz = kSampleRate, .endHz = kSampleRate, .held = 0.015, .gain = 0.8};
    rattle.envelope = {.attack = 0.001, .release = 0.2, .exponential = true};
    rattle.filter = {.lowPassHz = 9000.0, .highPassHz = 1200.0};
    rattle.seed = 7;
    Tone body{.wave = Wave::Triangle,
              .startHz = 220.0,
              .endHz = 160.0,
              .sweepSeconds = 0.06,
              .held = 0.01,
              .gain = 0.7};
    body.envelope = {.attack = 0.001, .release = 0.11, .exponential = true};
    return Mix({{Render(rattle)}, {Render(body)}});
}

Signal HiHat(bool open) {
    Tone hat{.wave = Wave::Noise, .startHz = kSampleRate, .endHz = kSampleRate, .held = 0.004, .gain = 1.0};
    hat.envelope = {.attack = 0.0008, .release = open ? 0.26 : 0.05, .exponential = true};
    hat.filter.highPassHz = 6000.0;
    hat.seed = open ? 11 : 13;
    return Render(hat);
}

}  // namespace gf::synth
