// Timed sequences and delayed calls: waits in game time, real time and frames, and how they end.
#include <vector>

#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Checks when coroutine sequences and timed member calls resume, and what ends them. The component
// supplies small coroutine bodies that append to marks at each step they reach, and a Tick that
// counts its calls. A test adds it to an object, starts a body through Begin or schedules Tick,
// advances the engine with Frames or RunFor, then reads marks or calls to see which waits have
// ended. The frame counts rest on a step of 1/60 s.
class Steps : public Component {
public:
    std::vector<double> marks;  // game clock at each step
    Sequence GameWaits() {
        marks.push_back(time().clock);
        co_await Wait{0.5};
        marks.push_back(time().clock);
        co_await Wait{1.0};
        marks.push_back(time().clock);
    }
    Sequence RealWait() {
        co_await WaitReal{2.0};
        marks.push_back(time().realClock);
    }
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Marked before the wait, so Begin itself yields the first mark and the n-th resume
            // only ends the loop.
            marks.push_back(static_cast<double>(time().frameCount));
            co_await NextFrame{};
        }
    }
    Sequence CancelsItself() {
        marks.push_back(1);
        co_await NextFrame{};
        CancelAll();
        marks.push_back(2);  // the body still runs to its next suspension
        co_await NextFrame{};
        marks.push_back(3);
    }
    Sequence HidesItsObject() {
        co_await NextFrame{};
        gameObject().SetActive(false);
        co_await NextFrame{};
        marks.push_back(99);
    }
    int calls = 0;
    void Tick() { ++calls; }
};

using SequenceTest = EngineTest;

TEST_F(SequenceTest, BodyRunsAtOnceUpToItsFirstWaitThenFollowsGameTime) {
    auto& s = Make().AddComponent<Steps>();
    s.Begin(s.GameWaits());
    ASSERT_EQ(s.marks.size(), 1u);
    Frames(29);  // 0.483 s
    EXPECT_EQ(s.marks.size(), 1u);
    Frames(1);  // 0.5 s
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_NEAR(s.marks[1] - s.marks[0], 0.5, 1.0 / 60 + 1e-6);
    RunFor(1.0);
    ASSERT_EQ(s.marks.size(), 3u);
    // Measured from the first mark, so both waits together may be late by one frame at most.
    EXPECT_NEAR(s.marks[2] - s.marks[0], 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(SequenceTest, GameWaitsStandStillAtTimeScaleZeroButRealWaitsRun) {
    auto& s = Make().AddComponent<Steps>();
    auto& r = Make().AddComponent<Steps>();
    s.Begin(s.GameWaits());
    r.Begin(r.RealWait());
    engine->time().timeScale = 0.0f;
    Frames(180);  // 3 s of real time
    EXPECT_EQ(s.marks.size(), 1u);
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_NEAR(r.marks[0], 2.0, 1.0 / 60 + 1e-6);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    auto& s = Make().AddComponent<Steps>();
    Frames(1);
    s.Begin(s.Frames(3));
    Frames(3);
    ASSERT_EQ(s.marks.size(), 3u);
    EXPECT_EQ(s.marks[1] - s.marks[0], 1);
    EXPECT_EQ(s.marks[2] - s.marks[1], 1);
}

TEST_F(SequenceTest, ASequenceEndsWithItsOwnerRemovedOrHidden) {
    auto& gone = Make("gone").AddComponent<Steps>();
    const SequenceId id = gone.Begin(gone.GameWaits());
    EXPECT_TRUE(gone.IsRunning(id));
    scene().Remove(gone.gameObject());
    Frames(1);
    // Looked up in the scheduler by id, so the check needs nothing of the removed component.
    EXPECT_FALSE(engine->scheduler().IsRunning(id));

    auto& hidden = Make("hidden").AddComponent<Steps>();
    hidden.Begin(hidden.HidesItsObject());
    Frames(5);
    EXPECT_TRUE(hidden.marks.empty());
    EXPECT_EQ(engine->scheduler().SequenceCount(), 0u);
}

TEST_F(SequenceTest, CancellingItselfFromInsideIsSafe) {
    auto& s = Make().AddComponent<Steps>();
    s.Begin(s.CancelsItself());
    Frames(4);
    // Begin pushes 1 and the first frame 2; a 3 would have come on the second of the four frames.
    EXPECT_EQ(s.marks, (std::vector<double>{1, 2}));
    EXPECT_EQ(engine->scheduler().SequenceCount(), 0u);
}

TEST_F(SequenceTest, RepeatingCallsKeepTheirRhythmAndEndWhenCancelled) {
    auto& s = Make().AddComponent<Steps>();
    s.Repeat(0.3, 1.0, &Steps::Tick);
    Frames(17);  // 0.283 s
    EXPECT_EQ(s.calls, 0);
    Frames(1);
    EXPECT_EQ(s.calls, 1);
    // 198 frames in all make 3.3 s, so the fourth call falls due on the last of them and a rhythm
    // one frame late would show 3.
    Frames(180);
    EXPECT_EQ(s.calls, 4);  // 0.3, 1.3, 2.3, 3.3
    s.CancelRepeats();
    Frames(120);
    EXPECT_EQ(s.calls, 4);
}

TEST_F(SequenceTest, DelayedCallFiresOnceAfterItsGameTime) {
    auto& s = Make().AddComponent<Steps>();
    s.After(1.0, &Steps::Tick);
    engine->time().timeScale = 0.0f;
    Frames(120);
    EXPECT_EQ(s.calls, 0);
    engine->time().timeScale = 1.0f;
    RunFor(1.02);
    RunFor(2.0);
    EXPECT_EQ(s.calls, 1);
}

TEST_F(SequenceTest, WaitOfAFifteenthFiresFifteenTimesASecondAtSixtyFrames) {
    struct Gun : Component {
        int shots = 0;
        Sequence Fire() {
            for (;;) {
                ++shots;
                // Exactly four frames of 1/60 s, so rounding decides: a resume put off to the
                // fifth frame would give 12 shots (0, 5, ..., 55), not 15.
                co_await Wait{1.0 / 15.0};
            }
        }
    };
    auto& g = Make().AddComponent<Gun>();
    g.Begin(g.Fire());
    Frames(59);  // shots at frames 0, 4, ..., 56
    EXPECT_EQ(g.shots, 15);
}

}  // namespace
}  // namespace gf::test
