#include "content/sound/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

#include "content/sound/GameMusic.h"
#include "content/sound/SoundNames.h"
#include "content/sound/Synth.h"
#include "platform/Threads.h"

namespace gf {
namespace {

using synth::Filter;
using synth::Layer;
using synth::Mix;
using synth::Render;
using synth::Signal;
using synth::Tone;
using synth::Wave;

constexpr double kWhite = synth::kSampleRate;
// Music sits well up in the mix, over the effects: it is the bed they play over, and what carries on a
// phone's small speaker. The two level loops are set to the same loudness; the menu's music plays alone, so
// it needs less.
constexpr float kLoop1Volume = 0.72f;
constexpr float kLoop2Volume = 0.54f;
constexpr float kMenuMusicVolume = 0.56f;
// How hard a song's peaks are rounded off before it is normalised (see synth::Saturate).
constexpr double kSongDrive = 2.5;
constexpr double kBlastDrive = 2.5;
constexpr double kShotDrive = 2.0;
// The spread of repeated impacts from play to play.
constexpr float kShotVariation = 0.08f;
constexpr float kImpactVariation = 0.05f;

// A struck sound: a quick rise, then an exponential fall over `seconds` while the pitch sweeps.
Tone Pluck(Wave wave, double fromHz, double toHz, double seconds, double gain = 1.0) {
    Tone t{
        .wave = wave, .startHz = fromHz, .endHz = toHz, .sweepSeconds = seconds, .held = 0.003, .gain = gain};
    t.envelope = {.attack = 0.002, .release = seconds, .exponential = true};
    return t;
}

// A sound held at full level for `held` seconds, then faded out over `release`.
Tone Held(Wave wave, double fromHz, double toHz, double held, double release, double gain = 1.0) {
    Tone t{.wave = wave, .startHz = fromHz, .endHz = toHz, .held = held, .gain = gain};
    t.envelope = {.attack = 0.005, .release = release};
    return t;
}

// Filtered noise that falls away over `seconds`. rateHz below kWhite gives a coarser, rumbling grain.
Tone Noise(double seconds, Filter filter, double gain, std::uint32_t seed, double rateHz = kWhite) {
    Tone t{.wave = Wave::Noise, .startHz = rateHz, .endHz = rateHz, .held = 0.003, .gain = gain};
    t.envelope = {.attack = 0.001, .release = seconds, .exponential = true};
    t.filter = filter;
    t.seed = seed;
    return t;
}

Signal Echoed(Signal s, double delaySeconds, double feedback, int repeats) {
    synth::AddEcho(s, delaySeconds, feedback, repeats);
    return s;
}

// Notes one after another, each a pluck that rings for `ring` seconds.
Signal Arpeggio(Wave wave, std::initializer_list<int> midi, double every, double ring, double gain = 1.0) {
    std::vector<Layer> layers;
    double at = 0.0;
    for (const int note : midi) {
        const double hz = synth::MidiToHz(note);
        layers.push_back({Render(Pluck(wave, hz, hz, ring, gain)), at});
        at += every;
    }
    return Mix(layers);
}

// An explosion: a noise body whose brightness falls away over a sine boom.
Signal Explosion(double seconds, double boomHz, double grainHz, std::uint32_t seed) {
    Tone rumble = Noise(seconds, {.lowPassHz = 4000.0, .lowPassEndHz = 150.0}, 1.0, seed, grainHz);
    Tone crack = Noise(0.07, {.highPassHz = 2000.0}, 0.5, seed + 1);
    Tone boom = Pluck(Wave::Sine, boomHz, boomHz * 0.32, seconds * 0.8, 1.1);
    Signal s = Mix({{Render(rumble)}, {Render(crack)}, {Render(boom)}});
    // Noise bursts have tall, rare peaks: rounding them off lets the blast be as loud at less peak.
    synth::Saturate(s, kBlastDrive);
    return s;
}

std::shared_ptr<const AudioClip> Clip(const char* name, const Signal& s) {
    return std::make_shared<const AudioClip>(synth::ToOneShotClip(name, s));
}

// A song is made in pieces, so that without a worker it can be spread over frames.
ClipJob SongClip(const char* name, synth::Song (*make)(), bool loop) {
    auto render = synth::RenderSongInPieces(make(), loop);
    while (!render.Step()) co_yield Pause{};
    auto saturate = synth::SaturateInPieces(render.Take(), kSongDrive);
    while (!saturate.Step()) co_yield Pause{};
    Signal s = saturate.Take();
    co_yield Pause{};
    if (loop) {
        // A loop keeps its exact length.
        synth::RemoveMean(s);
        co_yield Pause{};
        auto clip = synth::ToClipInPieces(name, s);
        while (!clip.Step()) co_yield Pause{};
        co_return std::make_shared<const AudioClip>(clip.Take());
    }
    co_return Clip(name, s);
}

Signal Click() {
    return Mix({{Render(Pluck(Wave::Sine, 1800.0, 1100.0, 0.04))},
                {Render(Pluck(Wave::Square, 3600.0, 3600.0, 0.01, 0.15))}});
}

Signal Select() {
    Signal s = Mix({{Render(Pluck(Wave::Square, 1319.0, 1319.0, 0.08, 0.7))},
                    {Render(Pluck(Wave::Square, 1976.0, 1976.0, 0.14, 0.7)), 0.06}});
    synth::ApplyFilter(s, {.lowPassHz = 5000.0});
    return s;
}

Signal Buy() {
    Tone ring = Pluck(Wave::Sine, 2637.0, 2637.0, 0.4, 0.5);
    ring.vibratoHz = 9.0;
    ring.vibratoSemitones = 0.15;
    return Mix({{Render(Noise(0.03, {.highPassHz = 5000.0}, 0.5, 21))},
                {Render(Pluck(Wave::Square, 988.0, 988.0, 0.08, 0.6))},
                {Render(Pluck(Wave::Square, 1319.0, 1319.0, 0.3, 0.6)), 0.07},
                {Render(ring), 0.07},
                {Render(Pluck(Wave::Sine, 3951.0, 3951.0, 0.25, 0.3)), 0.1}});
}

Signal Upgrade() {
    Signal s = Mix({{Arpeggio(Wave::Square, {72, 76, 79, 84, 88}, 0.05, 0.12, 0.5)},
                    {Arpeggio(Wave::Triangle, {72, 76, 79, 84, 88}, 0.05, 0.35, 0.7)}});
    synth::ApplyFilter(s, {.lowPassHz = 6000.0});
    return Echoed(s, 0.09, 0.35, 3);
}

Signal Reward() {
    Signal s = Mix({{Arpeggio(Wave::Triangle, {79, 84, 88, 91, 96}, 0.06, 0.5)},
                    {Arpeggio(Wave::Square, {67, 72, 76, 79, 84}, 0.06, 0.2, 0.35)},
                    {Render(Noise(0.5, {.highPassHz = 8000.0}, 0.15, 31)), 0.3}});
    return Echoed(s, 0.11, 0.4, 4);
}

Signal Error() {
    // Two short, slightly detuned low buzzes.
    const Signal buzz = Mix({{Render(Held(Wave::Square, 98.0, 98.0, 0.12, 0.03, 0.6))},
                             {Render(Held(Wave::Saw, 104.0, 104.0, 0.12, 0.03, 0.6))}});
    Signal s = Mix({{buzz}, {buzz, 0.17}});
    synth::ApplyFilter(s, {.lowPassHz = 1500.0});
    return s;
}

Signal Coin() {
    Tone high = Held(Wave::Square, 1319.0, 1319.0, 0.05, 0.0, 0.6);
    high.envelope = {.attack = 0.002, .decay = 0.3, .sustain = 0.0, .release = 0.05, .exponential = true};
    high.held = 0.3;
    Tone shimmer = Pluck(Wave::Sine, 2637.0, 2637.0, 0.35, 0.35);
    shimmer.vibratoHz = 7.0;
    shimmer.vibratoSemitones = 0.2;
    Signal s = Mix({{Render(Held(Wave::Square, 988.0, 988.0, 0.06, 0.01, 0.6))},
                    {Render(high), 0.07},
                    {Render(shimmer), 0.07}});
    synth::ApplyFilter(s, {.lowPassHz = 7000.0});
    return Echoed(s, 0.11, 0.3, 2);
}

Signal PowerUpCollected() {
    return Mix({{Render(Pluck(Wave::Triangle, 400.0, 1800.0, 0.18))},
                {Render(Noise(0.08, {.highPassHz = 3000.0}, 0.3, 41))}});
}

Signal Infinite() {
    Tone rise = Held(Wave::Square, 220.0, 880.0, 0.5, 0.15, 0.7);
    rise.duty = 0.3;
    rise.vibratoHz = 12.0;
    rise.vibratoSemitones = 0.3;
    rise.filter.lowPassHz = 3000.0;
    Tone octave = rise;
    octave.wave = Wave::Triangle;
    octave.startHz *= 2.0;
    octave.endHz *= 2.0;
    octave.gain = 0.4;
    return Echoed(Mix({{Render(rise)}, {Render(octave)}}), 0.12, 0.3, 2);
}

Signal Blaster() {
    Tone charge = Held(Wave::Saw, 150.0, 1500.0, 0.3, 0.02, 0.6);
    charge.envelope.attack = 0.1;
    charge.filter.lowPassHz = 4000.0;
    return Mix({{Render(charge)},
                {Render(Pluck(Wave::Square, 1200.0, 200.0, 0.25, 0.7)), 0.3},
                {Render(Noise(0.2, {.lowPassHz = 6000.0}, 0.5, 51)), 0.3}});
}

Signal MachineGun() {
    // Short enough to fire many times a second without smearing.
    return Mix({{Render(Noise(0.05, {.lowPassHz = 6000.0, .highPassHz = 1000.0}, 0.6, 61))},
                {Render(Pluck(Wave::Sine, 200.0, 80.0, 0.07, 0.9))},
                {Render(Pluck(Wave::Triangle, 900.0, 300.0, 0.03, 0.25))}});
}

Signal MissileStart() {
    return Mix({{Render(Pluck(Wave::Sine, 220.0, 90.0, 0.12))},
                {Render(Noise(0.25, {.lowPassHz = 2000.0, .lowPassEndHz = 600.0}, 0.5, 71))}});
}

Signal MissileLaunch() {
    Tone whoosh = Noise(0.3, {.lowPassHz = 500.0, .lowPassEndHz = 4000.0}, 0.8, 81);
    whoosh.envelope = {.attack = 0.05, .release = 0.3};
    whoosh.held = 0.3;
    Tone whine = Held(Wave::Saw, 200.0, 700.0, 0.4, 0.2, 0.3);
    whine.filter.lowPassHz = 1500.0;
    return Mix({{Render(whoosh)}, {Render(whine)}});
}

Signal BombDestroyed() {
    Signal s = Mix({{Render(Noise(0.4, {.lowPassHz = 5000.0, .lowPassEndHz = 400.0}, 0.9, 91))},
                    {Render(Pluck(Wave::Sine, 140.0, 50.0, 0.3))},
                    {Render(Pluck(Wave::Square, 1500.0, 300.0, 0.2, 0.3))}});
    synth::Saturate(s, kBlastDrive);
    return s;
}

Signal BossHit() {
    // Inharmonic partials read as metal.
    Signal s = Mix({{Render(Pluck(Wave::Square, 233.0, 220.0, 0.18, 0.5))},
                    {Render(Pluck(Wave::Square, 347.0, 340.0, 0.15, 0.4))},
                    {Render(Pluck(Wave::Sine, 1230.0, 1200.0, 0.12, 0.3))},
                    {Render(Noise(0.02, {.highPassHz = 4000.0}, 0.4, 101))}});
    synth::ApplyFilter(s, {.lowPassHz = 6000.0});
    return s;
}

Signal VirusSquelch() {
    return Mix({{Render(Pluck(Wave::Sine, 700.0, 90.0, 0.2))},
                {Render(Pluck(Wave::Triangle, 1400.0, 180.0, 0.12, 0.4))},
                {Render(Noise(0.08, {.lowPassHz = 1500.0}, 0.4, 111))}});
}

Signal Finish() {
    Tone tada = Held(Wave::Triangle, synth::MidiToHz(84), synth::MidiToHz(84), 0.4, 0.3);
    Tone brass = Held(Wave::Square, synth::MidiToHz(79), synth::MidiToHz(79), 0.1, 0.05, 0.4);
    brass.filter.lowPassHz = 3000.0;
    Tone brass2 = brass;
    brass2.startHz = brass2.endHz = synth::MidiToHz(84);
    brass2.held = 0.4;
    brass2.envelope.release = 0.3;
    return Echoed(Mix({{Render(brass)}, {Render(brass2), 0.12}, {Render(tada), 0.12}}), 0.1, 0.3, 2);
}

// Guns, by number: pistol pop, rifle crack, shotgun boom, laser zap, plasma, heavy cannon. They fire several
// times a second, so each is short and its noise is kept out of the harshest band above 6 kHz.
Signal Pistol() {
    return Mix({{Render(Noise(0.045, {.lowPassHz = 5500.0, .highPassHz = 900.0}, 0.55, 121))},
                {Render(Pluck(Wave::Sine, 260.0, 90.0, 0.07))},
                {Render(Pluck(Wave::Triangle, 1300.0, 500.0, 0.02, 0.25))}});
}

Signal Rifle() {
    Signal s = Mix({{Render(Noise(0.035, {.lowPassHz = 5500.0, .highPassHz = 1500.0}, 0.7, 131))},
                    {Render(Noise(0.12, {.lowPassHz = 2500.0}, 0.5, 132))},
                    {Render(Pluck(Wave::Sine, 190.0, 70.0, 0.11, 0.8))}});
    return Echoed(s, 0.07, 0.2, 1);  // slap-back off the walls
}

Signal Shotgun() {
    return Mix({{Render(Noise(0.32, {.lowPassHz = 3000.0, .lowPassEndHz = 300.0}, 1.0, 141, 12000.0))},
                {Render(Noise(0.04, {.lowPassHz = 6000.0, .highPassHz = 2000.0}, 0.5, 142))},
                {Render(Pluck(Wave::Sine, 110.0, 45.0, 0.28, 1.1))}});
}

Signal Laser() {
    Tone zap = Pluck(Wave::Square, 1800.0, 200.0, 0.15, 0.8);
    zap.duty = 0.3;
    zap.filter.lowPassHz = 4000.0;
    return Mix({{Render(zap)}, {Render(Pluck(Wave::Saw, 2400.0, 400.0, 0.1, 0.15))}});
}

Signal Plasma() {
    Tone wobble = Pluck(Wave::Saw, 600.0, 150.0, 0.3, 0.8);
    wobble.vibratoHz = 30.0;
    wobble.vibratoSemitones = 1.5;
    wobble.filter.lowPassHz = 2500.0;
    return Mix({{Render(wobble)}, {Render(Pluck(Wave::Sine, 300.0, 80.0, 0.25, 0.7))}});
}

// A shot's crack is a tall, short peak over a quieter body; rounded off, the shot is no quieter and leaves
// the music its headroom.
Signal Shot(Signal s) {
    synth::Saturate(s, kShotDrive);
    return s;
}

Signal Cannon() {
    return Echoed(Explosion(0.42, 80.0, 5000.0, 151), 0.15, 0.2, 1);
}

}  // namespace

namespace {

// One sound of the bank: how to make its clip, and how it plays.
struct Recipe {
    const char* name;
    ClipMaker make;
    float volume;
    float pitch;
    bool loop;
    float variation = 0.0f;
};

std::vector<Recipe> GameRecipes() {
    const auto clip = [](const char* name, Signal (*make)()) {
        return [name, make] { return MadeInOne([name, make] { return Clip(name, make()); }); };
    };
    const auto song = [](const char* name, synth::Song (*make)(), bool loop) {
        return [name, make, loop] { return SongClip(name, make, loop); };
    };
    // A clip made in one piece by its own lambda.
    const auto once = [](std::function<std::shared_ptr<const AudioClip>()> make) {
        return [make] { return MadeInOne(make); };
    };
    std::vector<Recipe> recipes = {
        {sounds::MainMenu, song(sounds::MainMenu, music::MainMenu, true), kMenuMusicVolume, 1.0f, true},
        {sounds::Level, song(sounds::Level, music::LevelJingle, false), 0.6f, 1.0f, false},
        {sounds::Loop1, song(sounds::Loop1, music::Loop1, true), kLoop1Volume, 1.0f, true},
        {sounds::Loop2, song(sounds::Loop2, music::Loop2, true), kLoop2Volume, 1.0f, true},
        {sounds::Finish, clip(sounds::Finish, Finish), 0.55f, 1.0f, false},
        {sounds::Victory, song(sounds::Victory, music::Victory, false), 0.6f, 1.0f, false},
        {sounds::PUCoin, clip(sounds::PUCoin, Coin), 0.4f, 1.0f, false},
        {sounds::Complete, song(sounds::Complete, music::GameOver, false), 0.6f, 1.0f, false},
        {sounds::PUDestroy, clip(sounds::PUDestroy, PowerUpCollected), 0.45f, 1.0f, false},
        {sounds::Infinite, clip(sounds::Infinite, Infinite), 0.4f, 1.0f, false},
        {sounds::Blaster, clip(sounds::Blaster, Blaster), 0.45f, 1.0f, false},
        {sounds::MGun, once([] { return Clip(sounds::MGun, Shot(MachineGun())); }), 0.42f, 1.0f, false,
         kShotVariation},
        {sounds::MissileStart, clip(sounds::MissileStart, MissileStart), 0.4f, 1.0f, false},
        {sounds::MissileLaunch, clip(sounds::MissileLaunch, MissileLaunch), 0.4f, 1.0f, false},
        {sounds::MissileDestroy,
         once([] { return Clip(sounds::MissileDestroy, Explosion(0.5, 120.0, 8000.0, 161)); }), 0.6f, 1.0f,
         false, kImpactVariation},
        {sounds::Blast,
         once([] { return Clip(sounds::Blast, Echoed(Explosion(1.2, 90.0, 6000.0, 171), 0.18, 0.3, 2)); }),
         0.6f, 1.0f, false},
        {sounds::BombDestroy, clip(sounds::BombDestroy, BombDestroyed), 0.55f, 1.0f, false},
        {sounds::Land4, clip(sounds::Land4, BossHit), 0.6f, 1.0f, false, kImpactVariation},
        {sounds::VDestroy, clip(sounds::VDestroy, VirusSquelch), 0.55f, 1.0f, false, kImpactVariation},
        {sounds::Error, clip(sounds::Error, Error), 0.5f, 1.0f, false},
        {sounds::Buy, clip(sounds::Buy, Buy), 0.8f, 1.0f, false},
        {sounds::Select, clip(sounds::Select, Select), 0.6f, 1.0f, false},
        {sounds::Upgrade, clip(sounds::Upgrade, Upgrade), 0.75f, 1.0f, false},
        {sounds::Reward, clip(sounds::Reward, Reward), 0.8f, 1.0f, false},
        {sounds::Click, clip(sounds::Click, Click), 0.6f, 1.0f, false},
    };
    Signal (*const guns[])() = {Pistol, Rifle, Shotgun, Laser, Plasma, Cannon};
    // Set so that steady fire from any gun is equally loud, and some 5 dB under the music: the shot is the
    // most repeated sound of the game.
    constexpr float kGunVolume[] = {0.48f, 0.43f, 0.31f, 0.37f, 0.27f, 0.2f};
    for (std::size_t i = 0; i < kGunSoundNames.size(); ++i) {
        const auto shot =
            once([name = kGunSoundNames[i], make = guns[i]] { return Clip(name, Shot(make())); });
        recipes.push_back({kGunSoundNames[i], shot, kGunVolume[i], 1.0f, false, kShotVariation});
    }
    return recipes;
}

// Synthesis is most of a fresh program's start-up. Every clip is made from its own recipe and fixed seeds,
// touching nothing shared, so a few threads make them side by side with the same samples.
constexpr unsigned kMaxSynthThreads = 2;

void MakeClips(const std::vector<Recipe>& recipes, std::vector<std::shared_ptr<const AudioClip>>& clips,
               unsigned maxThreads) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < recipes.size(); i = next++) clips[i] = recipes[i].make().Whole();
    };
    const unsigned threads =
        kThreadsAvailable ? std::clamp(std::thread::hardware_concurrency(), 1u, maxThreads) : 1u;
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the rest is made here
        }
    }
    work();
    for (std::thread& h : helpers) h.join();
}

std::vector<SoundDef> SynthesiseGameSounds(unsigned maxThreads) {
    const std::vector<Recipe> recipes = GameRecipes();
    std::vector<std::shared_ptr<const AudioClip>> clips(recipes.size());
    MakeClips(recipes, clips, maxThreads);
    std::vector<SoundDef> sounds;
    sounds.reserve(recipes.size());
    for (std::size_t i = 0; i < recipes.size(); ++i)
        sounds.push_back({recipes[i].name,
                          std::move(clips[i]),
                          recipes[i].volume,
                          recipes[i].pitch,
                          recipes[i].loop,
                          recipes[i].variation,
                          {}});
    return sounds;
}

}  // namespace

std::vector<SoundDef> MakeGameSounds() {
    return SynthesiseGameSounds(kMaxSynthThreads);
}

std::vector<SoundDef> GameSoundRecipes() {
    std::vector<SoundDef> sounds;
    for (Recipe& r : GameRecipes())
        sounds.push_back({r.name, nullptr, r.volume, r.pitch, r.loop, r.variation, std::move(r.make)});
    return sounds;
}

// Every level's build asks for these: each is made once and shared, clips being never changed.
std::shared_ptr<const AudioClip> MakeLandingThud() {
    static const std::shared_ptr<const AudioClip> clip =
        Clip("LandingThud", Mix({{Render(Pluck(Wave::Sine, 90.0, 40.0, 0.2))},
                                 {Render(Noise(0.12, {.lowPassHz = 400.0}, 0.6, 181))}}));
    return clip;
}

std::shared_ptr<const AudioClip> MakeScoreTick() {
    static const std::shared_ptr<const AudioClip> clip =
        Clip("ScoreTick", Render(Pluck(Wave::Triangle, 2000.0, 2000.0, 0.02)));
    return clip;
}

std::shared_ptr<const AudioClip> MakeScoreChime() {
    // A bell: a partial 2.76 times the fundamental, as a struck bar has.
    static const std::shared_ptr<const AudioClip> clip =
        Clip("ScoreChime", Mix({{Render(Pluck(Wave::Sine, 1568.0, 1568.0, 0.4))},
                                {Render(Pluck(Wave::Sine, 1568.0 * 2.76, 1568.0 * 2.76, 0.2, 0.35))},
                                {Render(Pluck(Wave::Sine, 2349.0, 2349.0, 0.3, 0.4)), 0.04}}));
    return clip;
}

std::shared_ptr<const AudioClip> MakeBombTick() {
    static const std::shared_ptr<const AudioClip> clip =
        Clip("BombTick", Mix({{Render(Noise(0.015, {.highPassHz = 3000.0}, 0.6, 191))},
                              {Render(Pluck(Wave::Sine, 1000.0, 1000.0, 0.03))}}));
    return clip;
}

std::shared_ptr<const AudioClip> MakeHitThud() {
    static const std::shared_ptr<const AudioClip> clip =
        Clip("HitThud", Mix({{Render(Pluck(Wave::Sine, 220.0, 90.0, 0.06))},
                             {Render(Noise(0.05, {.lowPassHz = 1200.0}, 0.5, 201))}}));
    return clip;
}

}  // namespace gf
