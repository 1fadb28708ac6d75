#include <gtest/gtest.h>

#include "platform/CanvasScale.h"

namespace gf {
namespace {

// Feeds `seconds` worth of frames of one duration; returns how often the scale changed.
int Feed(CanvasScale& s, double frame, double seconds) {
    int changes = 0;
    for (double t = 0; t < seconds; t += frame) changes += s.Update(frame) ? 1 : 0;
    return changes;
}

TEST(CanvasScaleTest, SteadyFramesKeepTheFullScale) {
    CanvasScale s;
    EXPECT_EQ(Feed(s, 1.0 / 60.0, 30.0), 0);
    EXPECT_EQ(s.scale(), 1.0f);
}

TEST(CanvasScaleTest, LongFramesLowerTheScaleStepByStepDownToTheFloor) {
    CanvasScale s;
    Feed(s, 1.0 / 30.0, 1.3);
    EXPECT_FLOAT_EQ(s.scale(), 0.85f);  // one step after a second of slow frames, not at the first one
    Feed(s, 1.0 / 20.0, 60.0);
    EXPECT_EQ(s.scale(), CanvasScale::kMinScale);
}

TEST(CanvasScaleTest, QuickFramesRaiseItBackButNoHigherThanFull) {
    CanvasScale s;
    Feed(s, 1.0 / 30.0, 3.5);
    ASSERT_LT(s.scale(), 0.8f);
    Feed(s, 1.0 / 60.0, 120.0);
    EXPECT_EQ(s.scale(), 1.0f);
}

TEST(CanvasScaleTest, StallsAndNonsenseDurationsAreIgnored) {
    CanvasScale s;
    for (const double d : {2.0, 0.5, 0.0, -1.0, 1e300}) EXPECT_FALSE(s.Update(d)) << d;
    EXPECT_EQ(Feed(s, 0.3, 10.0), 0);  // a hidden tab's seconds-long frames
    EXPECT_EQ(s.scale(), 1.0f);
}

TEST(CanvasScaleTest, BufferIsTheCappedCanvasTimesTheScaleAndNeverEmpty) {
    CanvasScale s;
    EXPECT_EQ(s.Buffer({780.0f, 1688.0f}), glm::ivec2(780, 1688));
    Feed(s, 1.0 / 20.0, 60.0);
    EXPECT_EQ(s.Buffer({780.0f, 1688.0f}), glm::ivec2(390, 844));
    EXPECT_EQ(s.Buffer({0.0f, 0.4f}), glm::ivec2(1, 1));
}

}  // namespace
}  // namespace gf
