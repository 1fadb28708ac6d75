// Ray casts on the Bullet world: the nearest hit, length, layers, triggers and shapes on children of bodies.
#include <gtest/gtest.h>

#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

// Casts rays at balls in known places and checks what is reported as hit and how far away. The
// fixture sets up three static balls in a row, and Cast shoots along that row from the origin, so
// layers, triggers or length decide which ball answers. Later tests change shapes or let bodies
// move and cast again at once, because a ray must see the current state and not that of the last
// physics step.
class RayCastTest : public PhysicsTest {
protected:
    // Static balls of radius 0.5 on the x axis at x = 3, 6 and 9.
    RayCastTest() {
        for (int i = 0; i < 3; ++i) {
            GameObject& o = Make("target" + std::to_string(i));
            o.transform().localPosition = {3.0f * (i + 1), 0, 0};
            o.AddComponent<SphereShape>();
            targets[i] = &o;
        }
    }
    // The ray starts outside the balls, so with nothing filtered the first surface is at 3 - 0.5 =
    // 2.5.
    bool Cast(RayHit& hit, float maxLength = kUnlimitedRay, std::uint32_t layers = kDefaultRayLayers) {
        return physics().CastRay({0, 0, 0}, {1, 0, 0}, maxLength, hit, layers);
    }
    // The scene owns the objects; these pointers only refer to them. Their initializer runs before
    // the constructor body fills them in.
    GameObject* targets[3] = {};
};

TEST_F(RayCastTest, HitsTheNearestShapeWithinReach) {
    RayHit hit;
    ASSERT_TRUE(Cast(hit));
    EXPECT_EQ(hit.object, targets[0]);
    EXPECT_EQ(hit.collider, targets[0]->GetComponent<SphereShape>());
    // The targets carry a shape but no Body, so the hit names the shape's own object and leaves
    // the body null.
    EXPECT_EQ(hit.body, nullptr);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    struct Case {
        float maxLength;
        bool hits;
    };
    // The surface at 2.5 lies between the first two lengths: 2.4 stops short and 2.6 reaches it. A
    // zero length finds nothing.
    for (const Case c : {Case{2.4f, false}, Case{2.6f, true}, Case{1e9f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.maxLength);
        EXPECT_EQ(Cast(hit, c.maxLength), c.hits);
    }
    // The direction need not be of unit length; a zero one casts nothing.
    ASSERT_TRUE(physics().CastRay({0, 0, 0}, {5, 0, 0}, 4.0f, hit));
    // Distance is in world units, not in multiples of the direction, which would give 0.5 here.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_FALSE(physics().CastRay({0, 0, 0}, {0, 0, 0}, kUnlimitedRay, hit));
    // From behind, the far one is the nearest.
    ASSERT_TRUE(physics().CastRay({20, 0, 0}, {-1, 0, 0}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.object, targets[2]);
    // The ball at x = 9 shows its far side at 9.5, and 20 - 9.5 = 10.5.
    EXPECT_NEAR(hit.distance, 10.5f, 1e-3f);
}

TEST_F(RayCastTest, SkipsTheIgnoreRaysLayerUnlessAskedFor) {
    targets[0]->layer = kIgnoreRaysLayer;
    RayHit hit;
    ASSERT_TRUE(Cast(hit));
    EXPECT_EQ(hit.object, targets[1]);
    ASSERT_TRUE(Cast(hit, kUnlimitedRay, LayerBit(kIgnoreRaysLayer)));
    EXPECT_EQ(hit.object, targets[0]);
    targets[1]->layer = kUiLayer;
    // The first two balls are now on other layers, so only the third matches this mask.
    ASSERT_TRUE(Cast(hit, kUnlimitedRay, LayerBit(kDefaultLayer)));
    EXPECT_EQ(hit.object, targets[2]);
    // A layer outside 0..31 is on no mask.
    targets[2]->layer = 40;
    EXPECT_FALSE(Cast(hit, kUnlimitedRay, LayerBit(kDefaultLayer)));
}

TEST_F(RayCastTest, HitsTriggersOnlyWhenTheSettingSaysSo) {
    targets[0]->GetComponent<SphereShape>()->SetTrigger(true);
    RayHit hit;
    physics().queriesHitTriggers = true;
    ASSERT_TRUE(Cast(hit));
    EXPECT_EQ(hit.object, targets[0]);
    physics().queriesHitTriggers = false;
    ASSERT_TRUE(Cast(hit));
    EXPECT_EQ(hit.object, targets[1]);
}

TEST_F(RayCastTest, AShapeOnAChildOfABodyReportsTheBodysObject) {
    GameObject& boss = Make("boss");
    boss.transform().localPosition = {0, 5, 0};
    Body& body = boss.AddComponent<Body>();
    body.SetUseGravity(false);
    boss.AddComponent<BoxShape>();
    GameObject& arm = scene().CreateObject("arm", &boss.transform());
    arm.transform().localPosition = {3, 0, 0};
    arm.AddComponent<SphereShape>();

    RayHit hit;
    // The arm is at 3 units beside the boss, so at (3, 5, 0), and its top is at 5.5. The first
    // target lies straight below it at y = 0.
    ASSERT_TRUE(physics().CastRay({3, 10, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.collider, arm.GetComponent<SphereShape>());
    EXPECT_EQ(hit.body, &body);
    EXPECT_EQ(hit.object, &boss);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The child's own layer counts, not the body's.
    arm.layer = kIgnoreRaysLayer;
    RayHit below;
    ASSERT_TRUE(physics().CastRay({3, 10, 0}, {0, -1, 0}, kUnlimitedRay, below));
    // With the arm skipped, the same ray goes on down to the static ball beneath.
    EXPECT_EQ(below.object, targets[0]);
    ASSERT_TRUE(physics().CastRay({0, 10, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.collider, boss.GetComponent<BoxShape>());
}

TEST_F(RayCastTest, FindsAShapeWithoutABodyWhereCodeLastPutIt) {
    // A ball of radius 0.5 on a chain root > rig > target, its centre at x = 3 in its lane; the ray comes
    // along the lane from x = -10. Each change is made between two rays with no step between them.
    struct Lane {
        GameObject* root;
        GameObject* rig;
        GameObject* target;
        SphereShape* ball;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the changes can't capture anything and work through the
        // scene and lane they are given.
        void (*change)(Scene&, Lane&);
        float distance;  // of the second ray
    };
    // The distance is centre - radius + 10. Unchanged that is 3 - 0.5 + 10 = 12.5. Turning the rig
    // by 180 degrees puts the centre at -3, so 6.5; scaling the root by 2 moves the centre to 6
    // and makes the radius 1, so 15.
    const Case cases[] = {
        {"nothing", [](Scene&, Lane&) {}, 12.5f},
        {"target moved", [](Scene&, Lane& l) { l.target->transform().localPosition.x = 5.0f; }, 14.5f},
        {"rig moved", [](Scene&, Lane& l) { l.rig->transform().localPosition.x = 2.0f; }, 14.5f},
        {"root moved", [](Scene&, Lane& l) { l.root->transform().localPosition.x = -4.0f; }, 8.5f},
        {"rig turned", [](Scene&, Lane& l) { l.rig->transform().localRotation = EulerToQuat(0, 180, 0); },
         6.5f},
        {"root scaled", [](Scene&, Lane& l) { l.root->transform().localScale = glm::vec3(2.0f); }, 15.0f},
        {"radius", [](Scene&, Lane& l) { l.ball->radius = 1.0f; }, 12.0f},
        {"centre",
         [](Scene&, Lane& l) {
             l.ball->center = {1, 0, 0};
         },
         13.5f},
        {"new parent",
         [](Scene& scene, Lane& l) {
             GameObject& other = scene.CreateObject("other", &l.root->transform());
             other.transform().localPosition = {4, 0, 0};
             // Passing false keeps the local position, so the ball lands at 4 + 3 = 7 and the ray
             // travels 16.5. Keeping the world position would leave it at 3.
             l.target->transform().SetParent(&other.transform(), false);
         },
         16.5f},
    };
    float y = 5.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of earlier cases stay in the scene, so the lanes are 4 apart, and the first one
        // at y = 9 is well clear of the fixture's balls.
        y += 4.0f;
        Lane lane{};
        lane.root = &Make(std::string("root ") + c.name);
        lane.root->transform().localPosition = {0, y, 0};
        lane.rig = &scene().CreateObject("rig", &lane.root->transform());
        lane.target = &scene().CreateObject("target", &lane.rig->transform());
        lane.target->transform().localPosition = {3, 0, 0};
        lane.ball = &lane.target->AddComponent<SphereShape>();
        // The lane's ray sees where the root's scale puts it: cast at the ball's height.
        const auto cast = [&](RayHit& hit) {
            const float at = lane.target->transform().position().y;
            return physics().CastRay({-10, at, 0}, {1, 0, 0}, kUnlimitedRay, hit);
        };
        RayHit hit;
        // This first ray matters: the physics world has now been queried with the shape in its old
        // place, so the next ray must notice the change.
        ASSERT_TRUE(cast(hit));
        ASSERT_NEAR(hit.distance, 12.5f, 1e-3f);
        c.change(scene(), lane);
        ASSERT_TRUE(cast(hit));
        EXPECT_EQ(hit.collider, lane.ball);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // And again once the world has stepped.
        RunFor(0.05);
        ASSERT_TRUE(cast(hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
}

TEST_F(RayCastTest, FindsAFallingBodyWhereItIsNow) {
    GameObject& ball = Ball("ball", {0, 20, 3});
    RunFor(1.0);
    const glm::vec3 at = ball.transform().position();
    // Makes sure the ball has really fallen before its place is tested.
    ASSERT_LT(at.y, 16.0f);
    RayHit hit;
    // Just inside the top of the ball, while the ray below at 0.55 passes just over it. Together
    // they catch a height that is off by more than about 0.05.
    ASSERT_TRUE(physics().CastRay({-5, at.y + 0.45f, 3}, {1, 0, 0}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.object, &ball);
    EXPECT_EQ(hit.body, &BodyOf(ball));
    EXPECT_FALSE(physics().CastRay({-5, at.y + 0.55f, 3}, {1, 0, 0}, kUnlimitedRay, hit));
}

TEST_F(RayCastTest, FindsABallRightAfterItBounced) {
    GameObject& ground = Ground();
    ground.GetComponent<BoxShape>()->bounciness = 0.8f;
    // Aims at the top of the ball in the very step that turned it upwards.
    struct AimAtTop : Component {
        int tries = 0;
        int hits = 0;
        void OnContact(const Contact&) override {
            // Skips contacts where the ball is not yet moving up, or only slowly, so the aim is
            // taken right after a real bounce.
            if (BodyOf(gameObject()).velocity().y < 3.0f) return;
            // Only 0.02 below the top of a ball of radius 0.5, so a ray tested against a slightly
            // lower, outdated position would miss.
            const glm::vec3 top = transform().position() + glm::vec3(0, 0.48f, 0);
            RayHit hit;
            // Counted before the cast, so a miss shows up as a difference between tries and hits.
            ++tries;
            if (engine().physics().CastRay(top - glm::vec3(5, 0, 0), {1, 0, 0}, kUnlimitedRay, hit) &&
                hit.object == &gameObject())
                ++hits;
        }
    };
    GameObject& ball = Ball("ball", {-5, 4, 0}, 0.5f, 0.8f);
    auto& aim = ball.AddComponent<AimAtTop>();
    RunFor(3.0);
    // Without this the comparison below would also hold if no bounce had been tested at all.
    ASSERT_GE(aim.tries, 2);
    EXPECT_EQ(aim.hits, aim.tries);
}

}  // namespace
}  // namespace gf::test
