// Props: the blaster's volume (what it ends and how, also on a Bullet world with things already inside it),
// the bullet, and the laser's beam length.
#include <gtest/gtest.h>

#include <string>

#include "hazards/Bomb.h"
#include "hazards/BombSpawner.h"
#include "hazards/HazardFixture.h"
#include "hazards/Virus.h"
#include "level/LevelSpawner.h"
#include "platform/Body.h"
#include "platform/Line.h"
#include "platform/Log.h"
#include "support/PhysicsFixture.h"
#include "weapons/Blaster.h"
#include "weapons/Bullet.h"
#include "weapons/Laser.h"
#include "weapons/WeaponFixture.h"

namespace gf::test {
namespace {

// Puts a virus or a bomb in reach of the blaster and checks which traces its end leaves in the
// static counters and in the names spawned. PropsTest calls the trigger entry by hand, while
// BlasterWorldTest reuses the same builders on a Bullet world, where the overlap has to be
// reported by the physics. BulletTest and LaserTest are separate fixtures, the latter with a
// scripted ray. The builders fill their pointer inside Build and dereference it afterwards. A
// frame must usually pass before a new object is acted on, so that it has started.
class PropsTest : public HazardTest {
protected:
    // The backends own the physics through a unique_ptr, so they are moved on to the base. The
    // managers are built here, before the test body adds any hazard.
    explicit PropsTest(EngineBackends backends = {}) : HazardTest(std::move(backends)) { BuildManagers(); }

    /// A virus that hangs where it is put; it splits when destroyed.
    Virus& AddVirus(glm::vec3 at) {
        Virus* virus = nullptr;
        scene().Build([&](Scene& s) {
            GameObject& o = s.CreateObject("virus");
            o.tag = "Virus";
            o.transform().localPosition = at;
            o.AddComponent<SphereShape>().radius = 0.5f;
            o.AddComponent<Body>().SetUseGravity(false);
            virus = &o.AddComponent<Virus>();
            virus->setVel = false;
            // Splitting is switched on and given a recorder on purpose: a count of zero for
            // "child" then proves that the blaster held the split back.
            virus->canSpawn = true;
            virus->virusGO = Recorder("child");
            // The upper bound is not drawn, so 40 is the only possible start number. The blaster
            // test relies on it when it expects ammo + 40.
            virus->minNumber = 40;
            virus->maxNumber = 41;
            virus->sliderAdder = 0.5f;
        });
        return *virus;
    }
    Bomb& AddBomb(glm::vec3 at) {
        Bomb* bomb = nullptr;
        scene().Build([&](Scene& s) {
            GameObject& o = s.CreateObject("bomb");
            o.tag = "Bomb";
            o.transform().localPosition = at;
            o.AddComponent<SphereShape>().radius = 0.5f;
            auto& body = o.AddComponent<Body>();
            body.SetUseGravity(false);
            bomb = &o.AddComponent<Bomb>();
            bomb->timeBomb = true;
            // The two outcomes spawn different names, so a test can tell an explosion from a
            // defusing.
            bomb->blast = Recorder("blast");
            bomb->destroyed = Recorder("defused");
        });
        return *bomb;
    }
    /// The blaster as the game builds it: a box trigger without a body.
    Blaster& SpawnBlaster(glm::vec3 at = {}) {
        const TemplateRef tpl = MakeTemplate("blaster", [](GameObject& o) {
            o.layer = kIgnoreRaysLayer;
            auto& box = o.AddComponent<BoxShape>();
            // An edge of 16 along x leaves the virus at x = 30 outside, while those at x = -3 and
            // x = 3 are covered.
            box.size = {16.0f, 20.0f, 6.0f};
            box.SetTrigger(true);
            o.AddComponent<Blaster>();
        });
        // The template adds a Blaster itself, so the lookup can be dereferenced without a null
        // check.
        return *scene().Spawn(*tpl, at).GetComponent<Blaster>();
    }
};

TEST_F(PropsTest, TheBlasterEndsAVirusWithoutSplittingProgressYesScoreNo) {
    Virus& v = AddVirus({0.0f, 5.0f, 0.0f});
    // The virus draws its number when it starts; without this frame there would be no 40 to hand
    // over as ammunition.
    Frames(1);
    // The count is static and the blaster changes it, so the old value is copied first.
    const int ammo = Weapon::ammo;
    Blaster& b = SpawnBlaster();
    b.OnTriggerEntry(*v.gameObject().GetComponent<SphereShape>());
    // Checked without a further frame: the virus is only marked for removal at this point, so the
    // reference is still usable.
    EXPECT_TRUE(v.gameObject().removing());
    EXPECT_FLOAT_EQ(GameManager::sliderValue, 0.5f);
    EXPECT_EQ(GameManager::currScore, 0);
    EXPECT_FALSE(GameManager::addScore);
    EXPECT_EQ(Spawned("child"), 0);
    // The virus's remaining number, 40, is paid out as ammunition.
    EXPECT_EQ(Weapon::ammo, ammo + 40);
    EXPECT_EQ(LevelState::noOfBalls, 0);
}

TEST_F(PropsTest, TheBlasterRemovesABombWithoutItExplodingOrLeavingTheCount) {
    // A count other than the one bomb in the scene makes a decrease, a reset or a recount show up.
    BombSpawner::noOfBomb = 4;
    Bomb& bomb = AddBomb({0.0f, 5.0f, 0.0f});
    Frames(1);
    Blaster& b = SpawnBlaster();
    b.OnTriggerEntry(*bomb.gameObject().GetComponent<SphereShape>());
    // One more frame gives a delayed blast or sound the chance to appear before the zeros are
    // checked.
    Frames(1);
    EXPECT_EQ(Count("bomb"), 0);
    // Counts are not negative, so a sum of zero means that neither object was spawned.
    EXPECT_EQ(Spawned("blast") + Spawned("defused"), 0);
    EXPECT_EQ(Played("Blast") + Played("BombDestroy"), 0);
    EXPECT_EQ(BombSpawner::noOfBomb, 4);
    EXPECT_TRUE(gm->active);
}

TEST_F(PropsTest, TheBlasterIgnoresEverythingElseAndIsGoneAfterItsTime) {
    GameObject& pickup = Make("pickup");
    pickup.tag = "PowerUp";
    auto& shape = pickup.AddComponent<SphereShape>();
    Blaster& b = SpawnBlaster();
    // The handle turns false once the object is gone, so it can be asked after the removal, when
    // the reference b no longer can.
    const Ref<GameObject> blaster = b.gameObject().Self();
    // The tag is neither "Virus" nor "Bomb", the two the blaster is shown to act on.
    b.OnTriggerEntry(shape);
    Frames(1);
    EXPECT_EQ(Count("pickup"), 1);
    // The two waits bracket the lifetime: the blaster is still there after 1.55 s and one frame,
    // and gone 0.1 s later.
    RunFor(1.55);
    EXPECT_TRUE(blaster);
    RunFor(0.1);
    EXPECT_FALSE(blaster);
}

class BlasterWorldTest : public PropsTest {
protected:
    // Without gravity the hazards stay at the places the test gives them, so only the blaster's
    // volume decides who is caught.
    BlasterWorldTest() : PropsTest(BulletBackends()) { engine->physics().gravity = {0.0f, 0.0f, 0.0f}; }
};

TEST_F(BlasterWorldTest, ItAlsoEndsWhatIsAlreadyInsideWhenItAppears) {
    AddVirus({-3.0f, 5.0f, 0.0f});
    AddBomb({3.0f, 5.0f, 0.0f});
    AddVirus({30.0f, 5.0f, 0.0f});  // outside the volume
    // The hazards are in the world and started before the blaster appears, which makes this the
    // case of a trigger created around existing bodies.
    Frames(2);
    SpawnBlaster({0.0f, 7.0f, 0.0f});
    RunFor(0.2);
    // Two viruses were added; the one left is the one at x = 30.
    EXPECT_EQ(Count("virus"), 1);
    EXPECT_EQ(Count("bomb"), 0);
    EXPECT_EQ(Spawned("child"), 0);
    // One virus's sliderAdder, 0.5: neither the distant virus nor the bomb adds progress.
    EXPECT_FLOAT_EQ(GameManager::sliderValue, 0.5f);
    EXPECT_EQ(Spawned("blast"), 0);
    EXPECT_TRUE(gm->active);
}

class BulletTest : public HazardTest {
protected:
    // Spawns a bullet at the origin and lets one frame pass. That frame also advances bullets
    // spawned earlier.
    Bullet& SpawnBullet(bool start) {
        const TemplateRef tpl = MakeTemplate("bullet", [start](GameObject& o) {
            auto& body = o.AddComponent<Body>();
            body.SetUseGravity(false);
            auto& b = o.AddComponent<Bullet>();
            b.rb = body.Self<Body>();
            b.velocity = 5.0f;
            b.start = start;
            // A unit vector, as 0.36 + 0.64 = 1, so the bullet's speed depends on the velocity
            // factor alone.
            b.diffVel = {0.0f, 0.6f, 0.8f};
        });
        Bullet& b = *scene().Spawn(*tpl, {}).GetComponent<Bullet>();
        Frames(1);
        return b;
    }
};

TEST_F(BulletTest, ALaunchedBulletFliesAlongItsDirectionAndAnUnlaunchedOneIsNotDriven) {
    Bullet& flying = SpawnBullet(true);
    Bullet& idle = SpawnBullet(false);
    // Set by hand after the start; if an unlaunched bullet were driven, the next frame would
    // overwrite it.
    idle.rb->SetVelocity({1.0f, 2.0f, 3.0f});
    Frames(1);
    // diffVel x 5 x 100 x 0.02 s.
    EXPECT_NEAR(glm::length(flying.rb->velocity() - glm::vec3(0.0f, 6.0f, 8.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(idle.rb->velocity(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(BulletTest, ABulletIsGoneAtItsFirstContactOrAfterSixSeconds) {
    Bullet& hits = SpawnBullet(true);
    Bullet& misses = SpawnBullet(true);
    const Ref<GameObject> missed = misses.gameObject().Self();
    GameObject& anything = Make("crate");
    // Only the other object is filled in; the contact is delivered by a direct call, without a
    // collision in a world.
    Contact c;
    c.other = &anything;
    hits.OnContact(c);
    EXPECT_TRUE(hits.gameObject().removing());
    EXPECT_EQ(engine->log().Count("d"), 1);
    // With the frame spent in SpawnBullet this is still short of 6 s; the next 0.2 s carry the
    // total past it.
    RunFor(5.9);
    EXPECT_TRUE(missed);
    RunFor(0.2);
    EXPECT_FALSE(missed);
}

// Measures the beam against a scripted ray. The laser reads its hit from the physics, so the test
// sets the answer first and then runs a frame.
class LaserTest : public EngineTest {
protected:
    LaserTest() : EngineTest(WithRays()) { rays = dynamic_cast<ScriptedRays*>(&engine->physics()); }

    Laser& BuildLaser(glm::vec3 laserAt, glm::vec3 parentAt) {
        Laser* laser = nullptr;
        scene().Build([&](Scene& s) {
            GameObject& parent = s.CreateObject("mainParent");
            parent.transform().localPosition = parentAt;
            GameObject& o = s.CreateObject("laser");
            o.transform().localPosition = laserAt;
            line = &o.AddComponent<Line>();
            // The laser keeps this point as startPos at creation and goes back to it when the ray
            // meets nothing.
            line->pointB = {0.0f, 0.0f, 50.0f};
            laser = &o.AddComponent<Laser>();
            laser->lr = line->Self<Line>();
            laser->mainParent = parent.Self();
        });
        return *laser;
    }
    void HitAt(glm::vec3 point) {
        RayHit hit;
        hit.point = point;
        // Deliberately different from the point's real distance: a beam of length 12 or 15 can
        // then only have been worked out from the point.
        hit.distance = 1.0f;
        rays->next = hit;
    }

    ScriptedRays* rays = nullptr;
    Line* line = nullptr;
};

TEST_F(LaserTest, AtTheOriginFacingForwardTheFarEndLandsOnTheHitPoint) {
    const Laser& laser = BuildLaser({}, {});
    // The offset is the parent's distance from the origin, here zero.
    EXPECT_EQ(laser.adder, 0.0f);
    EXPECT_EQ(laser.startPos, glm::vec3(0.0f, 0.0f, 50.0f));
    HitAt({0.0f, 0.0f, 12.0f});
    Frames(1);
    EXPECT_EQ(line->pointB, glm::vec3(0.0f, 0.0f, 12.0f));
    EXPECT_NEAR(glm::length(line->WorldPoint(1) - glm::vec3(0.0f, 0.0f, 12.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(rays->lastDirection, glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(LaserTest, ElsewhereTheLengthIsTheHitsDistanceFromTheOriginPlusTheOffset) {
    BuildLaser({0.0f, 0.0f, 2.0f}, {3.0f, 4.0f, 0.0f});
    HitAt({0.0f, 6.0f, 8.0f});
    Frames(1);
    // |(0, 6, 8)| = 10 plus |(3, 4, 0)| = 5, along the line's own z.
    EXPECT_EQ(line->pointB, glm::vec3(0.0f, 0.0f, 15.0f));
    // The ray starts at the laser's own position, although the length is measured from the world
    // origin.
    EXPECT_EQ(rays->lastOrigin, glm::vec3(0.0f, 0.0f, 2.0f));
    // Taking the answer away must bring back the full 50 and not leave the last length of 15
    // standing.
    rays->next.reset();
    Frames(1);
    EXPECT_EQ(line->pointB, glm::vec3(0.0f, 0.0f, 50.0f));
}

}  // namespace
}  // namespace gf::test
