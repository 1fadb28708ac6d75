// AudioSource on the silent backend: playing state over time, loop, restart, stop, pitch and mute.
#include <memory>

#include "platform/AudioSource.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

std::shared_ptr<const AudioClip> Clip(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return clip;
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSource& Source(double clipSeconds) {
        auto& s = Make("audio").AddComponent<AudioSource>();
        s.clip = Clip(clipSeconds);
        Frames(1);
        return s;
    }
};

TEST_F(AudioSourceTest, PlaysUntilTheClipHasPlayedThrough) {
    AudioSource& s = Source(0.5);
    EXPECT_FALSE(s.playing());
    s.Play();
    EXPECT_TRUE(s.playing());
    RunFor(0.4);
    EXPECT_TRUE(s.playing());
    RunFor(0.15);
    EXPECT_FALSE(s.playing());
    EXPECT_EQ(s.timesPlayed(), 1);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndStopStops) {
    AudioSource& s = Source(0.5);
    s.Play();
    RunFor(0.3);
    s.Play();
    RunFor(0.3);
    EXPECT_TRUE(s.playing()) << "0.6 s after the first start, but only 0.3 s after the restart";
    EXPECT_EQ(s.timesPlayed(), 2);
    s.Stop();
    EXPECT_FALSE(s.playing());
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndParametersReachTheBackend) {
    AudioSource& s = Source(0.2);
    s.loop = true;
    s.Play();
    RunFor(1.0);
    EXPECT_TRUE(s.playing());
    // Changed while playing: a doubled pitch halves what is left once the loop is off.
    s.loop = false;
    s.pitch = 2.0f;
    s.Play();
    RunFor(0.08);
    EXPECT_TRUE(s.playing());
    RunFor(0.05);
    EXPECT_FALSE(s.playing());
    // Muted sources keep their place.
    s.mute = true;
    s.Play();
    Frames(1);
    EXPECT_TRUE(s.playing());
}

TEST_F(AudioSourceTest, ASourceWithoutAClipPlaysNothingAndRemovalEndsTheSource) {
    AudioSource& silent = Source(0.5);
    silent.clip.reset();
    Frames(1);
    silent.Play();
    EXPECT_FALSE(silent.playing());
    EXPECT_EQ(silent.timesPlayed(), 1);

    // Played before its object was ever shown, then removed: nothing is left behind.
    GameObject& hidden = Make("hidden");
    hidden.SetActive(false);
    auto& early = hidden.AddComponent<AudioSource>();
    early.clip = Clip(1.0);
    early.Play();
    EXPECT_TRUE(early.playing());
    scene().Remove(hidden);
    Frames(1);
}

TEST_F(AudioSourceTest, ASilentSourceRestsAndTakesWhatChangedMeanwhileWhenPlayed) {
    AudioSource& s = Source(0.2);
    Frames(1);
    EXPECT_TRUE(s.resting()) << "never played";
    s.pitch = 2.0f;  // changed while resting: handed over by Play
    s.Play();
    EXPECT_FALSE(s.resting());
    RunFor(0.08);
    EXPECT_TRUE(s.playing());
    RunFor(0.05);
    EXPECT_FALSE(s.playing()) << "played at double speed: 0.1 s";
    Frames(1);
    EXPECT_TRUE(s.resting()) << "rests again once played through";
}

}  // namespace
}  // namespace gf::test
