// Weapon firing: the fire sequence, ammunition, the hit dispatch, machine-gun mode and the level's end.
#include <gtest/gtest.h>

#include <climits>

#include "core/SettingKeys.h"
#include "hazards/Ground.h"
#include "hazards/Virus.h"
#include "platform/WorldText.h"
#include "weapons/PowerUpSpawner.h"
#include "weapons/WeaponFixture.h"

namespace gf::test {
namespace {

// Presses the touch field, lets frames pass and reads what the weapon did from its shot and hit
// counters, the static ammunition, the animation triggers and the sounds started. The ray's answer
// is set with Aim before the press; without it every shot goes into empty space. The press is a
// held state, so the weapon goes on firing over the following frames until it is released, the
// ammunition runs out or the game ends. Start must come before a target is made, because creating
// the weapon stores the damage that a virus reads when it starts.
class WeaponFireTest : public WeaponTest {
protected:
    /// The stage with the selected gun's upgrades, started.
    void Start(int fireRateUpgrades = 0) {
        // Stored before the stage is built, since the weapon works out its fire rate once, at
        // creation.
        engine->settings().SetInt(keys::GunFR(0), fireRateUpgrades);
        BuildStage();
        Frames(1);
    }
    /// A started virus of start number 10 (not splitting).
    Virus& VirusTarget() {
        GameObject& o = Make("target");
        o.tag = "Virus";
        Virus& v = o.AddComponent<Virus>();
        // The range leaves 10 as the only number that can be drawn, so the tests can expect exact
        // values after a hit.
        v.minNumber = 10;
        v.maxNumber = 11;
        Frames(1);
        return v;
    }
    void Press(bool down) { field->Pressed = down; }
};

TEST_F(WeaponFireTest, AShotIntoEmptySpaceUsesAmmunitionAndNothingElse) {
    Start();
    // Read after Start, because the weapon's creation sets the ammunition.
    const int before = Weapon::ammo;
    Press(true);
    Frames(1);
    // The first shot falls in the very frame of the press, without waiting for a fire period.
    EXPECT_EQ(weapon->shots, 1);
    EXPECT_EQ(Weapon::ammo, before - 1);
    EXPECT_EQ(parentAnim->TriggerCount("Shake"), 1);
    EXPECT_TRUE(weapon->muzzleFlashs[0]->playing());
    // The gun's sound belongs to a hit, so a miss stays silent although the muzzle flashes.
    EXPECT_EQ(SoundsStarted("Gun0"), 0);
    EXPECT_EQ(Count("impact0"), 0);
    EXPECT_EQ(weapon->hits, 0);
    // The ray starts at the selected gun's muzzle and runs along the aiming camera, 100 units at most.
    EXPECT_EQ(rays->lastOrigin, weapon->bulletPoses[0]->transform().position());
    EXPECT_EQ(rays->lastDirection, weapon->fpsCam->transform().forward());
    EXPECT_FLOAT_EQ(rays->lastMaxLength, 100.0f);
}

TEST_F(WeaponFireTest, UpgradedFireRateShootsThatManyTimesASecond) {
    Start(3);  // base 5 + 3 upgrades
    Press(true);
    // Sixty frames make the second: at 8 a second the shots fall at 0, 1/8 and so on up to 7/8 s,
    // and a ninth would only be due at 1 s.
    Frames(60);
    EXPECT_EQ(weapon->shots, 8);
}

TEST_F(WeaponFireTest, ReleasingStopsAtOnceAndEachTapFiresOnce) {
    Start();
    Press(true);
    Frames(1);
    Press(false);
    // Half a second, more than two fire periods at 5 a second, in which a sequence left running
    // would have fired again.
    Frames(30);
    EXPECT_EQ(weapon->shots, 1);
    EXPECT_FALSE(weapon->firing);
    // Taps faster than the fire period: one shot per tap, never two sequences.
    for (int tap = 0; tap < 5; ++tap) {
        Press(true);
        Frames(1);
        Press(false);
        Frames(1);
    }
    // The first press plus five taps. A tap takes two frames, far less than the 0.2 s period, so
    // waiting out the period would lose shots.
    EXPECT_EQ(weapon->shots, 6);
    // No sequence from an earlier tap may live on, or the next press would be fired by two at
    // once.
    EXPECT_EQ(engine->scheduler().SequenceCount(), 0u);
}

TEST_F(WeaponFireTest, TheLastShotEndsTheGameAndStillHits) {
    Start();
    Virus& virus = VirusTarget();
    Aim(virus.gameObject());
    // Set after Start, which would otherwise overwrite it with the level's amount.
    Weapon::ammo = 1;
    Press(true);
    Frames(1);
    EXPECT_EQ(Weapon::ammo, 0);
    EXPECT_FALSE(gm->active);
    EXPECT_EQ(virus.number, 10 - 2);  // the gun's damage, stored at creation, read by the virus at start
    EXPECT_EQ(weapon->hits, 1);
    EXPECT_EQ(Count("impact0"), 1);
    EXPECT_FALSE(weapon->firing);
    // The field is still pressed here, so only the ended game and the empty gun keep the count at
    // one shot, and the ammunition does not drop below zero.
    Frames(60);
    EXPECT_EQ(weapon->shots, 1);
    EXPECT_EQ(Weapon::ammo, 0);
}

TEST_F(WeaponFireTest, InfiniteAmmunitionKeepsTheCount) {
    Start();
    gm->infiniteAmmo = true;
    const int before = Weapon::ammo;
    Press(true);
    Frames(30);
    // More than one shot must have been fired, or an unchanged count would prove nothing.
    EXPECT_GT(weapon->shots, 1);
    EXPECT_EQ(Weapon::ammo, before);
    EXPECT_TRUE(gm->active);
}

TEST_F(WeaponFireTest, AHitOnAVirusPlaysTheGunSoundAndSpawnsTheImpactAlongTheNormal) {
    Start();
    Virus& virus = VirusTarget();
    // Tilted on all three axes, so an impact with a fixed orientation cannot pass, and of unit
    // length, so it can be compared with forward() directly.
    const glm::vec3 normal = glm::normalize(glm::vec3(0.3f, 0.2f, -1.0f));
    Aim(virus.gameObject(), {1.0f, 2.0f, 9.0f}, normal);
    Press(true);
    Frames(1);
    EXPECT_EQ(virus.number, 8);
    EXPECT_EQ(SoundsStarted("Gun0"), 1);
    GameObject* impact = scene().Find("impact0");
    // Fatal on failure, because the pointer is dereferenced right below.
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->transform().position(), glm::vec3(1.0f, 2.0f, 9.0f));
    const glm::vec3 facing = impact->transform().forward();
    EXPECT_NEAR(facing.x, normal.x, 1e-5f);
    EXPECT_NEAR(facing.y, normal.y, 1e-5f);
    EXPECT_NEAR(facing.z, normal.z, 1e-5f);
}

TEST_F(WeaponFireTest, TheFirstMatchingRowOfTheDispatchWins) {
    Start();
    // The last three values are what one shot adds, except virusNumber, which is the number left;
    // -1 marks rows without a virus, where it is not checked.
    struct Case {
        const char* what;
        bool virus, ground;
        int hits, impacts, virusNumber;
    };
    // The first row carries both components: one hit and one impact show that the ground branch
    // does not run as well after the virus branch.
    for (const Case c : {Case{"virus and ground", true, true, 1, 1, 8}, Case{"ground", false, true, 0, 1, -1},
                         Case{"anything else", false, false, 0, 0, -1}}) {
        SCOPED_TRACE(c.what);
        GameObject& o = Make("hit");
        Virus* virus = nullptr;
        if (c.ground) o.AddComponent<Ground>();
        if (c.virus) {
            virus = &o.AddComponent<Virus>();
            virus->minNumber = 10;
            virus->maxNumber = 11;
        }
        Frames(1);
        // The counters run on from row to row, so each row compares against its own starting
        // values.
        const int hits = weapon->hits;
        const int sounds = SoundsStarted("Gun0");
        const int impacts = Count("impact0");
        Aim(o);
        Press(true);
        Frames(1);
        Press(false);
        Frames(1);
        EXPECT_EQ(weapon->hits - hits, c.hits);
        EXPECT_EQ(Count("impact0") - impacts, c.impacts);
        // Any hit plays the gun's sound, target or not.
        EXPECT_EQ(SoundsStarted("Gun0") - sounds, 1);
        if (virus) {
            EXPECT_EQ(virus->number, c.virusNumber);
        }
        scene().Remove(o);
        Frames(20);  // past the fire period
    }
}

TEST_F(WeaponFireTest, TheCrosshairFollowsWhatTheGunPointsAt) {
    Start();
    GameObject& wall = Make("wall");
    const glm::vec3 point{2.0f, 1.0f, 20.0f};
    Aim(wall, point);
    Frames(1);
    const Camera* camera = Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 expected = camera->WorldToScreen(point);
    // The marker is compared in screen pixels with the point projected by the main camera; half a
    // pixel is allowed for rounding.
    const Rect r = weapon->crossHair->GetComponent<ScreenRect>()->ScreenRectPixels();
    EXPECT_NEAR(r.center().x, expected.x, 0.5f);
    EXPECT_NEAR(r.center().y, expected.y, 0.5f);
    EXPECT_EQ(weapon->shots, 0);  // aiming alone fires nothing
}

TEST_F(WeaponFireTest, MachineGunModeUsesNoAmmunitionAndRestoresTheRate) {
    Start();
    // Ground gives each shot something to hit, and a hit is what starts the gun sound counted
    // further down.
    GameObject& floor = Make("floor");
    floor.AddComponent<Ground>();
    Aim(floor);
    PowerUpSpawner::powerUpno = 1;
    // The first part of the sequence runs inside this call: the checks below find the gun hidden
    // and the sound switched before any frame has passed.
    gm->Begin(weapon->MachineGunActivated());
    EXPECT_FALSE(weapon->gunModels[0]->activeSelf());
    EXPECT_TRUE(weapon->entryParticle->playing());
    EXPECT_EQ(weapon->soundName, "MGun");

    // The 0.3 s entry still uses ammunition.
    const int atStart = Weapon::ammo;
    Press(true);
    Frames(1);
    EXPECT_EQ(Weapon::ammo, atStart - 1);
    Press(false);
    // Together with the frame above this takes the sequence past its 0.3 s entry.
    RunFor(0.35);
    EXPECT_TRUE(weapon->mgActive);
    EXPECT_FLOAT_EQ(weapon->firerate, 12.0f);
    EXPECT_TRUE(weapon->machineGun->activeSelf());
    EXPECT_TRUE(weapon->mGStand->activeSelf());

    const int inMode = Weapon::ammo;
    const int shots = weapon->shots;
    Weapon::ammo = 0;  // not even the empty-gun check applies in this mode
    Press(true);
    RunFor(1.0);
    Press(false);
    // At 12 shots a second about twelve are due; the bound of ten leaves room for frame timing.
    EXPECT_GE(weapon->shots - shots, 10);
    EXPECT_EQ(Weapon::ammo, 0);
    EXPECT_TRUE(gm->active);
    EXPECT_GE(SoundsStarted("MGun"), 10);
    Weapon::ammo = inMode;

    // 0.35 + 1.0 + 4.5 s have now passed, about 5.5 s of them after the entry, and the mode is
    // over.
    RunFor(4.5);
    EXPECT_FALSE(weapon->mgActive);
    // Back to the base rate of gun 0, which has no upgrades in this test.
    EXPECT_FLOAT_EQ(weapon->firerate, 5.0f);
    EXPECT_FALSE(weapon->machineGun->activeSelf());
    EXPECT_FALSE(weapon->mGStand->activeSelf());
    EXPECT_TRUE(weapon->gunModels[0]->activeSelf());
    EXPECT_EQ(weapon->soundName, "Gun0");
    EXPECT_EQ(PowerUpSpawner::powerUpno, 0);
}

TEST_F(WeaponFireTest, CompletePlaysOneOfFiveEndingsAndStopsFiring) {
    Start();
    Press(true);
    Frames(1);
    weapon->Complete();
    EXPECT_FALSE(weapon->firing);
    // The ending is drawn at random, so only its range can be checked, and the drawn value is
    // reused for the history below.
    const int r = anim->GetInteger("RandEnd");
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 5);
    // Guards the index below: with fewer than two entries, size() - 2 would wrap around.
    ASSERT_GE(anim->history().size(), 2u);
    EXPECT_EQ(anim->history().back(), "Trigger:Complete");
    // The number has to be set before the trigger, so that it is already in place when the
    // animation reacts.
    EXPECT_EQ(anim->history()[anim->history().size() - 2], "Int:RandEnd=" + std::to_string(r));
    // Once the level has ended the touch field no longer fires.
    gm->active = false;
    Frames(30);
    EXPECT_EQ(weapon->shots, 1);
}

TEST_F(WeaponFireTest, GameOverStopsFiring) {
    Start();
    Press(true);
    Frames(1);
    // Called on the manager and not on the weapon: the stop has to travel through the manager's
    // weapon reference, and does so without a frame passing.
    gm->GameOver();
    EXPECT_FALSE(weapon->firing);
    // The field stays pressed, yet firing must not start again.
    Frames(30);
    EXPECT_EQ(weapon->shots, 1);
}

}  // namespace
}  // namespace gf::test
