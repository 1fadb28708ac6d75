// The opening screen's drifting germs on the screens players hold: upright, each sits whole inside the safe
// area in a gap of the layout, clear of every panel, text and button and of the other germs, all the way
// through its bob; sideways they keep their places around the cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "platform/Camera.h"
#include "platform/Presentation.h"
#include "platform/SafeArea.h"
#include "platform/UiLayout.h"

namespace gf::test {
namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(r.min.x) + "," + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) +
           "," + std::to_string(r.max.y) + ")";
}

class OpeningSceneTest : public GameScenesTest {
protected:
    void SetUp() override { Open("Opening"); }

    /// Each germ's box on the screen: every vertex of its meshes projected.
    std::vector<Rect> GermBoxes(glm::vec2 screenSize) {
        const Camera* camera = Camera::Main(engine->scene());
        EXPECT_NE(camera, nullptr);
        std::vector<Rect> out;
        if (!camera) return out;
        for (const auto& o : engine->scene().objects())
            if (o->name == "decorVirus") out.push_back(ScreenBoxOf(*o, camera->view(), screenSize));
        return out;
    }

    /// What the overlay draws, as boxes: panels and buttons as they are, texts as wide as their words.
    std::vector<std::pair<std::string, Rect>> DrawnBoxes(glm::vec2 screenSize) {
        std::vector<std::pair<std::string, Rect>> out;
        for (const UiDraw& d : engine->presentation().BuildFrame().ui) {
            Rect r{d.min, d.max};
            // Backgrounds over the whole screen are behind everything on purpose.
            if (r.size().x >= screenSize.x - 1.0f && r.size().y >= screenSize.y - 1.0f) continue;
            if (d.kind == UiDraw::Kind::Text) {
                const float w = engine->renderer().TextWidth(d.text, d.fontSize, d.bold);
                const float left = d.align < 0   ? d.min.x
                                   : d.align > 0 ? d.max.x - w
                                                 : 0.5f * (d.min.x + d.max.x - w);
                const float mid = 0.5f * (d.min.y + d.max.y);
                r = {{left, mid - 0.5f * d.fontSize}, {left + w, mid + 0.5f * d.fontSize}};
            }
            out.emplace_back(d.kind == UiDraw::Kind::Text ? d.text : "a panel", r);
        }
        return out;
    }
};

TEST_F(OpeningSceneTest, TheGermsSitWholeInTheGapsOfEachShape) {
    struct Shape {
        const char* what;
        glm::vec2 screen;
        SafeInsets insets;
    };
    const Shape shapes[] = {
        {"small phone portrait, notch and home bar", {390, 844}, {0, 47, 0, 34}},
        {"small phone portrait", {390, 844}, {}},
        {"phone portrait 9:16", {1080, 1920}, {}},
        {"phone portrait 9:19.5, notch", {1080, 2340}, {0, 130, 0, 90}},
        {"phone portrait 19.5:9, notch and home bar", {1170, 2532}, {0, 141, 0, 102}},
        {"phone portrait 9:21", {1080, 2520}, {0, 120, 0, 90}},
        {"desktop 16:9", {1280, 720}, {}},
        {"small phone landscape", {844, 390}, {47, 0, 47, 21}},
        {"phone landscape 19.5:9, notch left and right", {2532, 1170}, {141, 0, 141, 63}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        screen().SetScreenSize(s.screen);
        engine->renderer().SetSafeArea(s.insets);
        const Rect safe = SafeRect(s.screen, s.insets);
        // The bobs' periods are 2.4 to 3.9 s: a few seconds' samples see each germ high and low.
        for (int sample = 0; sample < 16; ++sample) {
            RunFor(0.25);
            const std::vector<Rect> germs = GermBoxes(s.screen);
            ASSERT_EQ(germs.size(), 8u);
            if (!IsPortrait(s.screen)) {
                // Sideways the germs keep their places in the corners and beside the title.
                for (const Rect& g : germs) {
                    const glm::vec2 mid = 0.5f * (g.min + g.max);
                    EXPECT_TRUE(mid.x > 0.0f && mid.x < s.screen.x && mid.y > 0.0f && mid.y < s.screen.y)
                        << Show(g);
                }
                continue;
            }
            const auto drawn = DrawnBoxes(s.screen);
            for (std::size_t i = 0; i < germs.size(); ++i) {
                SCOPED_TRACE("germ " + std::to_string(i) + " at " + Show(germs[i]));
                EXPECT_TRUE(Inside(germs[i], safe));
                // Big enough to read as a germ rather than a speck.
                EXPECT_GT(germs[i].size().y, 0.04f * std::min(s.screen.x, s.screen.y));
                for (const auto& [what, box] : drawn) EXPECT_FALSE(Overlap(germs[i], box)) << what;
                for (std::size_t j = i + 1; j < germs.size(); ++j)
                    EXPECT_FALSE(Overlap(germs[i], germs[j])) << "germ " << j;
            }
            if (testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace gf::test
