// Homing missiles: the salvo's rhythm and the slot it frees, the launch delay, seeking while no virus exists,
// the chase (on a Bullet world), and the strike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "hazards/HazardFixture.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "platform/Log.h"
#include "support/CaseNames.h"
#include "support/PhysicsFixture.h"
#include "weapons/HommingMissile.h"
#include "weapons/MissileSpawner.h"
#include "weapons/PowerUpSpawner.h"

namespace gf::test {
namespace {

// Tests homing missiles at three levels: the spawner's salvo run as a coroutine, a single missile
// moved by frames or struck by hand, and the turning function on bare quaternions. Templates carry
// recorders, so every launch or strike ends up in the shared spawn log with its time and place,
// and the tests read that log together with the played sounds and logged lines. The base fixture
// runs without a physics world unless backends are passed in. The flight fixture passes Bullet
// ones, so there turns and collisions really happen.
const glm::quat kUpwards = EulerToQuat(-90.0f, 0.0f, 0.0f);

class MissileTest : public HazardTest {
protected:
    explicit MissileTest(EngineBackends backends = {}) : HazardTest(std::move(backends)) {
        BuildManagers();
        strike = Recorder("strike");
    }

    TemplateRef MissileTemplate(glm::quat rotation = {1, 0, 0, 0}) {
        return MakeTemplate(
            "missile",
            [this](GameObject& o) {
                auto& body = o.AddComponent<Body>();
                // With gravity off, the velocity a test reads back is the one that the test or the
                // missile itself has set.
                body.SetUseGravity(false);
                auto& shape = o.AddComponent<SphereShape>();
                shape.radius = 0.3f;
                // A trigger reports the overlap without pushing the virus away; the strike arrives
                // through OnTriggerEntry.
                shape.SetTrigger(true);
                auto& m = o.AddComponent<HommingMissile>();
                m.rocketParticle = strike;
                m.RocketRgb = body.Self<Body>();
            },
            rotation);
    }
    // One frame (1/60 s) has already run on return, and it counts towards the launch delay. The
    // reference is good only while the missile exists.
    HommingMissile& SpawnMissile(glm::vec3 at = {}) {
        HommingMissile& m = *scene().Spawn(*MissileTemplate(), at).GetComponent<HommingMissile>();
        Frames(1);
        return m;
    }
    /// A virus that hangs where it is put.
    Virus& AddVirus(glm::vec3 at, const std::string& name = "virus") {
        Virus* virus = nullptr;
        scene().Build([&](Scene& s) {
            GameObject& o = s.CreateObject(name);
            o.tag = "Virus";
            o.transform().localPosition = at;
            o.AddComponent<SphereShape>().radius = 0.5f;
            o.AddComponent<Body>().SetUseGravity(false);
            virus = &o.AddComponent<Virus>();
            virus->setVel = false;
            virus->minNumber = 10;
            virus->maxNumber = 11;
        });
        return *virus;
    }
    // Counts from the start of the log, so a test interested in one stretch of time takes a count
    // before it and compares.
    int Logged(const std::string& line) const { return engine->log().Count(line); }

    TemplateRef strike;
};

TEST_F(MissileTest, ASalvoLaunchesAtZeroTwoAndFourSecondsAndFreesTheSlotAtSix) {
    MissileSpawner* spawner = nullptr;
    scene().Build([&](Scene& s) {
        spawner = &s.CreateObject("missileSpawner").AddComponent<MissileSpawner>();
        spawner->transform().localPosition = {0.0f, 1.0f, 4.0f};
        spawner->missile = MakeTemplate(
            "missile",
            [log = spawns](GameObject& o) {
                // The capture copies the pointer to the spawn log, so probes made later by the
                // template write into the same log that is read below.
                auto& probe = o.AddComponent<SpawnProbe>();
                probe.log = log;
                probe.name = "missile";
            },
            kUpwards);
    });
    Frames(1);
    // Marks the slot as taken, as if a pickup were in play; otherwise its release at the end of
    // the salvo could not be seen.
    PowerUpSpawner::powerUpno = 1;
    const double start = engine->time().clock;
    // Run on the game manager's object, as the missile power-up does.
    gm->Begin(spawner->SpawnMissiles());
    // Stops just short of the six seconds, with the slot still taken. The next run ends at 6.001
    // s, the extra millisecond covering rounding in the summed clock.
    RunFor(5.9);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 1);
    RunFor(0.1 + 1e-3);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 0);

    const std::vector<SpawnRecord>& launched = (*spawns)["missile"];
    ASSERT_EQ(launched.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(launched[k].clock - start, 2.0 * static_cast<double>(k), 1e-6);
        EXPECT_EQ(launched[k].position, glm::vec3(0.0f, 1.0f, 4.0f));
    }
    for (const auto& o : scene().objects()) {
        if (o->name != "missile") continue;
        // A quaternion and its negative are the same rotation, so a dot product of either 1 or -1
        // means the missile points upwards.
        EXPECT_NEAR(std::abs(glm::dot(o->transform().rotation(), kUpwards)), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Played("MissileStart"), 3);
}

TEST_F(MissileTest, AMissileWaitsItsDelayThenSeeksWhileThereIsNoVirusKeepingItsVelocity) {
    HommingMissile& m = SpawnMissile();
    m.RocketRgb->SetVelocity({1.0f, 2.0f, 3.0f});
    // With the frame run by SpawnMissile this makes about 1.47 s, still inside the delay. The 0.1
    // s that follows takes it to about 1.57 s, past the launch.
    RunFor(1.45);
    EXPECT_FALSE(m.started);
    EXPECT_EQ(Played("MissileLaunch"), 0);
    EXPECT_EQ(Logged("iscalling"), 0);
    RunFor(0.1);
    EXPECT_TRUE(m.started);
    EXPECT_EQ(Played("MissileLaunch"), 1);

    const int before = Logged("iscalling");
    RunFor(1.0);
    // One line per physics step (0.02 s).
    EXPECT_NEAR(Logged("iscalling") - before, 50, 1);
    EXPECT_EQ(m.RocketRgb->velocity(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(m.RocketTarget);
}

TEST_F(MissileTest, ItTakesTheFirstVirusTheSceneSearchFindsAndFliesForwardAtItsSpeed) {
    HommingMissile& m = SpawnMissile();
    // Outlasts the delay with no virus about, so the missile is already seeking when the two are
    // added.
    RunFor(1.6);
    // Created first but 30 units away, while the second is about 1.4 away: a search by distance
    // would pick the other one.
    Virus& first = AddVirus({-30.0f, 0.0f, 0.0f}, "far");
    AddVirus({1.0f, 0.0f, 1.0f}, "near");
    Frames(2);
    ASSERT_TRUE(m.RocketTarget);
    EXPECT_EQ(m.RocketTarget.get(), &first.gameObject());
    // Without a world the turn is not applied: it flies along its unturned forward axis.
    EXPECT_NEAR(glm::length(m.RocketRgb->velocity() - glm::vec3(0.0f, 0.0f, 10.0f)), 0.0f, 1e-4f);
}

TEST_F(MissileTest, TheStrikeDestroysTheVirusAsAKillAndRemovesTheMissile) {
    HommingMissile& m = SpawnMissile({0.0f, 2.0f, 5.0f});
    Virus& a = AddVirus({0.0f, 2.0f, 5.0f}, "a");
    Virus& b = AddVirus({0.0f, 2.0f, 5.0f}, "b");
    GameObject& wall = Make("wall");
    wall.tag = "Left";
    auto& wallShape = wall.AddComponent<BoxShape>();
    Frames(1);
    const int score = GameManager::currScore;

    // The wall is not tagged as a virus, so touching it must leave the missile in flight.
    m.OnTriggerEntry(wallShape);
    EXPECT_FALSE(m.gameObject().removing());
    m.OnTriggerEntry(*a.gameObject().GetComponent<SphereShape>());
    // The struck missile is only marked for removal and still exists in this frame, so a second
    // entry can reach it. It must not kill again.
    m.OnTriggerEntry(*b.gameObject().GetComponent<SphereShape>());
    EXPECT_TRUE(m.gameObject().removing());
    EXPECT_TRUE(a.called);
    EXPECT_FALSE(b.called);
    // Takes the number from the virus itself, so the check does not depend on which value was
    // drawn from its range.
    EXPECT_EQ(GameManager::currScore, score + a.startNumber);
    EXPECT_EQ(Played("MissileDestroy"), 1);
    ASSERT_EQ(Spawned("strike"), 1);
    EXPECT_EQ((*spawns)["strike"][0].position, glm::vec3(0.0f, 2.0f, 5.0f));
}

TEST_F(MissileTest, WhenItsVirusIsDestroyedElsewhereItSeeksAgain) {
    HommingMissile& m1 = SpawnMissile();
    HommingMissile& m2 = SpawnMissile();
    Virus& v = AddVirus({0.0f, 0.0f, 30.0f}, "first");
    RunFor(1.6);
    ASSERT_EQ(m1.RocketTarget.get(), &v.gameObject());
    ASSERT_EQ(m2.RocketTarget.get(), &v.gameObject());
    // Added only after both missiles have locked on to the first virus, so the second missile can
    // reach it only by seeking anew.
    Virus& next = AddVirus({5.0f, 0.0f, 30.0f}, "next");
    const int before = Logged("iscalling");
    // The first missile serves just to destroy the shared target; the second one is under test.
    m1.OnTriggerEntry(*v.gameObject().GetComponent<SphereShape>());
    Frames(2);
    EXPECT_GT(Logged("iscalling"), before);
    EXPECT_EQ(m2.RocketTarget.get(), &next.gameObject());
}

class MissileFlightTest : public MissileTest {
protected:
    // Gravity is zeroed for the whole world, so the missile's path comes from its own steering
    // alone.
    MissileFlightTest() : MissileTest(BulletBackends()) { engine->physics().gravity = {0.0f, 0.0f, 0.0f}; }
};

TEST_F(MissileFlightTest, ItTurnsAtMostItsTurnSpeedPerStepAndStrikesTheVirus) {
    // Facing +z, the virus off to its right.
    Virus& v = AddVirus({8.0f, 0.0f, 4.0f});
    HommingMissile& m = SpawnMissile();
    // Degrees per physics step. The virus lies about 63 degrees off the nose, so the turn has to
    // be spread over many steps.
    m.turnSpeed = 5.0f;
    RunFor(1.5);
    ASSERT_TRUE(m.started);
    // These handles turn false once their objects are destroyed. The plain reference to the
    // missile does not, so the loop checks the handle after each frame before using it.
    const Ref<GameObject> missile = m.gameObject().Self();
    const Ref<GameObject> virus = v.gameObject().Self();
    glm::vec3 heading = m.transform().forward();
    float largestTurn = 0.0f;
    // Gives up after five seconds of frames, so a missile that misses fails the checks below
    // instead of looping for ever.
    for (int i = 0; i < 60 * 5 && missile; ++i) {
        Frames(1);
        if (!missile) break;
        const glm::vec3 now = m.transform().forward();
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; the clamp prevents that.
        largestTurn =
            std::max(largestTurn, glm::degrees(std::acos(std::clamp(glm::dot(heading, now), -1.0f, 1.0f))));
        heading = now;
    }
    EXPECT_FALSE(missile);
    EXPECT_FALSE(virus);
    // Without this lower bound, a missile that never turned would pass the upper one.
    EXPECT_GT(largestTurn, 1.0f);
    // Up to three physics steps fall in one frame.
    EXPECT_LE(largestTurn, 3.0f * 5.0f + 0.1f);
    EXPECT_EQ(Spawned("strike"), 1);
}

// The angle apart is signed, giving the side the target lies on; the expected turn is a plain
// size.
struct TurnCase {
    float apartDegrees;
    float maxDegrees;
    float expectTurned;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << "Apart" << c.apartDegrees << " Limit" << c.maxDegrees;
}

class RotateTowardsTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotateTowardsTest, TurnsByAtMostTheLimitTheShortWayRound) {
    const TurnCase c = GetParam();
    const glm::quat from = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    const glm::quat to = glm::angleAxis(glm::radians(10.0f + c.apartDegrees), glm::vec3(0, 1, 0));
    // Both signs describe the same target rotation. Interpolating towards the negated one without
    // correcting the sign would go the long way round.
    for (const glm::quat& target : {to, -to}) {
        const glm::quat r = RotateTowards(from, target, c.maxDegrees);
        // The dot product of two unit quaternions is the cosine of half the angle between them,
        // hence the doubling.
        const float turned = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, r)))));
        EXPECT_NEAR(turned, c.expectTurned, 1e-2f);
        // Towards the target, not away from it.
        const float left = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(r, to)))));
        // For -90 with a limit of 1, 89 degrees must remain; a turn the wrong way would leave 91.
        EXPECT_NEAR(left, std::abs(c.apartDegrees) - c.expectTurned, 1e-2f);
    }
}

// Covers both directions, a target nearer than the limit (0.5 apart, so no overshoot), a limit of
// zero, and equal rotations, which have no axis to turn about.
INSTANTIATE_TEST_SUITE_P(Cases, RotateTowardsTest,
                         ::testing::Values(TurnCase{90.0f, 1.0f, 1.0f}, TurnCase{-90.0f, 1.0f, 1.0f},
                                           TurnCase{0.5f, 1.0f, 0.5f}, TurnCase{170.0f, 50.0f, 50.0f},
                                           TurnCase{30.0f, 0.0f, 0.0f}, TurnCase{0.0f, 1.0f, 0.0f}),
                         PrintedName());

}  // namespace
}  // namespace gf::test
