// Bombs: the countdown and the growth, shrinking and defusing under fire, going off, the drift and the turn,
// and what a bomb can still do once the level has ended.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/SettingKeys.h"
#include "hazards/Bomb.h"
#include "hazards/BombSpawner.h"
#include "hazards/HazardFixture.h"
#include "platform/Body.h"
#include "platform/Time.h"
#include "platform/WorldText.h"
#include "support/CaseNames.h"

namespace gf::test {
namespace {

/// Records each new text of a world text at the end of the frame.
struct TextWatch : Component {
    Ref<WorldText> text;
    std::vector<std::string> shown;
    double lastChange = 0.0;
    void OnLateFrame() override {
        if (!text || text->text == shown.back()) return;
        shown.push_back(text->text);
        lastChange = time().clock;
    }
};

class BombTest : public HazardTest {
protected:
    BombTest() {
        BuildManagers();
        defused = Recorder("defused");
        blast = Recorder("blast");
    }

    /// A bomb of the given kind and start scale, spawned and started.
    Bomb& StartedBomb(bool timeBomb, float scale, const std::function<void(Bomb&)>& tune = {}) {
        TemplateRef tpl = MakeTemplate("bomb", [&](GameObject& o) {
            o.tag = "Bomb";
            o.transform().localScale = glm::vec3(scale);
            auto& body = o.AddComponent<Body>();
            GameObject& label = o.scene().CreateObject("timeText", &o.transform());
            auto& text = label.AddComponent<WorldText>();
            auto& b = o.AddComponent<Bomb>();
            b.timeBomb = timeBomb;
            b.timeText = text.Self<WorldText>();
            b.destroyed = defused;
            b.blast = blast;
            b.rb = body.Self<Body>();
            if (tune) tune(b);
        });
        Bomb& bomb = *scene().Spawn(*tpl, {1.0f, 2.0f, 3.0f}).GetComponent<Bomb>();
        Frames(1);
        return bomb;
    }

    TemplateRef defused, blast;
};

struct HitCase {
    float startScale;
    bool defusedByOneHit;
    float scaleAfter;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "Scale" << c.startScale;
}

class BombHitTest : public BombTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BombHitTest, AHitShrinksTheBombAndDefusesItAtItsMinimumSize) {
    const HitCase c = GetParam();
    BombSpawner::noOfBomb = 2;
    Bomb& bomb = StartedBomb(true, c.startScale);
    bomb.Hitted();
    EXPECT_NEAR(bomb.transform().localScale.x, c.scaleAfter, 1e-5f);
    EXPECT_NEAR(bomb.transform().localScale.y, c.scaleAfter, 1e-5f);
    EXPECT_EQ(bomb.gameObject().removing(), c.defusedByOneHit);
    EXPECT_EQ(Spawned("defused"), c.defusedByOneHit ? 1 : 0);
    EXPECT_EQ(Played("BombDestroy"), c.defusedByOneHit ? 1 : 0);
    EXPECT_EQ(BombSpawner::noOfBomb, c.defusedByOneHit ? 1 : 2);
    EXPECT_TRUE(gm->active);
}

INSTANTIATE_TEST_SUITE_P(Scales, BombHitTest,
                         ::testing::Values(HitCase{1.0f, false, 0.7f},  // still live
                                           HitCase{0.7f, true, 0.4f},   // shrunk past the minimum
                                           HitCase{0.8f, true, 0.5f},   // shrunk onto it
                                           HitCase{0.5f, true, 0.5f},   // at it already: no shrink
                                           HitCase{0.3f, true, 0.3f}),
                         PrintedName());  // below it: no shrink

TEST_F(BombTest, ATimeBombShowsTenDownToZeroAndGoesOffTenSecondsAfterItsStart) {
    Bomb& bomb = StartedBomb(true, 1.0f);
    const double start = engine->time().clock;
    // What the label shows at the end of each frame, before the frame's removals.
    auto& watch = Make("watch").AddComponent<TextWatch>();
    watch.text = bomb.timeText;
    watch.shown = {bomb.timeText->text};
    double wentOff = -1.0;
    for (int i = 0; i < 60 * 12 && wentOff < 0.0; ++i) {
        Frames(1);
        if (!gm->active) wentOff = engine->time().clock - start;
    }
    EXPECT_EQ(watch.shown,
              (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_NEAR(wentOff, 10.0, 1e-6);
    EXPECT_NEAR(watch.lastChange - start, 10.0, 1e-6);
    EXPECT_EQ(Spawned("blast"), 1);
    EXPECT_EQ(Played("Blast"), 1);
    // Going off is no defuse: the bomb keeps its place in the count.
    EXPECT_EQ(Spawned("defused"), 0);
}

TEST_F(BombTest, ATimeBombShotDownBeforeZeroIsDefusedAndTheGameGoesOn) {
    Bomb& bomb = StartedBomb(true, 1.0f);
    RunFor(5.0);
    bomb.Hitted();
    EXPECT_TRUE(bomb.gameObject().alive());
    bomb.Hitted();
    RunFor(8.0);
    EXPECT_EQ(Spawned("defused"), 1);
    EXPECT_EQ(Spawned("blast"), 0);
    EXPECT_TRUE(gm->active);
}

TEST_F(BombTest, AGrowingBombGrowsAtOnceAndEverySecondAndBlowsAtItsMaximum) {
    Bomb& bomb = StartedBomb(false, 1.0f);
    const Ref<GameObject> alive = bomb.gameObject().Self();
    EXPECT_NEAR(bomb.transform().localScale.x, 1.2f, 1e-5f);
    RunFor(3.95);
    // 1.2 at 0 s, 1.4 at 1 s ... 2.0 at 4 s; it blows at the look after that, at 5 s.
    EXPECT_NEAR(bomb.transform().localScale.x, 1.8f, 1e-4f);
    RunFor(1.0);
    EXPECT_NEAR(bomb.transform().localScale.x, 2.0f, 1e-4f);
    EXPECT_TRUE(gm->active);
    RunFor(0.1);
    EXPECT_FALSE(gm->active);
    EXPECT_EQ(Spawned("blast"), 1);
    EXPECT_FALSE(alive);
}

TEST_F(BombTest, OnceTheLevelIsWonABombStillGoesOffButLosesNothing) {
    const Ref<GameObject> bomb = StartedBomb(true, 1.0f, [](Bomb& b) { b.timeT = 1; }).gameObject().Self();
    gm->LevelComplete();
    const int gamesPlayed = store().GetInt(keys::GamesPlayed);
    RunFor(1.1);
    EXPECT_FALSE(bomb);
    EXPECT_EQ(Spawned("blast"), 1);
    EXPECT_EQ(Played("Blast"), 1);
    EXPECT_EQ(store().GetInt(keys::GamesPlayed), gamesPlayed);
    ASSERT_EQ(engine->telemetry().levels.size(), 1u);
    EXPECT_EQ(engine->telemetry().levels[0].result, "won");
}

TEST_F(BombTest, OnceTheLevelHasEndedAHitChangesNothing) {
    BombSpawner::noOfBomb = 1;
    Bomb& bomb = StartedBomb(true, 0.7f);
    const Ref<GameObject> alive = bomb.gameObject().Self();
    gm->GameOver();
    bomb.Hitted();
    bomb.DestroyBomb();
    Frames(1);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(alive->transform().localScale.x, 0.7f, 1e-6f);
    EXPECT_EQ(BombSpawner::noOfBomb, 1);
    EXPECT_EQ(Spawned("defused"), 0);
}

TEST_F(BombTest, EachPhysicsTickSetsTheDriftAndAWallTurnsIt) {
    Bomb& bomb = StartedBomb(true, 1.0f);
    bomb.rb->SetVelocity({9.0f, -3.0f, 4.0f});
    Frames(1);
    // 0.02 s x 40: the sideways speed is set, the fall kept, the depth cancelled.
    EXPECT_NEAR(bomb.rb->velocity().x, 0.8f, 1e-5f);
    EXPECT_NEAR(bomb.rb->velocity().y, -3.0f, 1e-5f);
    EXPECT_EQ(bomb.rb->velocity().z, 0.0f);

    GameObject& wall = Make("wall");
    for (const char* tag : {"Right", "Left", "Ground", "Virus"}) {
        wall.tag = tag;
        const int before = bomb.multiplier;
        Contact c;
        c.other = &wall;
        bomb.OnContact(c);
        const bool turns = std::string(tag) == "Right" || std::string(tag) == "Left";
        EXPECT_EQ(bomb.multiplier, turns ? -before : before) << tag;
    }
    // Turned twice: back to +x.
    Frames(1);
    EXPECT_NEAR(bomb.rb->velocity().x, 0.8f, 1e-5f);
}

}  // namespace
}  // namespace gf::test
