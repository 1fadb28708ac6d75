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
    };
    for (const Case& c : cases) {
        RenderScale scale;
        for (int i = 0; i < 300; ++i) scale.Update(c.ms[static_cast<std::size_t>(i) % c.ms.size()]);
        EXPECT_FLOAT_EQ(scale.Scale(), 1.0f) << c.name;
    }
}

}  // namespace
}  // namespace gf::test
