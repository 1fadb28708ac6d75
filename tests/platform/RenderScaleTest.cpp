// The scene's render scale: down while frames are over budget, back up when there is room, whole steps
// only, and held while a new scale settles.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/backend/RenderScale.h"

namespace gf::test {
namespace {

// Feeds `frames` frames of `ms` each and returns the scale after each.
std::vector<float> Feed(RenderScale& scale, double ms, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
        scale.Update(ms);
        out.push_back(scale.Scale());
    }
    return out;
}

TEST(RenderScaleTest, SlowFramesLowerItInStepsDownToTheFloorAndNoFurther) {
    RenderScale scale(0.5f);
    const std::vector<float> seen = Feed(scale, 3.0 * RenderScale::kBudgetMs, 200);
    EXPECT_FLOAT_EQ(seen.back(), 0.5f);
    // Each change is at most three steps, and the next waits for the settling frames.
    float last = 1.0f;
    int sinceChange = 1000;
    for (const float s : seen) {
        EXPECT_GE(s, 0.5f);
        if (s != last) {
            EXPECT_LE(last - s, 3 * RenderScale::kStep + 1e-6f);
            EXPECT_GT(sinceChange, RenderScale::kSettleFrames);
            sinceChange = 0;
        }
        ++sinceChange;
        last = s;
    }
}

TEST(RenderScaleTest, RoomToSpareRaisesItBackToFullSizeSlowly) {
    RenderScale scale(0.5f);
    Feed(scale, 3.0 * RenderScale::kBudgetMs, 200);
    ASSERT_LT(scale.Scale(), 1.0f);
    const float low = scale.Scale();
    // Frames a little faster than the room share keep waiting for a whole calm stretch per step.
    Feed(scale, 0.5 * RenderScale::kBudgetMs, RenderScale::kCalmFramesToRaise - 1);
    EXPECT_FLOAT_EQ(scale.Scale(), low);
    Feed(scale, 0.5 * RenderScale::kBudgetMs, 2000);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
}

// Feeds `frames` frames whose cost follows the scale they are drawn at; returns the frames over budget.
template <typename Cost>
int FeedModel(RenderScale& scale, Cost cost, int frames) {
    int over = 0;
    for (int i = 0; i < frames; ++i) {
        const double ms = cost(scale.Scale());
        if (ms > RenderScale::kBudgetMs) ++over;
        scale.Update(ms);
    }
    return over;
}

TEST(RenderScaleTest, ClimbsBackWhenMostOfTheCostDoesNotShrinkWithTheScene) {
    // On software GL the UI, the swap and the vertices cost the same at any scale: halving the scene
    // saves far less than three quarters, and the way back up must not wait for that.
    RenderScale scale(0.5f);
    Feed(scale, 3.0 * RenderScale::kBudgetMs, 60);  // a level's first, slow frames
    ASSERT_FLOAT_EQ(scale.Scale(), 0.5f);
    const auto cost = [](float s) { return RenderScale::kBudgetMs * (0.55 + 0.3 * s * s); };
    const int over = FeedModel(scale, cost, 3000);
    EXPECT_GE(scale.Scale(), 0.9f - 1e-4f);
    EXPECT_LE(cost(scale.Scale()), RenderScale::kBudgetMs);
    EXPECT_EQ(over, 0);
}

TEST(RenderScaleTest, AStepUpThatFailsIsNotRetriedEveryFewFrames) {
    // Past 0.75 the frame falls off a cliff. Trying the next step now and then is fine; pumping
    // between the two every couple of seconds would stutter.
    RenderScale scale(0.5f);
    const auto cliff = [](float s) { return RenderScale::kBudgetMs * (s > 0.775f ? 1.3 : 0.7); };
    const int frames = 6000;
    const int over = FeedModel(scale, cliff, frames);
    EXPECT_LT(over, frames / 50);
    EXPECT_LE(scale.Scale(), 0.75f + 1e-4f);
    // When the load goes, it still gets back to full size.
    FeedModel(
        scale, [](float) { return 0.5 * RenderScale::kBudgetMs; }, RenderScale::kLongestHoldFrames + 2000);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
}

TEST(RenderScaleTest, FullSizeIsTriedBecauseItSkipsTheStretch) {
    // Below full size the scene is stretched over the window, a fixed cost that full size does not pay;
    // the step-by-step climb cannot see past it, so full size is tried from time to time.
    struct Case {
        const char* name;
        double fullShare;  // of the budget, at full size
        bool settlesFull;
    } cases[] = {
        {"full size is cheaper", 0.95, true},
        {"full size is too slow", 1.4, false},
    };
    for (const Case& c : cases) {
        RenderScale scale(0.5f);
        Feed(scale, 3.0 * RenderScale::kBudgetMs, 60);
        ASSERT_FLOAT_EQ(scale.Scale(), 0.5f) << c.name;
        const auto cost = [&c](float s) {
            return RenderScale::kBudgetMs * (s >= 1.0f ? c.fullShare : 0.45 + 0.5 * s * s + 0.3);
        };
        const int frames = 6000;
        const int over = FeedModel(scale, cost, frames);
        EXPECT_LT(over, frames / 50) << c.name;
        if (c.settlesFull) {
            EXPECT_FLOAT_EQ(scale.Scale(), 1.0f) << c.name;
            EXPECT_EQ(over, 0) << c.name;
        } else {
            // Back where it was after each try, not lower.
            EXPECT_FLOAT_EQ(scale.Scale(), 0.5f) << c.name;
        }
    }
}

TEST(RenderScaleTest, AMachineThatSlowsDownStillFindsAScaleUnderBudget) {
    // The same frames cost a third more while the machine is busy with other work. Half size fits on a
    // quiet machine and not on a busy one; the default floor must leave room below it.
    double slowdown = 1.0;
    const auto cost = [&slowdown](float s) {
        return RenderScale::kBudgetMs * slowdown * (s >= 1.0f ? 1.6 : 0.45 + 1.8 * s * s);
    };
    RenderScale scale;
    Feed(scale, 3.0 * RenderScale::kBudgetMs, 60);
    FeedModel(scale, cost, 2000);
    ASSERT_LE(cost(0.5f), RenderScale::kBudgetMs);
    ASSERT_GE(scale.Scale(), 0.5f - 1e-4f);

    slowdown = 1.35;
    ASSERT_GT(cost(0.5f), RenderScale::kBudgetMs);
    FeedModel(scale, cost, 300);  // finding its level
    const int frames = 6000;
    const int over = FeedModel(scale, cost, frames);
    EXPECT_LT(scale.Scale(), 0.5f);
    EXPECT_GE(scale.Scale(), RenderScale::kDefaultFloor - 1e-4f);
    EXPECT_LT(over, frames / 50);

    // Quiet again: back up to where it was.
    slowdown = 1.0;
    FeedModel(scale, cost, RenderScale::kLongestHoldFrames + 2000);
    EXPECT_GE(scale.Scale(), 0.5f - 1e-4f);
}

// A second of frames at 85 % of the budget, the last one stalled.
std::vector<double> NearBudgetWithStall() {
    std::vector<double> ms(60, 0.85 * RenderScale::kBudgetMs);
    ms.back() = 2.5 * RenderScale::kBudgetMs;
    return ms;
}

TEST(RenderScaleTest, FramesNearTheBudgetLeaveItAlone) {
    struct Case {
        const char* name;
        std::vector<double> ms;  // repeated
    } cases[] = {
        {"just under the budget", {0.95 * RenderScale::kBudgetMs}},
        {"one stall among quick frames",
         {0.3 * RenderScale::kBudgetMs, 0.3 * RenderScale::kBudgetMs, 0.3 * RenderScale::kBudgetMs,
          0.3 * RenderScale::kBudgetMs, 0.3 * RenderScale::kBudgetMs, 0.3 * RenderScale::kBudgetMs,
          0.3 * RenderScale::kBudgetMs, 0.3 * RenderScale::kBudgetMs, 0.3 * RenderScale::kBudgetMs,
          2.0 * RenderScale::kBudgetMs}},
        {"not a number", {std::numeric_limits<double>::quiet_NaN()}},
        {"a stall now and then among frames near the budget", NearBudgetWithStall()},
    };
    for (const Case& c : cases) {
        RenderScale scale;
        for (int i = 0; i < 300; ++i) scale.Update(c.ms[static_cast<std::size_t>(i) % c.ms.size()]);
        EXPECT_FLOAT_EQ(scale.Scale(), 1.0f) << c.name;
    }
}

}  // namespace
}  // namespace gf::test
