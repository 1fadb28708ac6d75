// The game manager's power-up effects: what each does, when each gives the power-up slot back, the
// infinite-ammunition label and the coin burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>
#include <set>
#include <string>

#include "core/SettingKeys.h"
#include "support/CaseNames.h"
#include "weapons/PowerUpSpawner.h"
#include "weapons/PowerUpStage.h"

namespace gf::test {
namespace {

class PowerUpEffectsTest : public PowerUpStage {
protected:
    PowerUpEffectsTest() { BuildStage(); }

    /// Seconds from now until the slot is free (or -1 within `limit`).
    double SecondsUntilFree(double limit = 10.0) {
        const double start = engine->time().clock;
        while (PowerUpSpawner::powerUpno != 0) {
            if (engine->time().clock - start > limit) return -1.0;
            Frames(1);
        }
        return engine->time().clock - start;
    }
};

struct SlotCase {
    int powerNo;
    double freedAfter;
};

void PrintTo(const SlotCase& c, std::ostream* os) {
    *os << "Power" << c.powerNo;
}

class SlotTest : public PowerUpEffectsTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotTest, EachEffectGivesTheSlotBackWhenItIsOver) {
    const SlotCase c = GetParam();
    PowerUpSpawner::powerUpno = 1;
    StartedPickup(c.powerNo).Hitted();
    EXPECT_NEAR(SecondsUntilFree(), c.freedAfter, 1.0 / 60.0 + 1e-6);
    RunFor(10.0);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 0);
}

// Infinite ammunition after 3 s, the blaster after 1 s, the machine gun after its 0.3 s entry and 5 s, the
// salvo after its three 2 s waits, the coins at once.
INSTANTIATE_TEST_SUITE_P(Effects, SlotTest,
                         ::testing::Values(SlotCase{1, 3.0}, SlotCase{2, 1.0}, SlotCase{3, 5.3},
                                           SlotCase{4, 6.0}, SlotCase{5, 0.0}),
                         PrintedName());

TEST_F(PowerUpEffectsTest, InfiniteAmmunitionShowsItsCountsForThreeSecondsThenTheRealOne) {
    Weapon::ammo = 42;
    PowerUpSpawner::powerUpno = 1;
    // Just after a repeating call (0.3 s after creation, then every second).
    RunFor(0.35);
    gm->PowerInfiniteAmmo();
    EXPECT_EQ(ammoText->text, "999999");
    EXPECT_TRUE(gm->infiniteAmmo);
    EXPECT_TRUE(gm->infiniteParticleSystem->playing());
    EXPECT_EQ(Played("PUDestroy"), 1);
    EXPECT_EQ(Played("Infinite"), 1);
    // The repeating calls at 1.3, 2.3 and 3.3 s: the effect ends at 3.35 s.
    std::vector<std::string> shown{ammoText->text};
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        if (ammoText->text != shown.back()) shown.push_back(ammoText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"999999", "99999", "42"}));
    EXPECT_FALSE(gm->infiniteAmmo);
    // Stopped: the last sparks have faded by now.
    EXPECT_FALSE(gm->infiniteParticleSystem->playing());
}

TEST_F(PowerUpEffectsTest, AGameOverDoesNotCutInfiniteAmmunitionShort) {
    PowerUpSpawner::powerUpno = 1;
    gm->PowerInfiniteAmmo();
    gm->GameOver();
    RunFor(2.9);
    EXPECT_TRUE(gm->infiniteAmmo);
    RunFor(0.2);
    EXPECT_FALSE(gm->infiniteAmmo);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 0);
}

TEST_F(PowerUpEffectsTest, TheBlasterAppearsAtThePowerUpPointWithItsSounds) {
    gm->powerUpPos = {1.0f, 7.0f, 15.0f};
    gm->BlasterPowerUp();
    ASSERT_EQ(Spawned("blaster"), 1);
    EXPECT_EQ((*spawns)["blaster"][0].position, glm::vec3(1.0f, 7.0f, 15.0f));
    EXPECT_EQ(Played("PUDestroy"), 1);
    EXPECT_EQ(Played("Blaster"), 1);
}

TEST_F(PowerUpEffectsTest, TheSalvoPlaysItsEffectAndRunsOnAfterTheLevelHasEnded) {
    gm->MissilePowerUp();
    EXPECT_TRUE(gm->missileParticle->playing());
    gm->GameOver();
    RunFor(4.05);
    EXPECT_EQ(Spawned("missile"), 3);
}

TEST_F(PowerUpEffectsTest, TheMachineGunRunsOnTheWeapon) {
    gm->MachineGunPowerUp();
    EXPECT_FALSE(weapon->mgActive);
    RunFor(0.35);
    EXPECT_TRUE(weapon->mgActive);
    RunFor(5.0);
    EXPECT_FALSE(weapon->mgActive);
}

TEST_F(PowerUpEffectsTest, TheCoinBurstAddsFiveHundredTo1099CoinsAtOnce) {
    std::set<int> paid;
    for (int i = 0; i < 400; ++i) {
        const int before = store().GetInt(keys::TotallCoins);
        PowerUpSpawner::powerUpno = 1;
        gm->BlastCoin();
        EXPECT_EQ(PowerUpSpawner::powerUpno, 0);
        paid.insert(store().GetInt(keys::TotallCoins) - before);
    }
    EXPECT_GE(*paid.begin(), 500);
    EXPECT_LE(*paid.rbegin(), 1099);
    EXPECT_LT(*paid.begin(), 520);
    EXPECT_GT(*paid.rbegin(), 1080);
    EXPECT_TRUE(gm->coinBlaster->playing());
    EXPECT_EQ(Played("PUCoin"), 400);
}

TEST_F(PowerUpEffectsTest, TheCoinBalanceSaturatesInsteadOfOverflowing) {
    store().SetInt(keys::TotallCoins, INT_MAX - 100);
    gm->BlastCoin();
    EXPECT_EQ(store().GetInt(keys::TotallCoins), INT_MAX);
}

TEST_F(PowerUpEffectsTest, AFreedSlotNeverGoesBelowZero) {
    PowerUpSpawner::powerUpno = 0;
    gm->BlastCoin();
    gm->BlasterPowerUp();
    RunFor(1.1);
    EXPECT_EQ(PowerUpSpawner::powerUpno, 0);
}

}  // namespace
}  // namespace gf::test
