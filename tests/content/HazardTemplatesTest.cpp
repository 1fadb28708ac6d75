// The hazard and pickup templates on a Bullet world: how AddHazards wires the game scene, that bombs and
// pickups bounce inside the field, the countdown ticks, what the gun's rays see, and that the missile
// reaches a virus in the lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/ContentFixture.h"
#include "content/templates/HazardTemplates.h"
#include "content/tuning/HazardTuning.h"
#include "content/tuning/Layout.h"
#include "hazards/BallonBob.h"
#include "hazards/Bomb.h"
#include "hazards/BombSpawner.h"
#include "hazards/HazardFixture.h"
#include "hazards/Virus.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/ParticleEffect.h"
#include "platform/Physics.h"
#include "platform/WorldText.h"
#include "support/PhysicsFixture.h"
#include "weapons/Blaster.h"
#include "weapons/HommingMissile.h"
#include "weapons/MissileSpawner.h"
#include "weapons/PowerUp.h"
#include "weapons/PowerUpSpawner.h"

namespace gf::test {
namespace {

namespace ht = hazard_tuning;

// Spawns hazard and pickup templates into a small walled field and checks their motion, their
// links and how they end. The fixture's constructor prepares the templates, sounds, game manager,
// ground and walls, after which a test places objects with SpawnAt and steps time with Frames,
// RunFor or Follow. Objects expected to disappear are watched through a Ref, which turns false
// when they do. The last test leaves this field and uses the full game scene. Where links are
// compared by name, an unset one reads as "(none)", so it fails the comparison instead of being
// followed.
template <class T>
std::string NameOfObject(const Ref<T>& ref) {
    return ref ? ref->gameObject().name : "(none)";
}

// Passes the Bullet backends to HazardTest, so that shapes really collide, and adds the floor and
// walls the templates bounce between. The manager pointer gm that it fills comes from the base
// class.
class HazardTemplatesTest : public HazardTest {
protected:
    HazardTemplatesTest() : HazardTest(BulletBackends()) {
        templates = MakeHazardTemplates();
        scene().Build([&](Scene& s) {
            s.CreateObject("AudioManager").AddComponent<AudioManager>().sounds = HazardSounds();
            gm = &s.CreateObject("gameManager").AddComponent<GameManager>();
            // The field: the ground's top at y = 0, the walls' inner faces at x = -8 and +8.
            GameObject& ground = s.CreateObject("ground");
            ground.tag = "Ground";
            ground.transform().localPosition = {0.0f, -0.5f, layout::kLaneZ};
            ground.AddComponent<BoxShape>().size = {40.0f, 1.0f, 20.0f};
            for (const float side : {-1.0f, 1.0f}) {
                GameObject& wall = s.CreateObject(side < 0 ? "Left" : "Right");
                wall.tag = wall.name;
                // The wall is 1 wide, so its centre lies half a unit beyond the inner face: at 8.5
                // it spans 8 to 9. It rises from the ground to y = 30, well above the places where
                // the tests drop things.
                wall.transform().localPosition = {side * (layout::kWallInnerX + 0.5f), 15.0f, layout::kLaneZ};
                wall.AddComponent<BoxShape>().size = {1.0f, 30.0f, 20.0f};
            }
        });
    }

    // The returned reference is good for as long as the object lives. Take a Ref with Self() if it
    // may remove itself.
    GameObject& SpawnAt(const TemplateRef& tpl, glm::vec3 at) { return scene().Spawn(*tpl, at); }
    /// Highest and lowest y and the widest |x| over `seconds`.
    struct Track {
        // The extremes start the wrong way round, so the first sample replaces them. If the object
        // vanishes before being sampled, top stays hugely negative and a check for a minimum
        // height fails.
        float top = -1e9f, bottom = 1e9f, widest = 0.0f;
    };
    Track Follow(const GameObject& o, double seconds) {
        Track t;
        // Watches for the object being removed while time runs. The cast is there to call Self()
        // on an object that the caller passes as const.
        const Ref<GameObject> alive = const_cast<GameObject&>(o).Self();
        const double until = engine->time().clock + seconds;
        while (engine->time().clock < until && alive) {
            Frames(1);
            // Checked again after the frame, since the object may have gone during it and its
            // position could no longer be read.
            if (!alive) break;
            const glm::vec3 p = o.transform().position();
            t.top = std::max(t.top, p.y);
            t.bottom = std::min(t.bottom, p.y);
            t.widest = std::max(t.widest, std::abs(p.x));
        }
        return t;
    }

    HazardTemplates templates;
};

TEST_F(HazardTemplatesTest, AddHazardsWiresTheSpawnersAndTheGameManagersPowerUpFields) {
    HazardSpawners added;
    scene().Build([&](Scene& s) {
        GameObject& group = s.CreateObject("normalSpawners");
        added = AddHazards(s, group, *gm, templates);
    });
    ASSERT_NE(added.bombSpawner, nullptr);
    ASSERT_NE(added.powerUpSpawner, nullptr);
    ASSERT_NE(added.missileSpawner, nullptr);
    // Both spawners go with normalSpawners, which a boss level hides.
    EXPECT_EQ(added.bombSpawner->transform().parent()->gameObject().name, "normalSpawners");
    EXPECT_EQ(added.powerUpSpawner->transform().parent()->gameObject().name, "normalSpawners");
    EXPECT_EQ(added.bombSpawner->poses.size(), 3u);
    EXPECT_EQ(added.bombSpawner->bombs.size(), ht::kBombKinds.size());
    EXPECT_TRUE(added.bombSpawner->ballon);
    EXPECT_EQ(added.bombSpawner->gameManager.get(), gm);
    EXPECT_EQ(added.powerUpSpawner->gameManager.get(), gm);
    EXPECT_EQ(added.powerUpSpawner->poses.size(), ht::kPickupDrops.size());
    EXPECT_EQ(added.powerUpSpawner->timeBtwBomb, ht::kPickupWait);
    // Bombs have to drop at the lane's depth, where the ground and walls of the field are.
    for (const Ref<GameObject>& p : added.bombSpawner->poses)
        EXPECT_EQ(p->transform().position().z, layout::kLaneZ);

    EXPECT_EQ(gm->missileSpawner.get(), added.missileSpawner);
    EXPECT_TRUE(gm->blaster);
    EXPECT_EQ(gm->powerUpPos, ht::kBlasterCentre);
    EXPECT_EQ(NameOfObject(gm->missileParticle), "missileParticle");
    EXPECT_EQ(NameOfObject(gm->coinBlaster), "coinBlaster");
    EXPECT_EQ(NameOfObject(gm->infiniteParticleSystem), "infiniteParticleSystem");

    // An emitter the scene set already stays.
    const Ref<ParticleEffect> own = gm->coinBlaster;
    // Runs the wiring a second time over the same manager, whose fields the first run has filled.
    scene().Build([&](Scene& s) { AddHazards(s, s.CreateObject("more"), *gm, templates); });
    EXPECT_EQ(gm->coinBlaster.get(), own.get());
}

TEST_F(HazardTemplatesTest, TheFirstBombIsTheTenSecondTimeBombAndEveryBombBouncesInsideTheField) {
    for (std::size_t i = 0; i < templates.bombs.size(); ++i) {
        // Bombs start 3 units apart so that they do not overlap: index 2 starts at x = -4.5 + 6 =
        // 1.5.
        GameObject& o =
            SpawnAt(templates.bombs[i], {-4.5f + 3.0f * static_cast<float>(i), 11.0f, layout::kLaneZ});
        Bomb& bomb = *o.GetComponent<Bomb>();
        EXPECT_EQ(o.tag, "Bomb");
        EXPECT_EQ(bomb.timeBomb, ht::kBombKinds[i].timeBomb);
        // Read before any frame has run, so this is the scale the bomb starts with, not one it has
        // grown to.
        EXPECT_EQ(o.transform().localScale.x, ht::kBombKinds[i].startScale);
        EXPECT_TRUE(bomb.rb);
        EXPECT_TRUE(bomb.destroyed);
        EXPECT_TRUE(bomb.blast);
        if (i == 0) {
            EXPECT_TRUE(bomb.timeBomb);
            EXPECT_EQ(bomb.timeT, 10);
            EXPECT_EQ(bomb.transform().localScale.x, 1.0f);
            ASSERT_TRUE(bomb.timeText);
        }
    }
    Frames(1);
    // Settled bounces: about 4 units high, never through the floor or out past a wall.
    const GameObject& first = *scene().Find(ht::kBombKinds[0].name);
    // Three seconds let the drop from y = 11 die down, so that Follow sees the regular bounce.
    RunFor(3.0);
    const Track t = Follow(first, 5.0);
    EXPECT_GT(t.top, 2.5f);
    EXPECT_LT(t.top, 7.0f);
    EXPECT_GT(t.bottom, 0.3f);
    EXPECT_LT(t.widest, layout::kWallInnerX);
    // About 8 seconds have passed, 3 settling and 5 being followed, so the count from 10 stands at
    // 2. Changing either time changes this number.
    EXPECT_EQ(first.GetComponent<Bomb>()->timeText->text, "2");
}

TEST_F(HazardTemplatesTest, TheCountdownTicksOncePerNumber) {
    GameObject& o = SpawnAt(templates.bombs[0], {0.0f, 3.0f, layout::kLaneZ});
    Frames(1);
    const AudioSource* tick = o.GetComponentInChildren<AudioSource>();
    ASSERT_NE(tick, nullptr);
    // The first number ticks as soon as it shows, before a full second has passed.
    EXPECT_EQ(tick->timesPlayed(), 1);
    RunFor(3.05);
    // Ticks for 10, 9, 8 and 7. The extra 0.05 s carries the clock clearly past the third second.
    EXPECT_EQ(tick->timesPlayed(), 4);
}

TEST_F(HazardTemplatesTest, EachPickupGivesItsOwnPowerAndBouncesAcrossTheField) {
    ASSERT_EQ(templates.powerUps.size(), 5u);
    std::set<std::string> labels;
    for (std::size_t i = 0; i < templates.powerUps.size(); ++i) {
        // The five pickups start at x = -6, -3, 0, 3 and 6, all between the walls and clear of
        // each other.
        GameObject& o =
            SpawnAt(templates.powerUps[i], {-6.0f + 3.0f * static_cast<float>(i), 12.0f, layout::kLaneZ});
        const PowerUp& p = *o.GetComponent<PowerUp>();
        // Power numbers start at 1, so index 0 gives power 1 and index 4 gives power 5.
        EXPECT_EQ(p.powerNo, static_cast<int>(i) + 1);
        EXPECT_EQ(o.tag, "PowerUp");
        EXPECT_TRUE(p.deadParticle);
        const WorldText* label = o.GetComponentInChildren<WorldText>();
        ASSERT_NE(label, nullptr);
        labels.insert(label->text);
    }
    // A set drops duplicates, so a size of five means that no two pickups share a label.
    EXPECT_EQ(labels.size(), 5u);
    Frames(1);
    const GameObject& coin = *scene().Find(ht::kPickupKinds[4].name);
    RunFor(3.0);
    const Track t = Follow(coin, 6.0);
    EXPECT_GT(t.top, 2.5f);
    EXPECT_GT(t.bottom, 0.3f);
    EXPECT_LT(t.widest, layout::kWallInnerX);
}

TEST_F(HazardTemplatesTest, TheGunsRaysFindTheBalloonButPassThroughTheBlasterAndTheMissile) {
    GameObject& balloon = SpawnAt(templates.ballon, {});
    Frames(1);
    const glm::vec3 at = balloon.transform().position();
    // The balloon was spawned at the origin, yet after one frame it must be in the lane, where
    // shots can reach it.
    EXPECT_EQ(at.z, layout::kLaneZ);
    RayHit hit;
    ASSERT_TRUE(engine->physics().CastRay({at.x, at.y, 0.0f}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.object, &balloon);

    // Gives the ray something to hit behind the two objects. Without it, a ray that passes through
    // them would look the same as one that went astray.
    GameObject& backstop = Make("backstop");
    backstop.transform().localPosition = {0.0f, 7.0f, 30.0f};
    backstop.AddComponent<BoxShape>().size = {10.0f, 10.0f, 1.0f};
    SpawnAt(templates.blaster, ht::kBlasterCentre);
    // Stands right on the ray's path, at z = 5, well in front of the backstop at z = 30.
    SpawnAt(templates.missile, {0.0f, 7.0f, 5.0f});
    Frames(1);
    ASSERT_TRUE(engine->physics().CastRay({0.0f, 7.0f, 0.0f}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.object, &backstop);
}

/// A virus that hangs in the lane.
Virus& HangingVirus(Scene& scene, glm::vec3 at) {
    Virus* virus = nullptr;
    scene.Build([&](Scene& s) {
        GameObject& o = s.CreateObject("virus");
        o.tag = "Virus";
        o.transform().localPosition = at;
        o.AddComponent<SphereShape>().radius = 1.0f;
        // Keeps the virus at the height it was given, whatever the world's gravity.
        o.AddComponent<Body>().SetUseGravity(false);
        virus = &o.AddComponent<Virus>();
        virus->setVel = false;
        virus->minNumber = 10;
        virus->maxNumber = 11;
    });
    return *virus;
}

TEST_F(HazardTemplatesTest, TheBlasterWipesTheWholeFieldBetweenTheWalls) {
    // The bomb has gravity of its own to obey, so it is switched off for the whole world to keep
    // the bomb in place too.
    engine->physics().gravity = {0.0f, 0.0f, 0.0f};
    // With a radius of 1, a virus at x = 7 or -7 touches the wall at 8, so these two stand as far
    // out as one can get. The fourth, at y = 15, tests the height.
    for (const float x : {-7.0f, 0.0f, 7.0f}) HangingVirus(scene(), {x, 1.5f, layout::kLaneZ});
    HangingVirus(scene(), {0.0f, 15.0f, layout::kLaneZ});
    GameObject& bomb = SpawnAt(templates.bombs[1], {3.0f, 8.0f, layout::kLaneZ});
    const Ref<GameObject> bombRef = bomb.Self();
    Frames(2);
    SpawnAt(templates.blaster, ht::kBlasterCentre);
    RunFor(0.2);
    EXPECT_EQ(Count("virus"), 0);
    EXPECT_FALSE(bombRef);
    // Clearing a bomb this way must not count as the bomb going off, which would lose the level.
    EXPECT_TRUE(gm->active);
    RunFor(1.5);
    EXPECT_EQ(Count("blaster"), 0);
}

TEST_F(HazardTemplatesTest, AMissileFromTheLaunchPointReachesAVirusInTheLane) {
    engine->physics().gravity = {0.0f, 0.0f, 0.0f};
    for (const glm::vec3 at :
         {glm::vec3(-6.0f, 2.0f, layout::kLaneZ), glm::vec3(5.0f, 9.0f, layout::kLaneZ)}) {
        const Ref<GameObject> virus = HangingVirus(scene(), at).gameObject().Self();
        const Ref<GameObject> missile = SpawnAt(templates.missile, ht::kMissileLaunch).Self();
        // The dot product of two unit vectors is 1 when they point the same way: the missile
        // leaves straight up and has to turn towards its target.
        EXPECT_NEAR(glm::dot(missile->transform().forward(), glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
        RunFor(8.0);
        // Both must be gone, the virus destroyed and the missile used up, so that the second round
        // starts with an empty lane.
        EXPECT_FALSE(virus) << at.x;
        EXPECT_FALSE(missile) << at.x;
    }
}

// Kept apart from the fixture above because it opens the complete game scene instead of the bare
// field.
class HazardsInTheGameSceneTest : public GameScenesTest {};

TEST_F(HazardsInTheGameSceneTest, InTheGameSceneABombDropsIntoTheArenaAndLosesTheLevelWhenItGoesOff) {
    Open("FPS");
    GameManager* manager = FindComponent<GameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->normalSpawners);
    scene().Build([&](Scene& s) { AddHazards(s, *manager->normalSpawners, *manager); });
    // The first cycle waits 4 to 10 s.
    Bomb* bomb = nullptr;
    // 660 frames are 11 seconds, one more than the longest wait.
    for (int i = 0; i < 60 * 11 && !bomb; ++i) {
        Frames(1);
        bomb = FindComponent<Bomb>();
    }
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->timeBomb);
    const Ref<GameObject> alive = bomb->gameObject().Self();
    float lowest = 1e9f, widest = 0.0f;
    // Eight seconds fall short of the ten-second countdown, so the bomb is followed while it still
    // bounces. The Ref ends the loop if it goes sooner.
    for (int i = 0; i < 60 * 8 && alive; ++i) {
        Frames(1);
        if (!alive) break;
        lowest = std::min(lowest, alive->transform().position().y);
        widest = std::max(widest, std::abs(alive->transform().position().x));
    }
    EXPECT_GT(lowest, 0.2f);
    EXPECT_LT(widest, layout::kWallInnerX);
    // Brings the time since the bomb appeared to about 11 seconds, past the end of its countdown,
    // so the blast and the lost level must both have happened.
    RunFor(3.0);
    EXPECT_FALSE(manager->active);
    EXPECT_GE(engine->telemetry().soundsStarted["Blast"], 1);
}

}  // namespace
}  // namespace gf::test
