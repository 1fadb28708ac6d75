// The gun's shots at pickups, bombs and balloon bombs: each reaches its target's own operation, and the
// balloon's impact effect comes before the burst that ends the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/BallonBob.h"
#include "hazards/Bomb.h"
#include "hazards/Ground.h"
#include "weapons/PowerUp.h"
#include "weapons/WeaponFixture.h"

namespace gf::test {
namespace {

/// Records the order in which named objects are created.
struct OrderProbe : Component {
    std::shared_ptr<std::vector<std::string>> order;
    void OnCreate() override { order->push_back(gameObject().name); }
};

class HazardHitTest : public WeaponTest {
protected:
    HazardHitTest() {
        BuildStage([this](Weapon& w) {
            w.impactEffects[0] = Probe("impact0");
            Sound blast;
            blast.name = "Blast";
            blast.clip = SilentClip();
            audio->sounds.push_back(blast);
        });
        Frames(1);
    }
    TemplateRef Probe(const std::string& name) {
        return MakeTemplate(name,
                            [order = order](GameObject& o) { o.AddComponent<OrderProbe>().order = order; });
    }
    void ShootAt(GameObject& target) {
        Aim(target);
        field->Pressed = true;
        Frames(1);
        field->Pressed = false;
        Frames(20);  // past the fire period
    }

    std::shared_ptr<std::vector<std::string>> order = std::make_shared<std::vector<std::string>>();
};

TEST_F(HazardHitTest, AShotAtAPickupIsAHitOnIt) {
    GameObject& o = Make("pickup");
    PowerUp& p = o.AddComponent<PowerUp>();
    p.number = 2;
    Frames(1);
    ShootAt(o);
    EXPECT_EQ(p.number, 1);
    EXPECT_NEAR(o.transform().localScale.x, 1.05f, 1e-6f);
    EXPECT_EQ(weapon->hits, 1);
    EXPECT_EQ(Count("impact0"), 1);
}

TEST_F(HazardHitTest, AShotAtABombShrinksIt) {
    GameObject& o = Make("bomb");
    Bomb& b = o.AddComponent<Bomb>();
    b.timeBomb = true;
    Frames(1);
    ShootAt(o);
    EXPECT_NEAR(o.transform().localScale.x, 0.7f, 1e-6f);
    EXPECT_TRUE(gm->active);
    EXPECT_EQ(weapon->hits, 1);
}

TEST_F(HazardHitTest, AShotAtABalloonShowsTheImpactThenBurstsItAndEndsTheGame) {
    GameObject& o = Make("ballon");
    BallonBob& b = o.AddComponent<BallonBob>();
    b.bombParticle = Probe("burst");
    Frames(1);
    ShootAt(o);
    EXPECT_EQ(*order, (std::vector<std::string>{"impact0", "burst"}));
    EXPECT_EQ(Count("ballon"), 0);
    EXPECT_EQ(SoundsStarted("Blast"), 1);
    EXPECT_FALSE(gm->active);
}

// The order of the targets, not the order of the components, decides which one an object meets the shot as.
TEST_F(HazardHitTest, AnObjectCarryingTwoTargetsMeetsTheShotAsTheEarlierInTheOrder) {
    {
        SCOPED_TRACE("a bomb that is also a pickup is shot as the pickup");
        GameObject& o = Make("bomb pickup");
        o.AddComponent<Bomb>().timeBomb = true;
        PowerUp& p = o.AddComponent<PowerUp>();
        p.number = 2;
        Frames(1);
        ShootAt(o);
        EXPECT_EQ(p.number, 1);
        EXPECT_NEAR(o.transform().localScale.x, 1.05f, 1e-6f);
        EXPECT_EQ(weapon->hits, 1);
    }
    {
        SCOPED_TRACE("ground that carries a balloon bomb is only ground: no hit, no burst");
        GameObject& o = Make("ground balloon");
        o.AddComponent<Ground>();
        o.AddComponent<BallonBob>();
        Frames(1);
        ShootAt(o);
        EXPECT_EQ(weapon->hits, 1);
        EXPECT_EQ(Count("ground balloon"), 1);
        EXPECT_TRUE(gm->active);
        EXPECT_EQ(Count("impact0"), 2);
    }
}

}  // namespace
}  // namespace gf::test
