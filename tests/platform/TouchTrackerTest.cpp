// Finger events to per-frame touch phases, including taps shorter than a frame.
#include <gtest/gtest.h>

#include "platform/backend/TouchTracker.h"

namespace gf {
namespace {

using Phase = TouchPoint::Phase;

// Compares a touch by finger and phase alone; the tests check positions separately where they
// matter. The defaulted equality lets whole vectors be compared, so order and count must match
// too.
struct Seen {
    std::int64_t id;
    Phase phase;
    bool operator==(const Seen&) const = default;
};

// Only reads the tracker, so a test can call it again after further events in the same frame.
std::vector<Seen> Frame(const TouchTracker& t) {
    std::vector<Seen> out;
    for (const TouchPoint& p : t.Touches()) out.push_back({p.id, p.phase});
    return out;
}

TEST(TouchTracker, FingerWalksThroughItsPhases) {
    TouchTracker t;
    t.BeginFrame();
    t.Down(7, {10, 20});
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{7, Phase::Began}}));
    t.BeginFrame();
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{7, Phase::Stationary}}));
    t.BeginFrame();
    t.Move(7, {30, 40});
    // Two moves in one frame merge into a single Moved touch that holds the last position, (35,
    // 45).
    t.Move(7, {35, 45});
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{7, Phase::Moved}}));
    EXPECT_EQ(t.Touches()[0].position, glm::vec2(35, 45));
    t.BeginFrame();
    t.Up(7, {36, 46});
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{7, Phase::Ended}}));
    t.BeginFrame();
    EXPECT_TRUE(t.Touches().empty());
}

TEST(TouchTracker, TapWithinOneFrameEndsInTheNext) {
    TouchTracker t;
    t.BeginFrame();
    t.Down(1, {5, 5});
    t.Move(1, {6, 6});
    // The finger is already up, yet this frame must still report Began. The end waits for the next
    // frame and keeps the release position, (7, 7).
    t.Up(1, {7, 7});
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{1, Phase::Began}}));
    t.BeginFrame();
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{1, Phase::Ended}}));
    EXPECT_EQ(t.Touches()[0].position, glm::vec2(7, 7));
    t.BeginFrame();
    EXPECT_TRUE(t.Touches().empty());
}

TEST(TouchTracker, FingersAreIndependentAndFocusLossEndsThemAll) {
    TouchTracker t;
    t.BeginFrame();
    t.Down(1, {0, 0});
    t.BeginFrame();
    t.Down(2, {50, 50});
    t.Move(1, {1, 1});
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{1, Phase::Moved}, {2, Phase::Began}}));
    // Finger 1 began in an earlier frame, so it turns to Ended at once. Finger 2 began in this
    // one, so its end is held over as for a short tap.
    t.EndAll();
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{1, Phase::Ended}, {2, Phase::Began}}));
    t.BeginFrame();
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{2, Phase::Ended}}));
    // Stray events for fingers we never saw go down: a move starts one, an up is ignored.
    t.BeginFrame();
    t.Up(9, {0, 0});
    t.Move(8, {3, 3});
    EXPECT_EQ(Frame(t), (std::vector<Seen>{{8, Phase::Began}}));
}

}  // namespace
}  // namespace gf
