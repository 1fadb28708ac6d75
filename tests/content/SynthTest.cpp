// The synthesiser and the game's sound table made with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "content/sound/GameMusic.h"
#include "content/sound/SoundBank.h"
#include "content/sound/Synth.h"

namespace gf {
namespace {

using synth::Signal;
using synth::Tone;
using synth::Wave;

double Rms(const Signal& s, std::size_t from = 0, std::size_t to = std::numeric_limits<std::size_t>::max()) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double{s[i]} * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Sign changes per second over [from, to): twice the frequency of a plain tone.
double CrossingsPerSecond(const Signal& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return crossings * double{synth::kSampleRate} / static_cast<double>(to - from);
}

Tone Steady(Wave wave, double hz, double seconds) {
    Tone t;
    t.wave = wave;
    t.startHz = t.endHz = hz;
    t.held = seconds;
    return t;
}

// ---- Voices ----

TEST(SynthTone, EveryWaveHasItsPitchLengthAndSoftEdges) {
    for (const Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const Tone tone = Steady(wave, 440.0, 0.5);
        const Signal s = synth::Render(tone);
        ASSERT_EQ(s.size(), synth::SamplesFor(tone.Seconds()));
        EXPECT_NEAR(CrossingsPerSecond(s, 0, s.size()), 880.0, 880.0 * 0.03);
        // No click: it starts from silence and fades back to it.
        EXPECT_LT(std::abs(s.front()), 0.02f);
        EXPECT_LT(std::abs(s.back()), 0.02f);
        EXPECT_GT(Rms(s), 0.4);
    }
}

TEST(SynthTone, SweepsGlideFromStartToEnd) {
    for (const synth::Glide glide : {synth::Glide::Exponential, synth::Glide::Linear}) {
        Tone t = Steady(Wave::Sine, 200.0, 1.0);
        t.endHz = 1600.0;
        t.glide = glide;
        t.envelope.release = 0.0;  // exactly the one-second sweep
        const Signal s = synth::Render(t);
        const std::size_t tenth = s.size() / 10;
        const bool linear = glide == synth::Glide::Linear;
        // Mean frequencies over the first tenth and the ninth tenth of the sweep.
        EXPECT_NEAR(CrossingsPerSecond(s, 0, tenth) / 2, linear ? 270.0 : 222.0, 20.0);
        EXPECT_NEAR(CrossingsPerSecond(s, 8 * tenth, 9 * tenth) / 2, linear ? 1390.0 : 1174.0, 20.0);
        // Half-way, exponential is at the geometric mean (566 Hz) and linear at the arithmetic one (900 Hz).
        const double middle = CrossingsPerSecond(s, 5 * tenth - tenth / 4, 5 * tenth + tenth / 4) / 2;
        EXPECT_NEAR(middle, glide == synth::Glide::Exponential ? 566.0 : 900.0, 60.0);
    }
}

TEST(SynthTone, NoiseIsTheSameForTheSameSeedOnly) {
    Tone t = Steady(Wave::Noise, synth::kSampleRate, 0.2);
    const Signal a = synth::Render(t);
    EXPECT_EQ(a, synth::Render(t));
    t.seed = 2;
    EXPECT_NE(a, synth::Render(t));
    EXPECT_GT(Rms(a), 0.3);
    // A low draw rate holds each value for many samples: far fewer sign changes.
    t.startHz = t.endHz = 500.0;
    const Signal coarse = synth::Render(t);
    EXPECT_LT(CrossingsPerSecond(coarse, 0, coarse.size()), CrossingsPerSecond(a, 0, a.size()) / 20);
}

TEST(SynthEnvelope, FollowsItsStages) {
    const synth::Envelope adsr{0.1, 0.2, 0.5, 0.4, false};
    synth::Envelope percussive = adsr;
    percussive.exponential = true;
    struct Case {
        const synth::Envelope& env;
        double t;
        double held;
        double level;
    };
    const Case cases[] = {
        {adsr, 0.0, 1.0, 0.0},
        {adsr, 0.05, 1.0, 0.5},
        {adsr, 0.1, 1.0, 1.0},
        {adsr, 0.2, 1.0, 0.75},
        {adsr, 0.6, 1.0, 0.5},
        {adsr, 1.2, 1.0, 0.25},
        {adsr, 1.4, 1.0, 0.0},
        {adsr, 9.0, 1.0, 0.0},
        {adsr, -1.0, 1.0, 0.0},
        {adsr, 0.05, 0.05, 0.5},  // released during the attack: falls from where it got to
        {adsr, 0.25, 0.05, 0.25},
        {percussive, 0.3, 1.0, 0.5 + 0.5 * 0.001},
        {percussive, 1.4, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.env.Level(c.t, c.held), c.level, 1e-3) << "t " << c.t << " held " << c.held;
    }
}

TEST(SynthFilter, LowPassKeepsLowsAndHighPassKeepsHighs) {
    const Signal low = synth::Render(Steady(Wave::Sine, 100.0, 0.5));
    const Signal high = synth::Render(Steady(Wave::Sine, 8000.0, 0.5));
    struct Case {
        synth::Filter filter;
        double lowKept;  // share of the 100 Hz tone's level left, at least / at most
        double highKept;
        bool keepsLow;
    };
    const Case cases[] = {
        {{.lowPassHz = 500.0}, 0.95, 0.1, true},
        {{.highPassHz = 3000.0}, 0.05, 0.75, false},
    };
    for (const Case& c : cases) {
        Signal l = low;
        Signal h = high;
        synth::ApplyFilter(l, c.filter);
        synth::ApplyFilter(h, c.filter);
        const double lowShare = Rms(l) / Rms(low);
        const double highShare = Rms(h) / Rms(high);
        if (c.keepsLow) {
            EXPECT_GT(lowShare, c.lowKept);
            EXPECT_LT(highShare, c.highKept);
        } else {
            EXPECT_LT(lowShare, c.lowKept);
            EXPECT_GT(highShare, c.highKept);
        }
    }
    // A falling cutoff darkens the sound as it goes.
    Signal noise = synth::Render(Steady(Wave::Noise, synth::kSampleRate, 1.0));
    synth::ApplyFilter(noise, {.lowPassHz = 8000.0, .lowPassEndHz = 100.0});
    EXPECT_GT(Rms(noise, 0, noise.size() / 4), 3 * Rms(noise, noise.size() * 3 / 4, noise.size()));
}

TEST(SynthMixing, LayersAddAtTheirOffsetsAndEchoesRepeatQuieter) {
    const Signal click = {1.0f};
    const Signal mixed = synth::Mix({{click, 0.0, 0.5}, {click, 0.5, 1.0}, {click, 0.5, 0.25}});
    ASSERT_EQ(mixed.size(), synth::SamplesFor(0.5) + 1);
    EXPECT_FLOAT_EQ(mixed.front(), 0.5f);
    EXPECT_FLOAT_EQ(mixed.back(), 1.25f);

    Signal echoed = click;
    synth::AddEcho(echoed, 0.1, 0.5, 3);
    const std::size_t d = synth::SamplesFor(0.1);
    ASSERT_EQ(echoed.size(), 3 * d + 1);
    EXPECT_FLOAT_EQ(echoed[d], 0.5f);
    EXPECT_FLOAT_EQ(echoed[2 * d], 0.25f);
    EXPECT_FLOAT_EQ(echoed[3 * d], 0.125f);
}

// A DC offset wastes headroom and thumps when a sound starts or stops; it adds up under rapid fire.
TEST(SynthDc, PulsesAndOneShotsCarryNoOffset) {
    for (const double duty : {0.25, 0.3, 0.5, 0.8}) {
        Tone pulse = Steady(Wave::Square, 441.0, 1.0);
        pulse.duty = duty;
        const Signal s = synth::Render(pulse);
        double sum = 0.0;
        for (const float x : s) sum += x;
        EXPECT_NEAR(sum / static_cast<double>(s.size()), 0.0, 0.01) << "duty " << duty;
    }

    // Half a slow sine wave and a step: all offset. The blocker leaves each summing to about 0 and ending
    // quietly.
    Signal hump(synth::SamplesFor(0.05));
    for (std::size_t i = 0; i < hump.size(); ++i)
        hump[i] = static_cast<float>(std::sin(3.14159265 * static_cast<double>(i) / hump.size()));
    for (Signal s : {hump, Signal(synth::SamplesFor(0.2), 0.5f)}) {
        const std::size_t before = s.size();
        double raw = 0.0;
        for (const float x : s) raw += x;
        synth::BlockDc(s);
        EXPECT_GT(s.size(), before) << "the filter's tail is kept";
        double sum = 0.0;
        for (const float x : s) sum += x;
        EXPECT_LT(std::abs(sum), 0.01 * raw);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }

    Signal loop = {0.5f, 1.5f, 0.5f, -0.5f};
    synth::RemoveMean(loop);
    EXPECT_EQ(loop, (Signal{0.0f, 1.0f, 0.0f, -1.0f}));
}

TEST(SynthClip, IsNormalisedToItsPeakWithoutClipping) {
    const AudioClip loud = synth::ToClip("loud", {0.0f, 3.0f, -6.0f, 1.5f}, 0.9);
    EXPECT_EQ(loud.name, "loud");
    EXPECT_EQ(loud.sampleRate, synth::kSampleRate);
    EXPECT_EQ(loud.samples, (std::vector<std::int16_t>{0, 14745, -29490, 7373}));

    const AudioClip full = synth::ToClip("full", {1.0f, -1.0f}, 5.0);  // a peak above full scale is capped
    EXPECT_EQ(full.samples, (std::vector<std::int16_t>{32767, -32767}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(synth::ToClip("odd", {nan, 0.5f}, 0.5).samples, (std::vector<std::int16_t>{0, 16384}));
    EXPECT_EQ(synth::ToClip("quiet", Signal(10, 0.0f)).samples, std::vector<std::int16_t>(10, 0));
}

// ---- Step sequences ----

TEST(SynthSteps, ParsesNotesHoldsRestsAndHits) {
    struct Case {
        const char* line;
        int repeat;
        std::vector<synth::Note> notes;
    };
    const double c4 = synth::MidiToHz(60);
    const Case cases[] = {
        {"C4 - - . E4", 1, {{0, 3, c4}, {4, 1, synth::MidiToHz(64)}}},
        {"60 | x X -", 1, {{0, 1, c4}, {1, 1, 0.0, 0.6}, {2, 2, 0.0, 1.0}}},
        {". - F#3 Bb2",
         1,
         {{2, 1, synth::MidiToHz(54)}, {3, 1, synth::MidiToHz(46)}}},  // a hold after a rest
        {"C-1 G9 A9 H4 128 c4x", 1, {{0, 1, synth::MidiToHz(0)}, {1, 1, synth::MidiToHz(127)}}},
        {"A4 .", 3, {{0, 1, 440.0}, {2, 1, 440.0}, {4, 1, 440.0}}},
        {"", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<synth::Note> notes = synth::Steps(c.line, c.repeat);
        ASSERT_EQ(notes.size(), c.notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].step, c.notes[i].step);
            EXPECT_EQ(notes[i].steps, c.notes[i].steps);
            EXPECT_NEAR(notes[i].hz, c.notes[i].hz, 1e-9);
            EXPECT_DOUBLE_EQ(notes[i].velocity, c.notes[i].velocity);
        }
    }
    EXPECT_EQ(synth::StepCount("C4 - | . E4"), 4);
    EXPECT_NEAR(synth::MidiToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(synth::MidiToHz(81), 880.0, 1e-9);
    EXPECT_NEAR(c4, 261.6256, 1e-3);
}

// A song of one held sine note that rings over the end of the loop.
synth::Song HeldOverTheSeam() {
    synth::Song song;
    song.bpm = 120.0;
    song.bars = 2;
    synth::Track pad;
    // 110.25 Hz puts the seam on a crest of the wave, where cutting the note off would jump the most.
    pad.voice = Steady(Wave::Sine, 110.25, 0.0);
    pad.voice.envelope = {0.01, 0.0, 1.0, 1.0, false};
    pad.legato = 1.0;
    pad.notes = {{24, 8, 110.25, 1.0}};  // the last two beats, then a one-second release past the end
    song.tracks = {pad};
    return song;
}

TEST(SynthSong, LoopsAreWholeBarsAndWrapTheirTailsSeamlessly) {
    const synth::Song song = HeldOverTheSeam();
    EXPECT_EQ(song.Length(), 4u * synth::kSampleRate);  // 2 bars of 4 beats at 120 bpm
    const Signal loop = synth::RenderSong(song, true);
    ASSERT_EQ(loop.size(), song.Length());
    // The note is still sounding at the seam; across it the wave carries on as smoothly as anywhere else.
    EXPECT_GT(std::abs(loop.back()), 0.9f);
    EXPECT_LT(std::abs(loop.front() - loop.back()), 0.01f);
    EXPECT_GT(Rms(loop, 0, synth::kSampleRate / 2), 0.2) << "the release rings on at the start";

    const Signal once = synth::RenderSong(song, false);
    EXPECT_EQ(once.size(), song.Length() + synth::SamplesFor(1.0));
    EXPECT_LT(Rms(once, 0, synth::kSampleRate / 2), 1e-6) << "played once, nothing comes before the note";

    // A note placed at or past the end comes round to the start.
    synth::Song late = song;
    late.tracks[0].notes = {{32 + 4, 2, 110.25, 1.0}};
    const Signal wrapped = synth::RenderSong(late, true);
    const std::size_t beat = synth::kSampleRate / 2;
    EXPECT_LT(Rms(wrapped, 0, beat), 1e-6);
    EXPECT_GT(Rms(wrapped, beat, 2 * beat), 0.2);
}

TEST(SynthSong, DrumTracksPlayTheirHitOnEveryNote) {
    synth::Song song;
    song.bpm = 120.0;
    song.bars = 1;
    synth::Track drum;
    drum.hit = {1.0f, 0.5f};
    drum.notes = synth::Steps("X . . . x . . . X . . . . . . .");
    song.tracks = {drum};
    const Signal s = synth::RenderSong(song, true);
    const std::size_t beat = synth::kSampleRate / 2;
    EXPECT_FLOAT_EQ(s[0], 1.0f);
    EXPECT_FLOAT_EQ(s[1], 0.5f);
    EXPECT_FLOAT_EQ(s[beat], 0.6f);
    EXPECT_FLOAT_EQ(s[2 * beat], 1.0f);
    EXPECT_FLOAT_EQ(s[3 * beat], 0.0f);
}

// ---- The game's sounds ----

// Made once for all the checks below: the whole table takes a while under the sanitizers.
class GameSoundsTest : public ::testing::Test {
protected:
    static const std::vector<SoundDef>& Sounds() {
        static const std::vector<SoundDef> sounds = MakeGameSounds();
        return sounds;
    }
    static const SoundDef* Find(const std::string& name) {
        for (const SoundDef& s : Sounds()) {
            if (s.name == name) return &s;
        }
        return nullptr;
    }
    const std::vector<SoundDef>* sounds = &Sounds();
};

const char* const kMusic[] = {"MainMenu", "Loop1", "Loop2"};

TEST_F(GameSoundsTest, EveryNameTheGamePlaysIsThereOnce) {
    std::vector<std::string> required = {
        "MainMenu",       "Level",     "Loop1",       "Loop2",   "Finish",   "Victory",      "PUCoin",
        "Complete",       "PUDestroy", "Infinite",    "Blaster", "MGun",     "MissileStart", "MissileLaunch",
        "MissileDestroy", "Blast",     "BombDestroy", "Land4",   "VDestroy", "Error",        "Buy",
        "Select",         "Upgrade",   "Reward",      "Click"};
    required.insert(required.end(), kGunSoundNames.begin(), kGunSoundNames.end());
    std::map<std::string, int> count;
    for (const SoundDef& s : *sounds) ++count[s.name];
    for (const std::string& name : required) EXPECT_EQ(count[name], 1) << name;
    for (const auto& [name, n] : count) EXPECT_EQ(n, 1) << name;
}

TEST_F(GameSoundsTest, MusicLoopsAndEverythingElsePlaysOnce) {
    for (const SoundDef& s : *sounds) {
        const bool music = std::find(std::begin(kMusic), std::end(kMusic), s.name) != std::end(kMusic);
        EXPECT_EQ(s.loop, music) << s.name;
        EXPECT_GT(s.volume, 0.0f) << s.name;
        EXPECT_LE(s.volume, 1.0f) << s.name;
        EXPECT_GT(s.pitch, 0.0f) << s.name;
    }
    // The loops are whole bars of their songs, 8 to 16 s long.
    const std::pair<const char*, synth::Song> songs[] = {
        {"MainMenu", music::MainMenu()}, {"Loop1", music::Loop1()}, {"Loop2", music::Loop2()}};
    for (const auto& [name, song] : songs) {
        const SoundDef* s = Find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->clip->samples.size(), song.Length()) << name;
        EXPECT_GE(s->clip->Seconds(), 8.0) << name;
        EXPECT_LE(s->clip->Seconds(), 16.0) << name;
    }
    EXPECT_NE(Find("Loop1")->clip->samples.size(), Find("Loop2")->clip->samples.size());
}

TEST_F(GameSoundsTest, SongsFitTheirBars) {
    for (const synth::Song& song : {music::MainMenu(), music::Loop1(), music::Loop2(), music::LevelJingle(),
                                    music::Victory(), music::GameOver()}) {
        for (const synth::Track& track : song.tracks) {
            for (const synth::Note& n : track.notes) {
                EXPECT_GE(n.step, 0);
                EXPECT_LE(n.step + n.steps, song.StepCount()) << "a step line longer than the song";
            }
        }
    }
}

// Checks a clip shared by the table and the extra sounds.
void ExpectGoodClip(const AudioClip& clip, bool loops) {
    SCOPED_TRACE(clip.name);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.sampleRate, 44100);
    int peak = 0;
    for (const std::int16_t x : clip.samples) peak = std::max(peak, std::abs(int{x}));
    EXPECT_GT(peak, 16000) << "loud enough";
    EXPECT_LT(peak, 32767) << "not clipped";
    double sum = 0.0;
    for (const std::int16_t x : clip.samples) sum += x;
    EXPECT_LT(std::abs(sum / static_cast<double>(clip.samples.size())), 0.002 * 32767) << "no DC offset";
    const int seam = std::abs(clip.samples.back() - clip.samples.front());
    if (loops) {
        // The jump from the last sample back to the first must be no bigger than an ordinary step of the
        // clip.
        std::vector<int> steps;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) {
            steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
        }
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 9 / 10, steps.end());
        EXPECT_LE(seam, steps[steps.size() * 9 / 10]);
    } else {
        // One-shots start and end in silence, so they neither click on nor off.
        EXPECT_LE(std::abs(int{clip.samples.front()}), 330);
        EXPECT_LE(std::abs(int{clip.samples.back()}), 330);
    }
}

TEST_F(GameSoundsTest, ClipsAreLoudUnclippedAndClickFree) {
    for (const SoundDef& s : *sounds) {
        ASSERT_NE(s.clip, nullptr) << s.name;
        ExpectGoodClip(*s.clip, s.loop);
    }
    for (const auto& clip :
         {MakeLandingThud(), MakeScoreTick(), MakeScoreChime(), MakeBombTick(), MakeHitThud()}) {
        ASSERT_NE(clip, nullptr);
        ExpectGoodClip(*clip, false);
        EXPECT_LT(clip->Seconds(), 0.6) << clip->name << " is played often and must be short";
    }
}

TEST_F(GameSoundsTest, GunsSoundDistinctAndShotsStayShort) {
    for (std::size_t i = 0; i < kGunSoundNames.size(); ++i) {
        const SoundDef* gun = Find(kGunSoundNames[i]);
        ASSERT_NE(gun, nullptr);
        EXPECT_LT(gun->clip->Seconds(), 1.0) << gun->name;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(gun->clip->samples, Find(kGunSoundNames[j])->clip->samples);
    }
    EXPECT_LT(Find("MGun")->clip->Seconds(), 0.15) << "the machine gun fires many shots a second";
}

TEST_F(GameSoundsTest, SynthesisIsDeterministic) {
    const std::vector<SoundDef> again = MakeGameSounds();
    ASSERT_EQ(again.size(), sounds->size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].clip->samples, (*sounds)[i].clip->samples) << again[i].name;
    }
}

// A game starts with the recipes and makes the clips later: each recipe makes its sound's very samples,
// with the same name and settings, and carries no clip of its own. Made a piece at a time (as the browser
// does, over frames), it makes them too, and the music is made in many small pieces.
TEST_F(GameSoundsTest, RecipesMakeTheSameSet) {
    const std::vector<SoundDef> recipes = GameSoundRecipes();
    ASSERT_EQ(recipes.size(), sounds->size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const SoundDef& a = recipes[i];
        const SoundDef& b = (*sounds)[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.clip, nullptr) << a.name;
        ASSERT_TRUE(a.make) << a.name;
        const std::shared_ptr<const AudioClip> made = a.make().Whole();
        ASSERT_NE(made, nullptr) << a.name;
        EXPECT_EQ(made->samples, b.clip->samples) << a.name;
        EXPECT_EQ(made->name, b.clip->name);

        ClipJob job = a.make();
        int pieces = 1;
        while (!job.Step()) ++pieces;
        const std::shared_ptr<const AudioClip> piecewise = job.Take();
        ASSERT_NE(piecewise, nullptr) << a.name;
        EXPECT_EQ(piecewise->samples, b.clip->samples) << a.name << " made in " << pieces << " pieces";
        // A fifth of a second of music a piece or less: a few milliseconds of synthesis.
        if (a.loop) {
            EXPECT_GT(pieces, 5 * b.clip->Seconds()) << a.name;
        }
        EXPECT_EQ(a.volume, b.volume) << a.name;
        EXPECT_EQ(a.pitch, b.pitch) << a.name;
        EXPECT_EQ(a.loop, b.loop) << a.name;
        EXPECT_EQ(a.variation, b.variation) << a.name;
    }
}

}  // namespace
}  // namespace gf
