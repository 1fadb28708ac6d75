// Particle effects: bursts, continuous and looping emitters, stop, game / real time, and what gets drawn.
#include <cmath>

#include "platform/ParticleEffect.h"
#include "platform/Presentation.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Runs particle effects in a live scene and checks their count, motion and drawing at chosen
// moments. Tests build an effect from settings, run a frame so that it has started, call Play and
// then advance time to just before or after an expected change. Lifetimes are fixed, which lets
// the expected counts follow from rate, duration and elapsed time.
class ParticleTest : public EngineTest {
protected:
    // The settings are assigned inside the build callback, so they are in place before the first
    // frame, when playOnStart takes effect.
    ParticleEffect& Effect(const ParticleSettings& s) {
        ParticleEffect* fx = nullptr;
        scene().Build([&](Scene& sc) {
            fx = &sc.CreateObject("effect").AddComponent<ParticleEffect>();
            fx->settings = s;
        });
        return *fx;
    }
    // Equal minimum and maximum lifetimes take the chance out of when particles die, so a burst
    // ends all at once.
    static ParticleSettings Burst(int n, float life = 0.5f) {
        ParticleSettings s;
        s.burst = n;
        s.playOnStart = false;
        s.lifetimeMin = s.lifetimeMax = life;
        return s;
    }
};

TEST_F(ParticleTest, ABurstPlaysUntilItsLastParticleDies) {
    ParticleEffect& fx = Effect(Burst(20, 0.5f));
    Frames(1);
    EXPECT_FALSE(fx.playing()) << "not played on start";
    fx.Play();
    EXPECT_TRUE(fx.playing());
    EXPECT_EQ(fx.liveParticles(), 20);
    RunFor(0.4);
    EXPECT_TRUE(fx.playing());
    // Total time is now 0.55 s, just past the lifetime of 0.5 s.
    RunFor(0.15);
    EXPECT_FALSE(fx.playing());
    EXPECT_EQ(fx.liveParticles(), 0);
}

TEST_F(ParticleTest, PlayOnStartPlaysAtTheFirstFrame) {
    ParticleSettings s = Burst(5);
    s.playOnStart = true;
    ParticleEffect& fx = Effect(s);
    EXPECT_FALSE(fx.playing());
    Frames(1);
    EXPECT_TRUE(fx.playing());
    EXPECT_EQ(fx.liveParticles(), 5);
}

TEST_F(ParticleTest, AContinuousEmitterReleasesItsRateForItsDuration) {
    ParticleSettings s = Burst(0, 2.0f);
    s.rate = 60.0f;
    s.duration = 0.5f;
    ParticleEffect& fx = Effect(s);
    Frames(1);
    fx.Play();
    RunFor(0.25);
    // 60 per second for 0.25 s makes 15; the tolerance of one covers where the frame boundaries
    // fall.
    EXPECT_NEAR(fx.liveParticles(), 15, 1);
    RunFor(0.5);
    // At 0.75 s emission has stopped at 60 * 0.5 = 30, and with a life of 2 s none has died yet.
    EXPECT_NEAR(fx.liveParticles(), 30, 1) << "emission ends after the duration";
    EXPECT_TRUE(fx.playing()) << "while particles live";
    // The last particle is released at about 0.5 s and dies at about 2.5 s; this runs to 2.75 s.
    RunFor(2.0);
    EXPECT_FALSE(fx.playing());
}

TEST_F(ParticleTest, ALoopingEmitterKeepsGoingUntilStoppedAndItsParticlesThenFadeOut) {
    ParticleSettings s = Burst(0, 0.3f);
    s.rate = 30.0f;
    s.duration = 0.2f;
    s.loop = true;
    ParticleEffect& fx = Effect(s);
    Frames(1);
    fx.Play();
    // One second spans five durations of 0.2 s, so the emitter must have started over several
    // times.
    RunFor(1.0);
    EXPECT_TRUE(fx.playing());
    EXPECT_NEAR(fx.liveParticles(), 9, 1) << "30 per second living 0.3 s";
    fx.Stop();
    EXPECT_TRUE(fx.playing()) << "live particles finish their lives";
    RunFor(0.35);
    EXPECT_FALSE(fx.playing());
    EXPECT_EQ(fx.liveParticles(), 0);
}

TEST_F(ParticleTest, ParticlesFlyAlongTheObjectsUpAxisAndFall) {
    ParticleSettings s = Burst(10, 5.0f);
    // No cone and a single speed put all ten particles on one path: 2 units per second for 0.5 s
    // is 1 unit along the up axis.
    s.coneAngle = 0.0f;
    s.speedMin = s.speedMax = 2.0f;
    ParticleEffect& fx = Effect(s);
    // Turned on its side: its up axis is horizontal.
    fx.transform().localRotation = EulerToQuat(0, 0, 90);
    fx.transform().localPosition = {0, 10, 0};
    const glm::vec3 up = fx.transform().up();
    ASSERT_NEAR(std::abs(up.x), 1.0f, 1e-5f);
    Frames(1);
    fx.Play();
    RunFor(0.5);
    ASSERT_EQ(fx.liveParticles(), 10);
    for (const auto& p : fx.particles()) {
        EXPECT_NEAR(p.position.x, up.x, 1e-3f);
        EXPECT_NEAR(p.position.y, 10.0f, 1e-3f);
    }
    fx.Stop();
    // Changed while the particles are in flight, so they must read the setting as they move.
    // Falling for 0.5 s at 10 drops them about 0.5 * 10 * 0.25 = 1.25, hence the check for more
    // than 1.
    fx.settings.gravity = 10.0f;
    RunFor(0.5);
    for (const auto& p : fx.particles()) {
        EXPECT_NEAR(p.position.x, 2.0f * up.x, 1e-3f);
        EXPECT_LT(p.position.y, 10.0f - 1.0f) << "gravity pulls it down";
    }
}

TEST_F(ParticleTest, GameTimeEffectsFreezeInAPauseAndRealTimeOnesDoNot) {
    ParticleEffect& game = Effect(Burst(5, 0.2f));
    ParticleSettings real = Burst(5, 0.2f);
    real.gameTime = false;
    ParticleEffect& fireworks = Effect(real);
    Frames(1);
    game.Play();
    fireworks.Play();
    // Time is stopped only after both effects play, so both have live particles. The 30 frames
    // must outlast the real-time effect's 0.2 s.
    engine->time().timeScale = 0.0f;
    Frames(30);
    EXPECT_TRUE(game.playing());
    EXPECT_FALSE(fireworks.playing());
}

TEST_F(ParticleTest, LiveParticlesAreDrawnWithSizeAndColourOverTheirLife) {
    ParticleSettings s = Burst(3, 1.0f);
    s.sizeStart = 1.0f;
    s.sizeEnd = 0.0f;
    s.colorStart = {1, 0, 0, 1};
    s.colorEnd = {0, 0, 1, 0};
    s.shape = 1;
    ParticleEffect& fx = Effect(s);
    Frames(1);
    fx.Play();
    // Half of the 1 s life: size is midway from 1 to 0, red has faded to 0.5 and blue has risen to
    // 0.5. The tolerance of 0.02 allows for about a frame of ageing.
    RunFor(0.5);
    const RenderFrame& frame = engine->presentation().BuildFrame();
    ASSERT_EQ(frame.billboards.size(), 3u);
    for (const BillboardDraw& b : frame.billboards) {
        EXPECT_NEAR(b.size, 0.5f, 0.02f);
        EXPECT_NEAR(b.color.r, 0.5f, 0.02f);
        EXPECT_NEAR(b.color.b, 0.5f, 0.02f);
        EXPECT_EQ(b.shape, BillboardDraw::Star);
    }
    fx.gameObject().SetActive(false);
    EXPECT_TRUE(engine->presentation().BuildFrame().billboards.empty()) << "a hidden effect is not drawn";
}

TEST_F(ParticleTest, AFinishedEffectRestsUntilPlayedAgainAndThenPlaysAsBefore) {
    ParticleEffect& fx = Effect(Burst(8, 0.2f));
    Frames(2);
    EXPECT_TRUE(fx.resting()) << "never played: nothing to do";
    fx.Play();
    EXPECT_FALSE(fx.resting());
    RunFor(0.1);
    EXPECT_EQ(fx.liveParticles(), 8) << "its particles age while it is awake";
    RunFor(0.15);
    EXPECT_FALSE(fx.playing());
    // playing() turns false first; the effect is given one more frame to come to rest.
    Frames(1);
    EXPECT_TRUE(fx.resting());
    fx.Play();
    // Longer than the 0.2 s life, so particles that stayed frozen after the rest would show up
    // here.
    RunFor(0.25);
    EXPECT_FALSE(fx.playing()) << "played again, its particles die on time";
}

}  // namespace
}  // namespace gf::test
