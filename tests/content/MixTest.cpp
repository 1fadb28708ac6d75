// The game's mix, put together offline from the synthesised clips at their set volumes: what a stretch of a
// level sends to the speakers must carry no DC, stay clear of clipping, keep the music over the gunfire and
// bright enough for a phone's speaker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/sound/SoundBank.h"

namespace gf {
namespace {

constexpr int kRate = 44100;

// Left and right, in full-scale units.
struct Stereo {
    std::vector<double> left, right;
    explicit Stereo(double seconds) : left(static_cast<std::size_t>(seconds * kRate)), right(left.size()) {}
};

const std::vector<SoundDef>& Sounds() {
    static const std::vector<SoundDef> sounds = MakeGameSounds();
    return sounds;
}

const SoundDef& Named(const std::string& name) {
    for (const SoundDef& s : Sounds())
        if (s.name == name) return s;
    ADD_FAILURE() << "no sound " << name;
    return Sounds().front();
}

// Adds the sound at its volume from `at` seconds on, with an equal-power pan (centre: 3 dB down each side,
// at least as loud as a device puts a centred mono source). Loops repeat to the end.
void Add(Stereo& mix, const SoundDef& sound, double at, float pan = 0.0f) {
    const auto& samples = sound.clip->samples;
    if (samples.empty()) return;
    const double angle = (pan + 1.0) * std::numbers::pi / 4.0;
    const double l = std::cos(angle) * sound.volume / 32768.0;
    const double r = std::sin(angle) * sound.volume / 32768.0;
    const auto start = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = start, k = 0; i < mix.left.size(); ++i, ++k) {
        if (k == samples.size()) {
            if (!sound.loop) break;
            k = 0;
        }
        mix.left[i] += l * samples[k];
        mix.right[i] += r * samples[k];
    }
}

double Mean(const std::vector<double>& x) {
    double sum = 0.0;
    for (const double v : x) sum += v;
    return sum / static_cast<double>(x.size());
}

double RmsDb(const std::vector<double>& x) {
    double sum = 0.0;
    for (const double v : x) sum += v * v;
    return 10.0 * std::log10(sum / static_cast<double>(x.size()) + 1e-30);
}

double PeakDb(const std::vector<double>& x) {
    double peak = 0.0;
    for (const double v : x) peak = std::max(peak, std::abs(v));
    return 20.0 * std::log10(peak + 1e-30);
}

// Fourth-order Butterworth high-pass (two biquads), for the share of energy above a frequency.
std::vector<double> HighPass(std::vector<double> x, double hz) {
    for (const double q : {0.5411961, 1.3065630}) {
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, b2 = b0;
        const double a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    return x;
}

std::vector<double> Mono(const SoundDef& sound, double seconds) {
    Stereo s(seconds);
    Add(s, sound, 0.0);
    return s.left;
}

// Fire at six shots a second, spread across the screen, with the kills' score sounds among them.
Stereo Gunfire(const std::string& gun, double seconds) {
    Stereo mix(seconds);
    constexpr float kPans[] = {-0.5f, 0.2f, 0.6f, -0.2f, 0.0f, 0.4f};
    int n = 0;
    for (double t = 0.1; t < seconds; t += 1.0 / 6.0, ++n) Add(mix, Named(gun), t, kPans[n % 6]);
    return mix;
}

TEST(MixTest, ALevelOfMusicAndGunfireHasNoDcAndNoClipping) {
    for (const char* loop : {"Loop1", "Loop2"}) {
        for (const char* gun : {"Gun0", "Gun2", "Gun5", "MGun"}) {
            SCOPED_TRACE(std::string(loop) + " with " + gun);
            Stereo mix = Gunfire(gun, 6.0);
            Add(mix, Named(loop), 0.0);
            // A bomb defused and a balloon burst in the middle of it, off to the sides.
            Add(mix, Named("BombDestroy"), 2.0, -0.6f);
            Add(mix, Named("Blast"), 4.0, 0.6f);
            for (const auto* channel : {&mix.left, &mix.right}) {
                EXPECT_LT(std::abs(Mean(*channel)), 1e-3) << "DC offset";
                EXPECT_LT(PeakDb(*channel), -1.0) << "headroom for the converter";
            }
        }
    }
}

TEST(MixTest, TheLevelEndFanfareOverTheMusicStaysUnclipped) {
    for (const char* loop : {"Loop1", "Loop2"}) {
        SCOPED_TRACE(loop);
        Stereo mix(5.0);
        Add(mix, Named(loop), 0.0);
        Add(mix, Named("Finish"), 0.5);
        Add(mix, Named("Victory"), 1.5);
        Add(mix, Named("PUCoin"), 3.5);
        for (const auto* channel : {&mix.left, &mix.right}) EXPECT_LT(PeakDb(*channel), -1.0);
    }
}

// Before, the gunshot drowned the music; the music now sits clearly over the gunfire, which still cuts
// through.
TEST(MixTest, MusicSitsOverTheGunfire) {
    for (const char* loop : {"Loop1", "Loop2"}) {
        const double music = RmsDb(Mono(Named(loop), 8.0));
        for (const char* gun : {"Gun0", "Gun1", "Gun2", "Gun3", "Gun4", "Gun5", "MGun"}) {
            const Stereo fire = Gunfire(gun, 8.0);
            const double shots = 10.0 * std::log10((std::pow(10.0, RmsDb(fire.left) / 10.0) +
                                                    std::pow(10.0, RmsDb(fire.right) / 10.0)) /
                                                   2.0);
            // The music's stem is centred: 3 dB down each side, as the shots' average is.
            const double gap = music - 3.0103 - shots;
            EXPECT_GE(gap, 3.0) << loop << " over " << gun;
            EXPECT_LE(gap, 9.0) << loop << " over " << gun << ": the shots must still be heard";
        }
    }
}

TEST(MixTest, MusicHasEnoughTopForSmallSpeakers) {
    for (const char* music : {"MainMenu", "Loop1", "Loop2"}) {
        const SoundDef& s = Named(music);
        const std::vector<double> all = Mono(s, s.clip->Seconds());
        const double share = std::pow(10.0, (RmsDb(HighPass(all, 2000.0)) - RmsDb(all)) / 10.0);
        EXPECT_GE(share, 0.02) << music << ": energy above 2 kHz";
    }
}

}  // namespace
}  // namespace gf
