// The headless renderer: keeps what it was asked to draw and estimates text widths.
#include <gtest/gtest.h>

#include "platform/NullRenderBackend.h"

namespace gf {
namespace {

// Checks that the headless backend can stand in for a real one in tests. Draw must keep its own
// copy of the frame, since the caller edits the text afterwards, and a screenshot must report
// failure. Text widths are estimated from character count, font size and boldness.
TEST(NullRenderBackend, KeepsTheLastFrameAndCannotScreenshot) {
    NullRenderBackend backend;
    EXPECT_EQ(backend.ScreenSize(), glm::vec2(1280, 720));
    RenderFrame frame;
    frame.ui.push_back({.kind = UiDraw::Kind::Text, .text = "Score"});
    backend.Draw(frame);
    frame.ui[0].text = "changed after drawing";
    EXPECT_EQ(backend.LastFrame().ui.at(0).text, "Score");
    EXPECT_EQ(backend.FramesDrawn(), 1);
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never.png"));
}

TEST(NullRenderBackend, TextWidthCountsCharactersNotBytes) {
    const NullRenderBackend backend;
    EXPECT_FLOAT_EQ(backend.TextWidth("", 40, false), 0.0f);
    EXPECT_FLOAT_EQ(backend.TextWidth("12345", 20, false), 5 * 0.55f * 20);
    // The accented letter takes two bytes in UTF-8, so this is six bytes but five characters.
    EXPECT_FLOAT_EQ(backend.TextWidth("h\xC3\xA9llo", 20, false), backend.TextWidth("hello", 20, false));
    EXPECT_GT(backend.TextWidth("hello", 20, true), backend.TextWidth("hello", 20, false));
}

}  // namespace
}  // namespace gf
