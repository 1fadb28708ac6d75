// Floating texts of the field: one compliment at a time in its own lane, score pops that never overlap, and
// score pops that keep off the live germs' numbers in a real level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Presentation.h"
#include "platform/SafeArea.h"
#include "platform/WorldText.h"
#include "support/EngineFixture.h"
#include "views/FloatLanes.h"
#include "views/FloatUp.h"

namespace gf::test {
namespace {

class FloatLanesTest : public EngineTest {
protected:
    FloatLanesTest() {
        GameObject& cam = Make("camera");
        cam.AddComponent<Camera>();
        Make("lanes").AddComponent<FloatLanes>();
        Frames(1);
    }
    WorldText& Pop(const std::string& text, glm::vec3 at, FloatLane lane = FloatLane::Score) {
        GameObject& o = Make("pop");
        o.transform().SetPosition(at);
        auto& t = o.AddComponent<WorldText>();
        t.text = text;
        t.height = 0.6f;
        o.AddComponent<FloatUp>().lane = lane;
        return t;
    }
    std::vector<const WorldText*> Live(FloatLane lane) {
        std::vector<const WorldText*> out;
        for (const FloatUp* f : scene().FindAll<FloatUp>())
            if (f->lane == lane && !f->gameObject().removing())
                out.push_back(f->gameObject().GetComponent<WorldText>());
        return out;
    }
    Rect Box(const WorldText& t) {
        return FloatLanes::ScreenBox(*Camera::Main(scene()), engine->renderer(), t);
    }
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(FloatLanesTest, PopsLandingOnEachOtherMergeIntoOneTotal) {
    // Three germs ending together, as a split or a blast makes them: one "+5", not "1+3+1".
    Pop("+1", {0.0f, 3.0f, 14.0f});
    Frames(5);
    Pop("+3", {0.2f, 3.1f, 14.0f});
    Pop("+1", {-0.2f, 2.9f, 14.0f});
    Frames(1);
    const std::vector<const WorldText*> pops = Live(FloatLane::Score);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0]->text, "+5");
    // One far enough away keeps its own.
    Pop("+2", {-5.0f, 3.0f, 14.0f});
    Frames(1);
    EXPECT_EQ(Live(FloatLane::Score).size(), 2u);
}

TEST_F(FloatLanesTest, ABoxInRowsIsTheWholeBoxWhereTheRowsMeetAndEmptyElsewhere) {
    WorldText& text = Pop("1234", {0.0f, 3.0f, 14.0f});
    text.gameObject().GetComponent<FloatUp>()->enabled = false;  // stays where it is put
    const Rect box = Box(text);
    ASSERT_GT(box.size().x, 0.0f);
    ASSERT_GT(box.size().y, 0.0f);
    const float h = box.size().y;
    struct Band {
        const char* what;
        float min, max;  // rows, pixels
        bool meets;
    };
    const Band bands[] = {
        {"around it", box.min.y - h, box.max.y + h, true},
        {"inside it", box.min.y + 0.25f * h, box.max.y - 0.25f * h, true},
        {"its lower edge", box.min.y - h, box.min.y + 0.1f * h, true},
        {"its upper edge", box.max.y - 0.1f * h, box.max.y + h, true},
        {"just below it", box.min.y - h, box.min.y, false},
        {"just above it", box.max.y, box.max.y + h, false},
        {"far above", box.max.y + 10.0f * h, box.max.y + 11.0f * h, false},
    };
    const Camera& camera = *Camera::Main(scene());
    for (const Band& b : bands) {
        // Columns far to the side: only the rows decide.
        const Rect band{{box.max.x + 500.0f, b.min}, {box.max.x + 600.0f, b.max}};
        const Rect got = FloatLanes::ScreenBoxInRows(camera, engine->renderer(), text, band);
        if (b.meets) {
            EXPECT_EQ(got.min, box.min) << b.what;
            EXPECT_EQ(got.max, box.max) << b.what;
        } else {
            EXPECT_EQ(got.size().x, 0.0f) << b.what;
        }
    }
    // Behind the camera there is no box in any rows.
    text.transform().SetPosition({0.0f, 3.0f, -30.0f});
    EXPECT_EQ(FloatLanes::ScreenBoxInRows(camera, engine->renderer(), text, {{-1e6f, -1e6f}, {1e6f, 1e6f}})
                  .size()
                  .x,
              0.0f);
}

TEST_F(FloatLanesTest, NoTwoFloatingTextsOverlapAfterABurstOfThem) {
    // A crowd of pops and cheers around a few spots, several per frame, as a busy level gives.
    const glm::vec3 spots[] = {{0, 3, 14}, {0.4f, 3.2f, 14}, {-3, 2, 14}, {-2.7f, 2.2f, 14}, {3, 4, 14}};
    for (int frame = 0; frame < 30; ++frame) {
        const glm::vec3 at = spots[frame % 5] + glm::vec3(0.05f * static_cast<float>(frame % 3), 0.0f, 0.0f);
        Pop("+" + std::to_string(1 + frame % 4), at);
        if (frame % 2 == 0) Pop("+1", spots[(frame + 1) % 5]);
        if (frame % 3 == 0) Pop(frame % 2 ? "WOW!" : "Nice!", at + glm::vec3(0, 1, 0), FloatLane::Compliment);
        Frames(1);
        std::vector<const WorldText*> all = Live(FloatLane::Score);
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j)
                ASSERT_FALSE(Overlap(Box(*all[i]), Box(*all[j])))
                    << "frame " << frame << ": " << all[i]->text << " and " << all[j]->text;
        ASSERT_LE(Live(FloatLane::Compliment).size(), 1u) << "frame " << frame;
    }
}

TEST_F(FloatLanesTest, TheNewestComplimentWinsAndShowsInTheLane) {
    Pop("Nice!", {-4.0f, 1.0f, 14.0f}, FloatLane::Compliment);
    Frames(3);
    WorldText& wow = Pop("WOW!", {4.0f, 6.0f, 14.0f}, FloatLane::Compliment);
    Frames(1);
    const std::vector<const WorldText*> shown = Live(FloatLane::Compliment);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], &wow);
    // Wherever the germ was, the cheer stands in the lane: centred, in the upper part of the screen.
    const Rect box = Box(wow);
    const glm::vec2 screen = Camera::Main(scene())->screenSize();
    EXPECT_NEAR(box.center().x, 0.5f * screen.x, 2.0f);
    EXPECT_GT(box.center().y, 0.55f * screen.y);
}

// A level where germs are shot down one after another, so every split leaves its pop between the two new
// germs: no pop, nor the compliment in its lane, may be drawn over a live germ's number on any frame, on the
// desktop and on both phone shapes.
class ScorePopsInALevelTest : public GameScenesTest {};

TEST_F(ScorePopsInALevelTest, NoPopCoversALiveGermsNumber) {
    struct Shape {
        const char* what;
        glm::vec2 screen;
        SafeInsets insets;
    };
    const Shape shapes[] = {{"desktop", {1280, 720}, {}},
                            {"phone portrait", {390, 844}, {0, 47, 0, 34}},
                            {"phone landscape", {844, 390}, {47, 0, 47, 21}}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        ResetSharedValues();
        screen().SetScreenSize(s.screen);
        engine->renderer().SetSafeArea(s.insets);
        Open("FPS");
        Frames(2);
        int felled = 0, popFrames = 0;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            // One germ shot down every 12 frames, the oldest first; its children are on the field at once.
            // Shots land before a frame's late work, as the gun's do.
            if (frame % 12 == 0) {
                for (Virus* v : scene().FindAll<Virus>()) {
                    if (!v->started() || v->called || v->gameObject().removing()) continue;
                    for (int hit = 0; hit < 10000 && !v->called; ++hit) v->Hitted();
                    ++felled;
                    break;
                }
            }
            Frames(1);
            const Camera* camera = Camera::Main(scene());
            ASSERT_NE(camera, nullptr);
            std::vector<std::pair<const WorldText*, Rect>> numbers;
            for (const Virus* v : scene().FindAll<Virus>()) {
                if (!v->started() || v->called || v->gameObject().removing() || !v->numberText) continue;
                const Rect box = FloatLanes::ScreenBox(*camera, engine->renderer(), *v->numberText);
                if (box.size().x > 0.0f) numbers.emplace_back(v->numberText.get(), box);
            }
            bool anyPop = false;
            for (const FloatUp* f : scene().FindAll<FloatUp>()) {
                if (f->lane == FloatLane::Free || f->gameObject().removing()) continue;
                const WorldText* pop = f->gameObject().GetComponentInChildren<WorldText>();
                const Rect box = FloatLanes::ScreenBox(*camera, engine->renderer(), *pop);
                anyPop = true;
                for (const auto& [number, at] : numbers)
                    ASSERT_FALSE(Overlap(box, at))
                        << "frame " << frame << ": " << pop->text << " covers the number " << number->text;
            }
            popFrames += anyPop;
        }
        EXPECT_GE(felled, 20);
        EXPECT_GE(popFrames, 200) << "pops were on screen";
        engine->scene().Clear();
    }
}

// A germ hanging right where the compliment lane shows its cheer: the cheer for the next germ felled rises
// over the number instead of standing on it.
TEST_F(ScorePopsInALevelTest, TheComplimentGivesWayToAGermsNumberInItsLane) {
    Open("FPS");
    RunFor(6.0);
    std::vector<Virus*> live;
    for (Virus* v : scene().FindAll<Virus>())
        if (v->started() && !v->called && !v->gameObject().removing()) live.push_back(v);
    ASSERT_GE(live.size(), 2u);
    Virus& hanging = *live[0];
    const Camera* camera = Camera::Main(scene());
    const FloatLanes* lanes = FindComponent<FloatLanes>();
    ASSERT_NE(lanes, nullptr);
    const Ray lane = camera->ScreenToRay(lanes->complimentAt * camera->screenSize());
    // The number sits a radius in front of the germ: put the number, not the ball, on the lane.
    const glm::vec3 numberAt = lane.origin + lane.direction * lanes->complimentDistance;
    const glm::vec3 offset = hanging.numberText->transform().position() - hanging.transform().position();
    if (Body* body = hanging.rb.get()) {
        body->isKinematic = true;
        body->SetVelocity(glm::vec3(0.0f));
    }
    hanging.transform().SetPosition(numberAt - offset);
    for (int hit = 0; hit < 10000 && !live[1]->called; ++hit) live[1]->Hitted();
    for (int frame = 0; frame < 30; ++frame) {
        hanging.transform().SetPosition(numberAt - offset);
        Frames(1);
        const Rect number = FloatLanes::ScreenBox(*camera, engine->renderer(), *hanging.numberText);
        int cheers = 0;
        for (const FloatUp* f : scene().FindAll<FloatUp>()) {
            if (f->lane != FloatLane::Compliment || f->gameObject().removing()) continue;
            ++cheers;
            const WorldText* cheer = f->gameObject().GetComponentInChildren<WorldText>();
            ASSERT_FALSE(Overlap(FloatLanes::ScreenBox(*camera, engine->renderer(), *cheer), number))
                << "frame " << frame << ": " << cheer->text << " on the number " << hanging.numberText->text;
        }
        ASSERT_EQ(cheers, 1) << "frame " << frame;
    }
}

}  // namespace
}  // namespace gf::test
