// Safe area: the part of the screen clear of notches, and where the backends keep the insets.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/SafeArea.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

TEST(SafeAreaTest, TheSafeRectLeavesEachInsetAtItsOwnEdge) {
    struct Case {
        const char* what;
        glm::vec2 screen;
        SafeInsets insets;
        glm::vec2 min, max;
    };
    const Case cases[] = {
        {"no insets", {390, 844}, {}, {0, 0}, {390, 844}},
        // Screen pixels count from the bottom: the top inset lowers the top, the bottom one lifts the floor.
        {"portrait notch and home bar", {1170, 2532}, {0, 141, 0, 102}, {0, 102}, {1170, 2391}},
        {"landscape notch on the left", {2532, 1170}, {141, 0, 141, 63}, {141, 63}, {2391, 1170}},
        {"negative insets count as none", {800, 600}, {-5, -5, -5, -5}, {0, 0}, {800, 600}},
        // Never inverted: insets that meet leave an empty rect where they meet.
        {"insets wider than the screen", {100, 100}, {90, 0, 30, 0}, {75, 0}, {75, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect r = SafeRect(c.screen, c.insets);
        EXPECT_FLOAT_EQ(r.min.x, c.min.x);
        EXPECT_FLOAT_EQ(r.min.y, c.min.y);
        EXPECT_FLOAT_EQ(r.max.x, c.max.x);
        EXPECT_FLOAT_EQ(r.max.y, c.max.y);
    }
}

class SafeAreaEngineTest : public EngineTest {};

TEST_F(SafeAreaEngineTest, TheCameraReadsTheInsetsTheBackendWasGiven) {
    GameObject& o = Make("camera");
    Camera& camera = o.AddComponent<Camera>();
    EXPECT_EQ(camera.safeArea(), SafeInsets{});
    const SafeInsets notch{0.0f, 141.0f, 0.0f, 102.0f};
    engine->renderer().SetSafeArea(notch);
    EXPECT_EQ(camera.safeArea(), notch);
}

}  // namespace
}  // namespace gf::test
