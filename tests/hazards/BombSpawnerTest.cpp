// The bomb spawner: which templates and balloons each level gets, the cap of four bombs in play, the pace by
// level, and the stop once the level has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "hazards/BombSpawner.h"
#include "hazards/HazardFixture.h"
#include "core/SettingKeys.h"
#include "platform/Random.h"
#include "support/CaseNames.h"

namespace gf::test {
namespace {

class BombSpawnerTest : public HazardTest {
protected:
    /// A game manager and a spawner on the stored level index `levelIndex` (the level shown is one more),
    /// started.
    BombSpawner& StartedSpawner(int levelIndex) {
        store().SetInt(keys::LevelNo, levelIndex);
        BuildManagers();
        scene().Build([&](Scene& s) {
            GameObject& o = s.CreateObject("BombSpawner");
            spawner = &o.AddComponent<BombSpawner>();
            spawner->gameManager = gm->Self<GameManager>();
            for (int i = 0; i < 3; ++i) {
                GameObject& p = s.CreateObject("poses" + std::to_string(i));
                p.transform().localPosition = {static_cast<float>(10 * i), 5.0f, 0.0f};
                spawner->poses.push_back(p.Self());
            }
            spawner->bombs = {Recorder("bomb0"), Recorder("bomb1"), Recorder("bomb2")};
            spawner->ballon = Recorder("balloon");
        });
        Frames(1);
        return *spawner;
    }
    /// Runs with every bomb defused at once, so the cap never holds a cycle back.
    void RunDefusing(double seconds) {
        const double until = engine->time().clock + seconds;
        while (engine->time().clock < until) {
            Frames(1);
            BombSpawner::noOfBomb = 0;
        }
    }
    int Bombs() const { return Spawned("bomb0") + Spawned("bomb1") + Spawned("bomb2"); }
    double FirstBombClock() const {
        double first = 1e30;
        for (const char* name : {"bomb0", "bomb1", "bomb2"})
            if (const auto it = spawns->find(name); it != spawns->end() && !it->second.empty())
                first = std::min(first, it->second.front().clock);
        return first;
    }

    BombSpawner* spawner = nullptr;
};

class GentleLevelTest : public BombSpawnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(GentleLevelTest, TheFirstFiveLevelsSpawnOnlyTheFirstBombAndNoBalloon) {
    StartedSpawner(GetParam());
    RunDefusing(400.0);
    EXPECT_GT(Spawned("bomb0"), 30);
    EXPECT_EQ(Spawned("bomb1") + Spawned("bomb2"), 0);
    EXPECT_EQ(Spawned("balloon"), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels1To5, GentleLevelTest, ::testing::Values(0, 2, 4),
                         [](const auto& info) { return "LevelIndex" + std::to_string(info.param); });

TEST_F(BombSpawnerTest, FromLevelSixEveryTemplateAndBalloonsAppear) {
    StartedSpawner(5);
    RunDefusing(400.0);
    EXPECT_GT(Spawned("bomb0"), 0);
    EXPECT_GT(Spawned("bomb1"), 0);
    EXPECT_GT(Spawned("bomb2"), 0);
    // One cycle in four, about 57 cycles.
    EXPECT_GT(Spawned("balloon"), 5);
    EXPECT_LT(Spawned("balloon"), 30);
    for (const SpawnRecord& r : (*spawns)["balloon"]) EXPECT_EQ(r.position, glm::vec3(20.0f, 5.0f, 0.0f));
    for (const char* name : {"bomb0", "bomb1", "bomb2"})
        for (const SpawnRecord& r : (*spawns)[name])
            EXPECT_TRUE(r.position.x == 0.0f || r.position.x == 10.0f);
}

TEST_F(BombSpawnerTest, TheFourthBombInPlayIsAllowedAndTheFifthCycleSpawnsNone) {
    StartedSpawner(0);
    // Every cycle lasts at most 4 + 6 s: six cycles in 60 s.
    RunFor(60.0);
    EXPECT_EQ(Bombs(), 4);
    EXPECT_EQ(BombSpawner::noOfBomb, 4);
    // A defused bomb makes room for the next cycle's, not for the cycles that were skipped.
    BombSpawner::noOfBomb = 3;
    RunFor(10.0);
    EXPECT_EQ(Bombs(), 5);
    EXPECT_EQ(BombSpawner::noOfBomb, 4);
}

TEST_F(BombSpawnerTest, WithFourBombsInPlayBalloonsStillCome) {
    StartedSpawner(9);
    BombSpawner::noOfBomb = 4;
    RunFor(300.0);
    EXPECT_EQ(Bombs(), 0);
    EXPECT_GT(Spawned("balloon"), 3);
}

struct PaceCase {
    int levelShown;
    float baseWait;
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << "Level" << c.levelShown;
}

class BombPaceTest : public BombSpawnerTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(BombPaceTest, TheWaitIsTheLevelsBasePlusTheCyclesExtra) {
    const PaceCase c = GetParam();
    const BombSpawner& s = StartedSpawner(c.levelShown - 1);
    EXPECT_EQ(s.levelNo, c.levelShown);
    EXPECT_EQ(s.timeBtwBomb, c.baseWait);
    const double start = engine->time().clock;
    // The spawner makes the scene's first draws (the fixture's engine seed is 1234): which bomb, whether a
    // balloon comes, which pose, then the extra wait over [0, 6].
    Random mirror(1234);
    mirror.Int(0, 3);
    mirror.Int(0, 4);
    mirror.Int(0, 2);
    const float extra = mirror.Float(0.0f, 6.0f);
    EXPECT_EQ(s.timeReducer, extra);
    while (Bombs() == 0) Frames(1);
    const double waited = FirstBombClock() - start;
    // Waits end at the first frame at or after their time.
    EXPECT_GE(waited, c.baseWait + extra - 1e-6);
    EXPECT_LT(waited, c.baseWait + extra + 1.0 / 60.0 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Levels, BombPaceTest,
                         ::testing::Values(PaceCase{1, 4.0f}, PaceCase{39, 4.0f}, PaceCase{40, 3.0f},
                                           PaceCase{59, 3.0f}, PaceCase{60, 2.5f}, PaceCase{200, 2.5f}),
                         PrintedName());

TEST_F(BombSpawnerTest, ACycleUnderWayStillSpawnsAfterTheLevelEndsThenTheSpawnerStops) {
    StartedSpawner(0);
    gm->GameOver();
    RunFor(60.0);
    EXPECT_EQ(Bombs(), 1);
}

TEST_F(BombSpawnerTest, TheCountStartsFromZeroInEveryScene) {
    BombSpawner::noOfBomb = 4;
    StartedSpawner(0);
    EXPECT_EQ(BombSpawner::noOfBomb, 0);
    RunFor(10.0);
    EXPECT_EQ(Bombs(), 1);
}

TEST_F(BombSpawnerTest, TheLargestStoredLevelDoesNotOverflow) {
    const BombSpawner& s = StartedSpawner(2147483647);
    EXPECT_EQ(s.levelNo, 2147483647);
    EXPECT_EQ(s.timeBtwBomb, 2.5f);
}

}  // namespace
}  // namespace gf::test
