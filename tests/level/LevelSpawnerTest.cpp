// Level spawner: the quota draw by level number, the release under the live cap, the side pairing and the
// hand-over to the game manager's watch.
#include <climits>
#include <ostream>
#include <set>

#include "level/GameSceneFixture.h"
#include "core/SettingKeys.h"
#include "support/CaseNames.h"

namespace gf::test {
namespace {

/// Stands in for a virus: counted live from its start until it is removed.
struct StandInVirus : Component {
    // Counts every creation in the process, removed ones included, so it can differ from the live
    // count in LevelState::noOfBalls. Being static it outlives a test; ReleaseTest sets it back to
    // 0.
    static inline int made = 0;
    void OnCreate() override { ++made; }
    void OnStart() override { ++LevelState::noOfBalls; }
    void OnRemove() override {
        if (started()) --LevelState::noOfBalls;
    }
};

// One level number and starting quota, with the exact set of quotas the draw may give.
struct QuotaCase {
    int levelNo;
    int base;  // maxNoOfBalls before the draw
    std::set<int> quotas;
};

void PrintTo(const QuotaCase& c, std::ostream* os) {
    *os << "Level" << c.levelNo << " Base" << c.base;
}

class QuotaTest : public GameSceneTest, public ::testing::WithParamInterface<QuotaCase> {};

TEST_P(QuotaTest, QuotaIsDrawnFromTheLevelsRange) {
    // Stored before the build because the spawner picks up its level number and draws its quota
    // during creation; no frame runs before both are read back.
    store().SetInt(keys::LevelNo, GetParam().levelNo);
    std::set<int> seen;
    // The sets are compared for equality, so an unexpected value fails and so does one that never
    // turns up. With at most four values per case, 200 seeds leave ample room to meet them all.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine->random().Seed(seed);
        Ref<LevelSpawner> spawner;
        scene().Build([&](Scene& s) {
            spawner = AddOn<LevelSpawner>(s, "levelSpawner");
            spawner->maxNoOfBalls = GetParam().base;
        });
        EXPECT_EQ(spawner->levelNo, GetParam().levelNo);
        seen.insert(spawner->maxNoOfBalls);
    }
    EXPECT_EQ(seen, GetParam().quotas);
}

// Levels up to 2, negative ones included, keep the base. Level 3 adds 0 or 1 to it: 5 gives 5 or
// 6, and 8 gives 8 or 9. At level 20 the base no longer counts, as 5 and 8 both give 7 to 9. The
// INT_MAX rows check the limits: a huge level lands near half its number, and a base already at
// INT_MAX stays there instead of wrapping.
INSTANTIATE_TEST_SUITE_P(Levels, QuotaTest,
                         ::testing::Values(QuotaCase{0, 5, {5}}, QuotaCase{1, 5, {5}}, QuotaCase{2, 5, {5}},
                                           QuotaCase{3, 5, {5, 6}}, QuotaCase{5, 5, {5, 6, 7}},
                                           QuotaCase{6, 5, {5, 6, 7}}, QuotaCase{7, 5, {5, 6, 7, 8}},
                                           QuotaCase{8, 5, {5, 6, 7, 8}}, QuotaCase{10, 5, {7, 8, 9}},
                                           QuotaCase{18, 5, {11, 12, 13}}, QuotaCase{20, 5, {7, 8, 9}},
                                           QuotaCase{30, 5, {12, 13, 14}}, QuotaCase{100, 5, {47, 48, 49}},
                                           QuotaCase{3, 8, {8, 9}}, QuotaCase{20, 8, {7, 8, 9}},
                                           QuotaCase{-3, 5, {5}},
                                           QuotaCase{INT_MAX, 5, {1073741821, 1073741822, 1073741823}},
                                           QuotaCase{9, INT_MAX, {INT_MAX}}),
                         PrintedName());

class ReleaseTest : public GameSceneTest {
protected:
    ReleaseTest() { StandInVirus::made = 0; }

    // Places, lists and limits are all set inside one build, so the spawner's creation call
    // already sees them. No frame has run when it returns, which lets a test still change fields
    // before the first release.
    Ref<LevelSpawner> BuildSpawner(int quota, int cap, float between) {
        Ref<LevelSpawner> spawner;
        scene().Build([&](Scene& s) {
            GameObject& left = s.CreateObject("leftPos");
            left.transform().localPosition = {-5.0f, 10.0f, 0.0f};
            GameObject& right = s.CreateObject("rightPos");
            right.transform().localPosition = {5.0f, 10.0f, 0.0f};
            spawner = AddOn<LevelSpawner>(s, "levelSpawner");
            spawner->maxNoOfBalls = quota;
            spawner->maxNoOfBallScene = cap;
            spawner->timeBtwVirus = between;
            spawner->leftPos = left.Self();
            spawner->rightPos = right.Self();
            const auto virus = [](const char* name) {
                return MakeTemplate(name, [](GameObject& o) { o.AddComponent<StandInVirus>(); });
            };
            spawner->leftViruses = {virus("L0"), virus("L1")};
            spawner->rightViruses = {virus("R0"), virus("R1")};
            spawner->endGame = AddOn<ParticleEffect>(s, "endGame");
            // Kept from starting by itself, so that a playing endGame effect proves the spawner
            // started it.
            spawner->endGame->settings.playOnStart = false;
        });
        return spawner;
    }
    std::vector<StandInVirus*> Live() { return scene().FindAll<StandInVirus>(); }
};

// With a cap of 3 and a quota of 5, the 4 s run leaves time for more releases than the cap allows,
// so stopping at three shows the hold.
TEST_F(ReleaseTest, HoldsAtThreeLiveVirusesAndResumesWithinASecondOfOneEnding) {
    Ref<LevelSpawner> spawner = BuildSpawner(5, 3, 0.5f);
    Frames(1);
    RunFor(4.0);
    EXPECT_EQ(Live().size(), 3u);
    EXPECT_EQ(LevelState::noOfBalls, 3);
    // The flag stays true while a release is held back by the cap, and is false again below once
    // that release has gone through.
    EXPECT_TRUE(spawner->canSpawn);
    EXPECT_EQ(spawner->spawnedViruses, 3);

    scene().Remove(Live()[0]->gameObject());
    Frames(1);
    EXPECT_EQ(LevelState::noOfBalls, 2);
    const double ended = engine->time().clock;
    while (Live().size() < 3 && engine->time().clock < ended + 2.0) Frames(1);
    EXPECT_EQ(Live().size(), 3u);
    EXPECT_LE(engine->time().clock - ended, 1.0 + 1e-6);
    EXPECT_FALSE(spawner->canSpawn);

    // Clear the field: the rest of the quota comes, then nothing more.
    for (int i = 0; i < 600 && spawner->spawnedViruses < 5; ++i) {
        // Emptying the field each frame keeps the cap from holding anything. Four are out by now,
        // so one more release fills the quota; the 600 frames only bound the loop.
        for (StandInVirus* v : Live()) scene().Remove(v->gameObject());
        Frames(1);
    }
    EXPECT_EQ(spawner->spawnedViruses, 5);
    EXPECT_TRUE(spawner->endGame->playing());
    RunFor(3.0);
    // Counts creations, not live objects, so a sixth release would show even if it had been
    // removed.
    EXPECT_EQ(StandInVirus::made, 5);
}

TEST_F(ReleaseTest, EachSideTakesTheOtherListsTemplateWithoutRotation) {
    // The cap of 100 is above the quota of 30, so it never holds, and 30 waits of 0.05 s make 1.5
    // s, well inside the 3 s run.
    BuildSpawner(30, 100, 0.05f);
    RunFor(3.0);
    std::set<std::string> names;
    ASSERT_EQ(Live().size(), 30u);
    for (StandInVirus* v : Live()) {
        const GameObject& o = v->gameObject();
        names.insert(o.name);
        const float x = o.transform().position().x;
        // The pairing is crossed: templates from leftViruses appear at rightPos (x = 5), those
        // from rightViruses at leftPos (x = -5).
        EXPECT_EQ(x, o.name[0] == 'L' ? 5.0f : -5.0f) << o.name;
        EXPECT_EQ(o.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(names, (std::set<std::string>{"L0", "L1", "R0", "R1"}));
}

TEST_F(ReleaseTest, NothingIsReleasedWhileGameTimeStandsStill) {
    BuildSpawner(5, 3, 0.5f);
    Frames(1);
    engine->time().timeScale = 0.0f;
    // At normal speed 120 frames are 2 s, enough for four waits of 0.5 s.
    Frames(120);
    // The first release comes at once at level start; the wait after it does not pass.
    EXPECT_EQ(StandInVirus::made, 1);
}

TEST_F(ReleaseTest, CreationClearsTheLiveCount) {
    // A leftover count of 7 is above the cap of 3 and would hold back releases. No frame runs
    // before the check, so creation itself must clear it.
    LevelState::noOfBalls = 7;
    BuildSpawner(5, 3, 0.5f);
    EXPECT_EQ(LevelState::noOfBalls, 0);
}

TEST_F(ReleaseTest, MissingTemplatesAreReportedAndStillCounted) {
    Ref<LevelSpawner> spawner = BuildSpawner(4, 3, 0.1f);
    // Cleared after creation but before the first frame, so even the first release finds no
    // template.
    spawner->leftViruses.clear();
    spawner->rightViruses.clear();
    RunFor(1.0);
    EXPECT_EQ(StandInVirus::made, 0);
    EXPECT_EQ(spawner->spawnedViruses, 4);
    EXPECT_FALSE(engine->log().Lines().empty());
    EXPECT_EQ(engine->log().Lines().front().level, LogLevel::Warning);
}

TEST_F(ReleaseTest, LastCountedReleaseStartsTheWatchThatCompletesTheLevel) {
    // The game manager's bar is already full; only the spawner's watch may complete the level.
    GameScene g = BuildGame();
    // Built after the game scene, whose own spawner has a cap of 0 and stays idle. The two links
    // below must both be moved to this one: the manager's to its spawner and the spawner's to its
    // manager.
    Ref<LevelSpawner> spawner = BuildSpawner(2, 3, 0.5f);
    g.gm->levelSpawner = spawner;
    spawner->gameManager = g.gm;
    GameManager::sliderValue = 2.0f;
    Frames(1);
    RunFor(0.6);
    // Shows that the bar is full while one release is still to come, so the level staying active
    // here is not down to a missing score.
    EXPECT_FLOAT_EQ(g.gm->levelSlider->value(), 2.0f);
    EXPECT_EQ(spawner->spawnedViruses, 1);
    EXPECT_TRUE(g.gm->active);
    while (spawner->spawnedViruses < 2) Frames(1);
    EXPECT_FALSE(g.gm->active);
    // Exactly one level record: the completion is reported once.
    EXPECT_EQ(engine->telemetry().levels.size(), 1u);
}

}  // namespace
}  // namespace gf::test
