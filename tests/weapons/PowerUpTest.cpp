// Power-up pickups: absorbed hits and growth, the effect by power number, the drift and the turn, and the
// spawner's one-at-a-time schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/SettingKeys.h"
#include "support/CaseNames.h"
#include "weapons/PowerUpSpawner.h"
#include "weapons/PowerUpStage.h"

namespace gf::test {
namespace {

// Checks pickups and their spawner on the shared stage, which the constructor builds before each
// test body. Hits and wall contacts are delivered by calling the pickup directly, while effects,
// drift and spawning need frames to run. The occupied slot is a static count shared by pickups and
// spawner, so tests set it themselves or let a starting spawner reset it. Results are read from
// the saved coins, the spawn log and the manager's state.
class PowerUpTest : public PowerUpStage {
protected:
    PowerUpTest() { BuildStage(); }
};

// The fixture already derives from the googletest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class AbsorbedHitsTest : public PowerUpTest, public ::testing::WithParamInterface<int> {};

TEST_P(AbsorbedHitsTest, APickupWithNumberNNeedsNPlusOneHitsAndGrowsWithEachAbsorbedOne) {
    const int n = GetParam();
    PowerUpSpawner::powerUpno = 1;
    // Power 5 pays coins, which makes the moment the effect fires visible in the store.
    PowerUp& p = StartedPickup(5, n);
    // Growth adds a fixed 0.05 each time: with N = 3 the scale goes 1.05, 1.10, 1.15. With N = 0
    // the loop is skipped and the first hit uses the pickup up.
    for (int hit = 1; hit <= n; ++hit) {
        p.Hitted();
        EXPECT_FALSE(p.gameObject().removing());
        EXPECT_NEAR(p.transform().localScale.x, 1.0f + 0.05f * static_cast<float>(hit), 1e-5f);
        EXPECT_NEAR(p.transform().localScale.z, 1.0f + 0.05f * static_cast<float>(hit), 1e-5f);
    }
    EXPECT_EQ(store().GetInt(keys::TotallCoins), 0);
    p.Hitted();
    EXPECT_TRUE(p.gameObject().removing());
    EXPECT_GE(store().GetInt(keys::TotallCoins), 500);
    ASSERT_EQ(Spawned("used"), 1);
    EXPECT_EQ((*spawns)["used"][0].position, glm::vec3(2.0f, 3.0f, 4.0f));
    // A second hit in the same frame gives nothing more.
    const int coins = store().GetInt(keys::TotallCoins);
    // The pickup is marked for removal but still exists, so the call does reach it.
    p.Hitted();
    EXPECT_EQ(store().GetInt(keys::TotallCoins), coins);
    EXPECT_EQ(Spawned("used"), 1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, AbsorbedHitsTest, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return "Absorbs" + std::to_string(info.param); });

struct PowerCase {
    int powerNo;
    // Compared as text with each effect's name below; "nothing" matches none of them, so every
    // effect is then expected to be absent.
    const char* gives;
};

void PrintTo(const PowerCase& c, std::ostream* os) {
    *os << "Power" << c.powerNo;
}

class PowerNumberTest : public PowerUpTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(PowerNumberTest, ThePowerNumberChoosesTheEffect) {
    const PowerCase c = GetParam();
    const std::string gives = c.gives;
    PowerUpSpawner::powerUpno = 1;
    StartedPickup(c.powerNo).Hitted();
    // Long enough for the effect to begin, yet short of the 2 s between missiles, so a salvo shows
    // exactly one.
    RunFor(0.4);
    EXPECT_EQ(gm->infiniteAmmo, gives == "infinite");
    EXPECT_EQ(Spawned("blaster"), gives == "blaster" ? 1 : 0);
    EXPECT_EQ(weapon->mgActive, gives == "machine gun");
    EXPECT_EQ(Spawned("missile"), gives == "missiles" ? 1 : 0);
    EXPECT_EQ(store().GetInt(keys::TotallCoins) > 0, gives == "coins");
    EXPECT_EQ(Played("PUDestroy"), gives == "nothing" ? 0 : 1);
    // Used up either way.
    EXPECT_EQ(Spawned("used"), 1);
    EXPECT_EQ(Count("pickup"), 0);
    // Nothing gives the slot back for an unknown number: it stays taken for the level.
    if (gives == "nothing") {
        EXPECT_EQ(PowerUpSpawner::powerUpno, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, PowerNumberTest,
                         ::testing::Values(PowerCase{1, "infinite"}, PowerCase{2, "blaster"},
                                           PowerCase{3, "machine gun"}, PowerCase{4, "missiles"},
                                           PowerCase{5, "coins"}, PowerCase{0, "nothing"},
                                           PowerCase{6, "nothing"}),
                         PrintedName());

TEST_F(PowerUpTest, HalfThePickupsDriftEachWay) {
    const TemplateRef tpl = Pickup(1, 0);
    int left = 0;
    // The direction is read straight after spawning, with no frame run, so it must be chosen by
    // then.
    for (int i = 0; i < 400; ++i)
        if (scene().Spawn(*tpl, {}).GetComponent<PowerUp>()->multiplier == -1) ++left;
    // For a fair choice the spread over 400 is 10, so these bounds lie four spreads either side of
    // 200 and chance failures are very rare.
    EXPECT_GT(left, 160);
    EXPECT_LT(left, 240);
}

TEST_F(PowerUpTest, EachPhysicsTickSetsTheDriftAndAWallTurnsIt) {
    PowerUp& p =
        *scene().Spawn(*Pickup(1, 0, [](PowerUp& u) { u.velocity = 50; }), {}).GetComponent<PowerUp>();
    // Replaces the random direction, so the signs below are known.
    p.multiplier = 1;
    Frames(1);
    // Three odd values, one for each rule: x must be overwritten, y kept and z zeroed.
    p.rb->SetVelocity({7.0f, -2.0f, 3.0f});
    Frames(1);
    // 0.02 s x 50 sideways; the fall is gravity's, the depth is cancelled.
    EXPECT_NEAR(p.rb->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.rb->velocity().y, -2.0f, 1e-5f);
    EXPECT_EQ(p.rb->velocity().z, 0.0f);

    GameObject& other = Make("other");
    Contact c;
    c.other = &other;
    for (const char* tag : {"Ground", "Virus", "Left"}) {
        other.tag = tag;
        p.OnContact(c);
    }
    EXPECT_EQ(p.multiplier, -1);
    Frames(1);
    EXPECT_NEAR(p.rb->velocity().x, -1.0f, 1e-5f);
    other.tag = "Right";
    p.OnContact(c);
    EXPECT_EQ(p.multiplier, 1);
}

class PowerUpSpawnerTest : public PowerUpTest {
protected:
    PowerUpSpawner& StartedSpawner(float wait) {
        scene().Build([&](Scene& s) {
            spawner = &s.CreateObject("PowerUpSpawner").AddComponent<PowerUpSpawner>();
            spawner->gameManager = gm->Self<GameManager>();
            spawner->timeBtwBomb = wait;
            for (int i = 0; i < 3; ++i) {
                GameObject& p = s.CreateObject("poses" + std::to_string(i));
                // Each point has its own x (0, 1 or 2), which later tells from a spawn's position
                // which point was used.
                p.transform().localPosition = {static_cast<float>(i), 10.0f, 15.0f};
                spawner->poses.push_back(p.Self());
            }
            spawner->powerUps = {Recorder("a"), Recorder("b")};
        });
        Frames(1);
        // Taken after the starting frame, as the origin for measuring the first wait.
        start = engine->time().clock;
        return *spawner;
    }
    // Merges the two templates' records into one timeline. Using find avoids adding an empty entry
    // for a template not spawned yet.
    std::vector<double> Times() const {
        std::vector<double> out;
        for (const char* name : {"a", "b"})
            if (const auto it = spawns->find(name); it != spawns->end())
                for (const SpawnRecord& r : it->second) out.push_back(r.clock);
        std::sort(out.begin(), out.end());
        return out;
    }

    PowerUpSpawner* spawner = nullptr;
    double start = 0.0;
};

TEST_F(PowerUpSpawnerTest, OnlyOnePowerUpAtATimeAndTheScheduleGoesOn) {
    // A value left over from earlier play; starting the spawner must clear it.
    PowerUpSpawner::powerUpno = 3;
    const PowerUpSpawner& s = StartedSpawner(5.0f);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 0);
    EXPECT_EQ(s.posesLength, 3);
    EXPECT_EQ(s.powerupLength, 2);
    // With waits of at most 11 s this spans ten or more attempts, of which only the first may
    // spawn.
    RunFor(120.0);
    EXPECT_EQ(Times().size(), 1u);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 1);
    // Freed: the next attempt spawns again, within one wait.
    PowerUpSpawner::FreeSlot();
    // The longest wait, 5 + 6 s, plus three frames of margin.
    RunFor(11.05);
    EXPECT_EQ(Times().size(), 2u);
}

TEST_F(PowerUpSpawnerTest, WaitsLieBetweenTheFixedPartAndSixSecondsMore) {
    StartedSpawner(5.0f);
    // Waits of 5 to 11 s, about 8 on average if evenly spread, give around 50 spawns, above the 40
    // asked for.
    const double until = engine->time().clock + 400.0;
    while (engine->time().clock < until) {
        Frames(1);
        // Frees the slot every frame, so no attempt is refused and each gap between spawns is
        // exactly one wait.
        PowerUpSpawner::powerUpno = 0;
    }
    std::vector<double> t = Times();
    ASSERT_GT(t.size(), 40u);
    // Puts the start in front, so the first wait is measured too.
    t.insert(t.begin(), start);
    double shortest = 1e9, longest = 0.0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        shortest = std::min(shortest, t[i] - t[i - 1]);
        longest = std::max(longest, t[i] - t[i - 1]);
    }
    EXPECT_GE(shortest, 5.0 - 1e-6);
    // A wait that ends between two frames is noticed only at the next one, hence the extra 1/60 s.
    EXPECT_LT(longest, 11.0 + 1.0 / 60.0 + 1e-6);
    EXPECT_GT(Spawned("a"), 5);
    EXPECT_GT(Spawned("b"), 5);
    // Every spawn point is used, and only those.
    std::set<float> xs;
    for (const char* name : {"a", "b"})
        for (const SpawnRecord& r : (*spawns)[name]) {
            xs.insert(r.position.x);
            EXPECT_EQ(r.position.y, 10.0f);
        }
    EXPECT_EQ(xs, (std::set<float>{0.0f, 1.0f, 2.0f}));
}

TEST_F(PowerUpSpawnerTest, OnePickupCanStillAppearAfterTheLevelEndedThenTheScheduleStops) {
    StartedSpawner(5.0f);
    // Ends the game while the first wait is still running; the attempt already pending goes
    // through.
    gm->GameOver();
    RunFor(60.0);
    EXPECT_EQ(Times().size(), 1u);
}

TEST_F(PowerUpSpawnerTest, AMissingTemplateTakesNoSlot) {
    StartedSpawner(5.0f);
    // Keeps two entries, matching the length taken at the start, so whichever is picked is a null
    // template.
    spawner->powerUps = {nullptr, nullptr};
    // Covers at least two attempts even with the longest waits.
    RunFor(30.0);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 0);
}

}  // namespace
}  // namespace gf::test
