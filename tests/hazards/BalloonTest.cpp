// Balloon bombs: the colour, the rise from -10 and the 10 s life, the burst, and that shooting one (a ray
// from the real gun against a Bullet world) loses the game, while the automatic player's helper sees it
// coming.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "controls/TouchField.h"
#include "hazards/BallonBob.h"
#include "hazards/BalloonUnderRay.h"
#include "hazards/HazardFixture.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "support/PhysicsFixture.h"
#include "weapons/Weapon.h"

namespace gf::test {
namespace {

const std::vector<glm::vec4> kColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};

/// A balloon bomb as the game builds it: a trigger capsule with no body, its own material.
TemplateRef BalloonTemplate(TemplateRef burst, float depth) {
    return MakeTemplate("ballon", [burst, depth](GameObject& o) {
        auto& shape = o.AddComponent<CapsuleShape>();
        shape.radius = 0.8f;
        shape.height = 3.0f;
        shape.SetTrigger(true);
        auto& b = o.AddComponent<BallonBob>();
        b.bbMat = MakeMaterial("balloon", glm::vec4(0.5f));
        b.bbMatColors = kColours;
        b.bombParticle = burst;
        b.riseDepth = depth;
    });
}

class BalloonTest : public HazardTest {
protected:
    BalloonTest() { BuildManagers(); }
};

TEST_F(BalloonTest, ItStartsInAColumnFromMinusFiveToFourAtMinusTenInOneOfItsColours) {
    const TemplateRef tpl = BalloonTemplate(Recorder("burst"), 15.0f);
    std::vector<BallonBob*> balloons;
    for (int i = 0; i < 200; ++i)
        balloons.push_back(scene().Spawn(*tpl, {50.0f, 50.0f, 50.0f}).GetComponent<BallonBob>());
    Frames(1);
    std::set<int> columns;
    std::set<int> colours;
    for (BallonBob* b : balloons) {
        const glm::vec3 p = b->transform().position();
        EXPECT_EQ(p.x, std::floor(p.x));
        columns.insert(static_cast<int>(p.x));
        // One frame of rise at 5 units per second from -10.
        EXPECT_NEAR(p.y, -10.0f + 5.0f / 60.0f, 1e-4f);
        EXPECT_EQ(p.z, 15.0f);
        const auto it = std::find(kColours.begin(), kColours.end(), b->bbMat->color);
        ASSERT_NE(it, kColours.end());
        colours.insert(static_cast<int>(it - kColours.begin()));
    }
    EXPECT_EQ(columns, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(colours.size(), kColours.size());
}

TEST_F(BalloonTest, ItRisesFiveUnitsASecondAndIsGoneTenSecondsAfterItsStart) {
    BallonBob& b = *scene().Spawn(*BalloonTemplate(Recorder("burst"), 0.0f), {}).GetComponent<BallonBob>();
    Frames(1);
    const Ref<GameObject> balloon = b.gameObject().Self();
    const float startY = b.transform().position().y;
    RunFor(2.0);
    EXPECT_NEAR(b.transform().position().y - startY, 10.0f, 1e-3f);
    RunFor(7.95);
    ASSERT_TRUE(balloon);
    EXPECT_NEAR(b.transform().position().y - startY, 5.0f * 9.95f, 1e-2f);
    RunFor(0.1);
    EXPECT_FALSE(balloon);
    // Gone by its time, not burst.
    EXPECT_EQ(Spawned("burst"), 0);
    EXPECT_EQ(Played("Blast"), 0);
}

TEST_F(BalloonTest, DestroyBurstsItWhereItIsOnce) {
    BallonBob& b = *scene().Spawn(*BalloonTemplate(Recorder("burst"), 0.0f), {}).GetComponent<BallonBob>();
    RunFor(1.0);
    const glm::vec3 at = b.transform().position();
    b.Destroy();
    b.Destroy();
    EXPECT_TRUE(b.gameObject().removing());
    EXPECT_EQ(Played("Blast"), 1);
    ASSERT_EQ(Spawned("burst"), 1);
    EXPECT_EQ((*spawns)["burst"][0].position, at);
    // Bursting alone does not end the game: the weapon does that after it.
    EXPECT_TRUE(gm->active);
}

class BalloonShotTest : public PhysicsTest {
protected:
    BalloonShotTest() {
        ResetHazardShared();
        physics().gravity = {0.0f, 0.0f, 0.0f};
        scene().Build([&](Scene& s) {
            s.CreateObject("AudioManager").AddComponent<AudioManager>().sounds = HazardSounds();
            gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
            field = &TouchField::AddTo(s.CreateObject("touchField"));
            cam = &s.CreateObject("fpsCam");
            muzzle = &s.CreateObject("muzzle");
            weapon = &s.CreateObject("weapon").AddComponent<Weapon>();
            weapon->gameManager = gm->Self<GameManager>();
            weapon->touchField = field->Self<TouchField>();
            weapon->fpsCam = cam->Self();
            weapon->bulletPoses = {muzzle->Self()};
            weapon->damages = {1};
            weapon->fireRates = {5};
            weapon->gunSoundNames = {"Gun0"};
            weapon->impactEffects = {MakeTemplate("impact", nullptr)};
        });
        balloon = scene()
                      .Spawn(*BalloonTemplate(MakeTemplate("burst", nullptr), 10.0f), {})
                      .GetComponent<BallonBob>();
        Frames(1);
        // The gun looks along +z at the balloon, from 10 units in front of it.
        const glm::vec3 at = balloon->transform().position();
        muzzle->transform().localPosition = {at.x, at.y + 0.1f, 0.0f};
    }
    ~BalloonShotTest() override { ResetHazardShared(); }

    void Shoot() {
        field->Pressed = true;
        Frames(1);
        field->Pressed = false;
        Frames(1);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine->scene().objects())
            if (o->name == name && !o->removing()) ++n;
        return n;
    }
    bool UnderRay(float margin = 0.0f) {
        return BalloonUnderRay(scene(), muzzle->transform().position(), cam->transform().forward(), 100.0f,
                               margin);
    }

    GameManager* gm = nullptr;
    TouchField* field = nullptr;
    GameObject* cam = nullptr;
    GameObject* muzzle = nullptr;
    Weapon* weapon = nullptr;
    BallonBob* balloon = nullptr;
};

TEST_F(BalloonShotTest, ShootingABalloonBurstsItAndEndsTheGame) {
    EXPECT_TRUE(UnderRay());
    Shoot();
    EXPECT_EQ(Count("ballon"), 0);
    EXPECT_EQ(engine->telemetry().soundsStarted["Blast"], 1);
    EXPECT_FALSE(gm->active);
    ASSERT_EQ(engine->telemetry().levels.size(), 1u);
    EXPECT_EQ(engine->telemetry().levels[0].result, "lost");
}

TEST_F(BalloonShotTest, AVirusInFrontOfTheBalloonTakesTheShot) {
    scene().Build([&](Scene& s) {
        GameObject& o = s.CreateObject("virus");
        o.tag = "Virus";
        o.transform().localPosition = muzzle->transform().position() + glm::vec3(0.0f, 0.0f, 5.0f);
        o.AddComponent<SphereShape>().radius = 0.5f;
        o.AddComponent<Body>().SetUseGravity(false);
        Virus& v = o.AddComponent<Virus>();
        v.setVel = false;
        v.minNumber = 50;
        v.maxNumber = 51;
    });
    Frames(1);
    // Shielded: even the safety band looks no further than what the shot would hit.
    EXPECT_FALSE(UnderRay());
    EXPECT_FALSE(UnderRay(1.0f));
    Shoot();
    EXPECT_EQ(Count("ballon"), 1);
    EXPECT_TRUE(gm->active);
}

TEST_F(BalloonShotTest, TheHelperSeesABalloonBesideTheRayOnlyWithinItsMargin) {
    // Aim 3 units to the side of the balloon's centre.
    muzzle->transform().localPosition.x += 3.0f;
    EXPECT_FALSE(UnderRay());
    EXPECT_FALSE(UnderRay(2.5f));
    EXPECT_TRUE(UnderRay(3.5f));
    // Facing away from it: never.
    cam->transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    EXPECT_FALSE(UnderRay(3.5f));
    EXPECT_FALSE(BalloonUnderRay(scene(), muzzle->transform().position(), glm::vec3(0.0f), 100.0f, 5.0f));
}

// The pilot's look-out: geometry only, against the balloon's capsule, shielded or not.
TEST_F(BalloonShotTest, TheLookOutSeesTheWholeCapsuleAndNoShield) {
    const glm::vec3 from = muzzle->transform().position();
    const glm::vec3 at = balloon->transform().position();
    const glm::vec3 ahead{0.0f, 0.0f, 1.0f};
    // Straight through it, and through the lower cap of its capsule (1.5 tall each side of the centre),
    // further from the centre than a band around the centre would look.
    EXPECT_TRUE(BalloonNearRay(scene(), from, ahead, 100.0f, 0.0f));
    EXPECT_TRUE(BalloonNearRay(scene(), {from.x, at.y - 1.4f, from.z}, ahead, 100.0f, 0.0f));
    EXPECT_FALSE(BalloonNearRay(scene(), {from.x, at.y - 1.7f, from.z}, ahead, 100.0f, 0.0f));
    EXPECT_TRUE(BalloonNearRay(scene(), {from.x, at.y - 1.7f, from.z}, ahead, 100.0f, 0.3f));
    // Beside it: outside the capsule's 0.8 radius only the margin brings it in.
    const glm::vec3 beside{from.x + 1.3f, at.y, from.z};
    EXPECT_FALSE(BalloonNearRay(scene(), beside, ahead, 100.0f, 0.3f));
    EXPECT_TRUE(BalloonNearRay(scene(), beside, ahead, 100.0f, 0.6f));
    // Too short to reach it, facing away, or no direction at all.
    EXPECT_FALSE(BalloonNearRay(scene(), from, ahead, 5.0f, 0.0f));
    EXPECT_FALSE(BalloonNearRay(scene(), from, -ahead, 100.0f, 0.0f));
    EXPECT_FALSE(BalloonNearRay(scene(), from, glm::vec3(0.0f), 100.0f, 1.0f));
    // A virus in front shields the shot but not the look-out: it holds fire all the same.
    scene().Build([&](Scene& s) {
        GameObject& o = s.CreateObject("virus");
        o.transform().localPosition = from + glm::vec3(0.0f, 0.0f, 5.0f);
        o.AddComponent<SphereShape>().radius = 0.5f;
        o.AddComponent<Body>().SetUseGravity(false);
    });
    Frames(1);
    EXPECT_FALSE(UnderRay());
    EXPECT_TRUE(BalloonNearRay(scene(), from, ahead, 100.0f, 0.0f));
}

}  // namespace
}  // namespace gf::test
