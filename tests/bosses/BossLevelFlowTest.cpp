// Boss level flow: the variant by stored turn (with the wrap), the same variant after a loss, and the
// endless virus stream that only the end of the level stops.
#include <climits>

#include "bosses/BossFixture.h"
#include "bosses/BossLevelManager.h"
#include "bosses/BossLevelSpawner.h"

namespace gf::test {
namespace {

using BossLevelFlowTest = BossTest;

/// The boss-level object's content: a manager with `count` hidden variants and its four extra objects.
struct Flow {
    Ref<BossLevelManager> manager;
    std::vector<Ref<GameObject>> variants;
    Ref<GameObject> bl2, bl3, off, on;
};

Flow AddFlow(Scene& s, GameObject& blM, int count) {
    Flow f;
    auto& manager = blM.AddComponent<BossLevelManager>();
    f.manager = manager.Self<BossLevelManager>();
    for (int i = 0; i < count; ++i) {
        GameObject& v = s.CreateObject("variant" + std::to_string(i), &blM.transform());
        v.SetActive(false);
        f.variants.push_back(v.Self());
    }
    manager.bossLevels = f.variants;
    auto hidden = [&](const char* name) {
        GameObject& o = s.CreateObject(name);
        o.SetActive(false);
        return o.Self();
    };
    f.bl2 = manager.bl2 = hidden("bl2");
    f.bl3 = manager.bl3 = hidden("bl3");
    f.on = manager.trunONObject = hidden("trunONObject");
    f.off = manager.trunOffObject = s.CreateObject("trunOffObject").Self();
    return f;
}

struct TurnCase {
    int variants;
    int stored;
    int shown;
    bool bl2, bl3;
};

TEST_F(BossLevelFlowTest, TheStoredTurnPicksTheVariantAndWrapsToTheFirst) {
    const TurnCase cases[] = {
        {3, 0, 0, false, false},  {3, 1, 1, true, false},        {3, 2, 2, false, true},
        {3, 3, 0, false, false},  {2, 2, 0, false, false},       {2, 1, 1, true, false},
        {3, -1, 0, false, false}, {3, INT_MAX, 0, false, false}, {3, INT_MIN, 0, false, false},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variants << " variants, stored " << c.stored);
        Restart(1234);
        store().SetInt(keys::BossLevelNo, c.stored);
        Flow f;
        Level(4, [&](GameScene& s) { f = AddFlow(scene(), *s.gm->blM, c.variants); });

        ASSERT_TRUE(f.manager->started());
        EXPECT_EQ(f.manager->maxBossL, c.variants);
        EXPECT_EQ(f.manager->bossLvNO, c.shown);
        for (int i = 0; i < c.variants; ++i)
            EXPECT_EQ(f.variants[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown) << "variant " << i;
        EXPECT_EQ(f.bl2->activeSelf(), c.bl2);
        EXPECT_EQ(f.bl3->activeSelf(), c.bl3);
        EXPECT_FALSE(f.off->activeSelf());
        EXPECT_TRUE(f.on->activeSelf());
        // A turn within the list is left as stored; any other is stored back as the first.
        EXPECT_EQ(store().GetInt(keys::BossLevelNo), c.shown);
    }
}

TEST_F(BossLevelFlowTest, WithoutVariantsNothingIsShownAndTheTurnIsReset) {
    store().SetInt(keys::BossLevelNo, 2);
    Flow f;
    Level(4, [&](GameScene& s) { f = AddFlow(scene(), *s.gm->blM, 0); });
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 0);
    EXPECT_FALSE(f.bl2->activeSelf());
    EXPECT_FALSE(f.bl3->activeSelf());
    EXPECT_TRUE(engine->log().Contains("BossLevelManager: no boss level 0 among 0"));
}

TEST_F(BossLevelFlowTest, ALostBossLevelReturnsWithTheSameVariantAndAWonOneMovesOn) {
    store().SetInt(keys::BossLevelNo, 1);
    Flow f;
    GameScene g = Level(9, [&](GameScene& s) { f = AddFlow(scene(), *s.gm->blM, 3); });
    ASSERT_TRUE(f.variants[1]->activeSelf());
    g.gm->GameOver();
    RunFor(1.5);
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 1);
    EXPECT_EQ(store().GetInt(keys::BossLevel), 1);

    // The next attempt is a fresh game scene over the same store.
    scene().Clear();
    ResetLevelShared();
    g = Level(9, [&](GameScene& s) { f = AddFlow(scene(), *s.gm->blM, 3); });
    EXPECT_TRUE(f.variants[1]->activeSelf());
    EXPECT_TRUE(f.bl2->activeSelf());
    g.gm->LevelComplete();
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 2);
    EXPECT_EQ(store().GetInt(keys::BossLevel), 0);
}

/// The stream's spawner inside the boss-level object, with two marker templates per side.
Ref<BossLevelSpawner> AddStream(Scene& s, GameScene& g) {
    auto& spawner =
        s.CreateObject("bossLevelSpawner", &g.gm->blM->transform()).AddComponent<BossLevelSpawner>();
    spawner.gameManager = g.gm;
    spawner.timeBtwVirus = 1.0f;
    spawner.leftViruses = {Marker("travelsLeft0"), Marker("travelsLeft1")};
    spawner.rightViruses = {Marker("travelsRight0"), Marker("travelsRight1")};
    GameObject& left = s.CreateObject("leftPos");
    left.transform().localPosition = {-11.0f, 6.0f, 15.0f};
    GameObject& right = s.CreateObject("rightPos");
    right.transform().localPosition = {11.0f, 6.0f, 15.0f};
    spawner.leftPos = left.Self();
    spawner.rightPos = right.Self();
    return spawner.Self<BossLevelSpawner>();
}

TEST_F(BossLevelFlowTest, TheStreamStartsDuringTheBossPauseAndRunsUntilTheLevelEnds) {
    store().SetInt(keys::LevelNo, 4);
    GameScene g = BuildGame([&](GameScene& s) { AddStream(scene(), s); });
    Frames(3);
    ASSERT_EQ(engine->time().timeScale, 0.0f);
    auto released = [&] {
        return Count("travelsLeft0") + Count("travelsLeft1") + Count("travelsRight0") +
               Count("travelsRight1");
    };
    // The first virus comes as the spawner starts; the wait after it passes only once game time runs.
    EXPECT_EQ(released(), 1);
    RunUntilTimeRuns();

    // No cap and no quota: one per second for as long as the level runs.
    RunFor(29.5);
    EXPECT_EQ(released(), 30);
    EXPECT_GT(Count("travelsLeft0") + Count("travelsLeft1"), 5);
    EXPECT_GT(Count("travelsRight0") + Count("travelsRight1"), 5);
    for (const char* name : {"travelsLeft0", "travelsLeft1"})
        for (GameObject* o : Copies(name)) EXPECT_EQ(o->transform().position().x, 11.0f);
    for (const char* name : {"travelsRight0", "travelsRight1"})
        for (GameObject* o : Copies(name)) EXPECT_EQ(o->transform().position().x, -11.0f);

    g.gm->GameOver();
    RunFor(5.0);
    EXPECT_EQ(released(), 30);
}

TEST_F(BossLevelFlowTest, AStreamWithoutTemplatesSpawnsNothingAndWarnsOnce) {
    store().SetInt(keys::LevelNo, 4);
    BuildGame([&](GameScene& s) { AddStream(scene(), s)->rightViruses.clear(); });
    RunUntilTimeRuns();
    RunFor(5.0);
    EXPECT_EQ(Count("travelsLeft0") + Count("travelsLeft1"), 0);
    int warnings = 0;
    for (const LogLine& line : engine->log().Lines())
        if (line.level == LogLevel::Warning && line.text.starts_with("BossLevelSpawner:")) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace gf::test
