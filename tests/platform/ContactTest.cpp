// Contacts and overlaps on the Bullet world: when they begin, whom they reach, and removal mid-dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

// Lowest point of a ball of radius 0.5 above the ground, per physics step.
struct HeightLog : Component {
    std::vector<float> heights;
    void OnPhysicsTick() override { heights.push_back(transform().position().y - 0.5f); }
};

// Flights that ended on the ground: rose above `high`, then came down below `low`.
int Landings(const std::vector<float>& heights, float high, float low) {
    int landings = 0;
    bool flying = true;  // dropped from above
    for (float h : heights) {
        if (flying && h < low) {
            ++landings;
            flying = false;
        } else if (!flying && h > high) {
            flying = true;
        }
    }
    return landings;
}

TEST_F(PhysicsTest, AContactBeginsOncePerLandingOnBothObjects) {
    GameObject& ground = Ground();
    ground.GetComponent<BoxShape>()->bounciness = 0.8f;
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& ball = Ball("ball", {0, 3, 0}, 0.5f, 0.8f);
    auto& ballLog = ball.AddComponent<ContactLog>();
    auto& heights = ball.AddComponent<HeightLog>();

    RunFor(4.0);
    const int landings = Landings(heights.heights, 0.1f, 0.02f);
    ASSERT_GE(landings, 3);
    EXPECT_EQ(ballLog.contactTags, std::vector<std::string>(landings, "Ground"));
    EXPECT_EQ(groundLog.contactTags, std::vector<std::string>(landings, "Ball"));
    const Contact& onBall = ballLog.contacts.front();
    EXPECT_EQ(onBall.other, &ground);
    EXPECT_EQ(onBall.ownCollider, ball.GetComponent<SphereShape>());
    EXPECT_EQ(onBall.otherCollider, ground.GetComponent<BoxShape>());
    // The normal points from the other object towards the receiver.
    EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onBall.point.y, 0.0f, 0.1f);  // a fast landing sinks in a little within the step
    EXPECT_NEAR(onBall.point.x, 0.0f, 1e-3f);
    const Contact& onGround = groundLog.contacts.front();
    EXPECT_EQ(onGround.other, &ball);
    EXPECT_EQ(onGround.ownCollider, ground.GetComponent<BoxShape>());
    EXPECT_NEAR(onGround.normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ATouchThatLastsBeginsOnce) {
    Ground();
    GameObject& ball = Ball("ball", {0, 0.5f, 0});
    auto& log = ball.AddComponent<ContactLog>();
    RunFor(2.0);
    EXPECT_EQ(log.contactTags, std::vector<std::string>{"Ground"});
}

// The bouncing-virus pattern: the horizontal speed is set every physics tick, the vertical one kept; walls
// turn it, and every landing gets a push.
struct Bouncer : Component {
    float speed = 3.0f;
    float multiplier = 1.0f;
    float push = 150.0f;
    int turns = 0;
    int landings = 0;
    void OnPhysicsTick() override {
        Body& body = *gameObject().GetComponent<Body>();
        body.SetVelocity({speed * multiplier, body.velocity().y, 0.0f});
    }
    void OnContact(const Contact& c) override {
        if (c.other->tag == "Left" || c.other->tag == "Right") {
            multiplier = c.other->tag == "Left" ? 1.0f : -1.0f;
            ++turns;
        } else if (c.other->tag == "Ground") {
            gameObject().GetComponent<Body>()->AddForce({0.0f, push, 0.0f});
            ++landings;
        }
    }
};

TEST_F(PhysicsTest, ABouncerKeepsItsHorizontalSpeedAndTurnsAtTheWalls) {
    GameObject& ground = Ground();
    ground.GetComponent<BoxShape>()->bounciness = 0.8f;
    StaticBox("left", {-6.5f, 5, 0}, {1, 10, 4}, "Left");
    StaticBox("right", {6.5f, 5, 0}, {1, 10, 4}, "Right");
    GameObject& ball = Ball("virus", {0, 2, 0}, 0.5f, 0.8f, "Virus");
    auto& bouncer = ball.AddComponent<Bouncer>();

    // Until the right wall (inner face at x = 6, so the ball's centre turns near 5.5).
    std::vector<float> xs;
    while (bouncer.turns == 0 && xs.size() < 200) {
        Steps(1);
        xs.push_back(ball.transform().position().x);
    }
    ASSERT_EQ(bouncer.turns, 1);
    ASSERT_GE(bouncer.landings, 1);
    EXPECT_NEAR(xs.back(), 5.5f, 0.1f);
    // Constant speed on the way there, landings included: 3 units per second is 0.06 per step.
    const float perStep = (xs.back() - xs.front()) / static_cast<float>(xs.size() - 1);
    EXPECT_NEAR(perStep, 0.06f, 0.06f * 0.03f);
    for (std::size_t i = 1; i + 1 < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.06f, 0.02f) << i;

    // Back to the left wall and turned again, still bouncing.
    const int landingsBefore = bouncer.landings;
    RunFor(5.0);
    EXPECT_GE(bouncer.turns, 2);
    EXPECT_GT(bouncer.landings, landingsBefore);
    EXPECT_GT(ball.transform().position().x, -6.0f);
    EXPECT_LT(ball.transform().position().x, 6.0f);
    EXPECT_NEAR(std::abs(BodyOf(ball).velocity().x), 3.0f, 0.5f);
}

TEST_F(PhysicsTest, AShapeOnAChildReportsToTheBodysObject) {
    GameObject& ground = Ground();
    auto& groundLog = ground.AddComponent<ContactLog>();
    GameObject& root = Make("boss");
    root.transform().localPosition = {0, 2, 0};
    // Upright, so it lands on its foot once instead of toppling about it.
    root.AddComponent<Body>().freezeRotation = glm::bvec3(true);
    auto& rootLog = root.AddComponent<ContactLog>();
    GameObject& foot = scene().CreateObject("foot", &root.transform());
    foot.transform().localPosition = {1, -1, 0};
    auto& footShape = foot.AddComponent<SphereShape>();
    auto& footLog = foot.AddComponent<ContactLog>();
    EXPECT_EQ(footShape.attachedBody(), root.GetComponent<Body>());
    EXPECT_EQ(&footShape.eventObject(), &root);

    RunFor(1.5);
    ASSERT_EQ(rootLog.contacts.size(), 1u);
    EXPECT_EQ(rootLog.contacts[0].ownCollider, &footShape);
    EXPECT_EQ(rootLog.contacts[0].other, &ground);
    EXPECT_TRUE(footLog.contacts.empty());
    ASSERT_EQ(groundLog.contacts.size(), 1u);
    EXPECT_EQ(groundLog.contacts[0].other, &root);
    EXPECT_EQ(groundLog.contacts[0].otherCollider, &footShape);
    // The body came to rest on its foot, offset from its origin.
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, ADisabledShapeNeitherCollidesNorIsHit) {
    GameObject& ground = Ground();
    auto& shape = *ground.GetComponent<BoxShape>();
    auto& groundLog = ground.AddComponent<ContactLog>();
    shape.SetShapeEnabled(false);
    GameObject& ball = Ball("ball", {0, 2, 0});
    RayHit hit;
    EXPECT_FALSE(physics().CastRay({5, 5, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    RunFor(1.5);
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_TRUE(groundLog.contacts.empty());

    shape.SetShapeEnabled(true);
    ASSERT_TRUE(physics().CastRay({5, 5, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.object, &ground);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, AHiddenObjectLeavesTheWorldAndRejoinsWhenShown) {
    GameObject& ground = Ground();
    RayHit hit;
    ground.SetActive(false);
    EXPECT_FALSE(physics().CastRay({5, 5, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    ground.SetActive(true);
    EXPECT_TRUE(physics().CastRay({5, 5, 0}, {0, -1, 0}, kUnlimitedRay, hit));

    // A hidden ball is not moved; shown again it starts from rest where it was left.
    GameObject& ball = Ball("ball", {0, 5, 0});
    Steps(10);
    ball.SetActive(false);
    const float y = ball.transform().position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(ball.transform().position().y, y);
    ball.SetActive(true);
    EXPECT_EQ(BodyOf(ball).velocity(), glm::vec3(0.0f));
    Steps(1);
    EXPECT_NEAR(BodyOf(ball).velocity().y, -9.81f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, ATriggerReportsWhatIsAlreadyInsideItOnItsFirstStep) {
    GameObject& ball = Ball("ball", {0, 0, 0});
    BodyOf(ball).SetUseGravity(false);
    auto& ballLog = ball.AddComponent<ContactLog>();
    Steps(3);

    // A pickup zone spawned around the ball.
    const Template zone{"zone", [](GameObject& root) {
                            auto& box = root.AddComponent<BoxShape>();
                            box.size = glm::vec3(3.0f);
                            box.SetTrigger(true);
                            root.AddComponent<ContactLog>();
                        }};
    GameObject& trigger = scene().Spawn(zone, {0.5f, 0, 0});
    auto& triggerLog = *trigger.GetComponent<ContactLog>();
    Steps(1);
    ASSERT_EQ(triggerLog.triggers.size(), 1u);
    EXPECT_EQ(triggerLog.triggers[0], ball.GetComponent<SphereShape>());
    ASSERT_EQ(ballLog.triggers.size(), 1u);
    EXPECT_EQ(ballLog.triggers[0], trigger.GetComponent<BoxShape>());
    Steps(20);
    EXPECT_EQ(triggerLog.triggers.size(), 1u);
    EXPECT_TRUE(ballLog.contacts.empty());
    EXPECT_TRUE(triggerLog.contacts.empty());
}

TEST_F(PhysicsTest, ATriggerDoesNotCollideAndABodysOwnTriggerIgnoresIt) {
    GameObject& floor = StaticBox("floor", {0, -0.5f, 0}, {10, 1, 4}, "Floor");
    floor.GetComponent<BoxShape>()->SetTrigger(true);
    GameObject& ball = Ball("ball", {0, 2, 0});
    // A wider sensing sphere on the ball itself.
    auto& sense = ball.AddComponent<SphereShape>();
    sense.radius = 1.5f;
    sense.SetTrigger(true);
    auto& log = ball.AddComponent<ContactLog>();
    RunFor(2.0);
    EXPECT_LT(ball.transform().position().y, -3.0f);
    EXPECT_TRUE(log.contacts.empty());
    // Both of the ball's shapes passed into the floor; its own trigger never reported the ball.
    ASSERT_EQ(log.triggers.size(), 2u);
    EXPECT_EQ(log.triggers[0], floor.GetComponent<BoxShape>());
    EXPECT_EQ(log.triggers[1], floor.GetComponent<BoxShape>());
}

// Reacts to its first contact with a ball in one of the ways a handler can take an object away.
struct Sweeper : Component {
    enum class How { Remove, Hide, DisableShape };
    How how = How::Remove;
    std::vector<Ref<GameObject>> balls;
    int contacts = 0;
    void OnContact(const Contact&) override {
        ++contacts;
        for (const Ref<GameObject>& ref : balls) {
            GameObject* b = ref.get();
            if (!b) continue;
            switch (how) {
                case How::Remove:
                    scene().Remove(*b);
                    break;
                case How::Hide:
                    b->SetActive(false);
                    break;
                case How::DisableShape:
                    b->GetComponent<SphereShape>()->SetShapeEnabled(false);
                    break;
            }
        }
    }
};

TEST_F(PhysicsTest, EventsOfObjectsTakenAwayByAHandlerAreSkipped) {
    const std::vector<Sweeper::How> hows = {Sweeper::How::Remove, Sweeper::How::Hide,
                                            Sweeper::How::DisableShape};
    std::vector<Sweeper*> sweepers;
    // One lane per case, side by side in z.
    for (std::size_t lane = 0; lane < hows.size(); ++lane) {
        const float z = 10.0f * static_cast<float>(lane);
        GameObject& ground = StaticBox("ground", {0, -0.5f, z}, {20, 1, 4}, "Ground");
        auto& sweeper = ground.AddComponent<Sweeper>();
        sweeper.how = hows[lane];
        // Three balls landing in the same step.
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            GameObject& b = Ball("ball", {x, 1.5f, z});
            b.AddComponent<ContactLog>();
            sweeper.balls.push_back(b.Self());
        }
        sweepers.push_back(&sweeper);
    }
    RunFor(1.5);
    for (std::size_t lane = 0; lane < hows.size(); ++lane) {
        SCOPED_TRACE("lane " + std::to_string(lane));
        const Sweeper& sweeper = *sweepers[lane];
        EXPECT_EQ(sweeper.contacts, 1);
        int ballContacts = 0;
        for (const Ref<GameObject>& b : sweeper.balls)
            if (b) ballContacts += static_cast<int>(b->GetComponent<ContactLog>()->contacts.size());
        EXPECT_LE(ballContacts, 1);
        // The world goes on without them.
        RayHit hit;
        ASSERT_TRUE(physics().CastRay({0, 5, 10.0f * lane}, {0, -1, 0}, kUnlimitedRay, hit));
        EXPECT_EQ(hit.object, &sweeper.gameObject());
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, AnObjectRemovedInItsOwnContactHandlerLeavesNothingBehind) {
    GameObject& ground = Ground();
    struct Pop : Component {
        void OnContact(const Contact&) override { Remove(gameObject()); }
    };
    for (int i = 0; i < 5; ++i) Ball("ball", {i * 1.5f, 1.0f + i, 0}).AddComponent<Pop>();
    RunFor(2.0);
    EXPECT_EQ(scene().Find("ball"), nullptr);
    RayHit hit;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(physics().CastRay({i * 1.5f, 10, 0}, {0, -1, 0}, kUnlimitedRay, hit));
        EXPECT_EQ(hit.object, &ground);
    }
    // Balls spawned later use the freed places and still report their own first contact.
    auto& log = Ball("late", {0, 1, 0}).AddComponent<ContactLog>();
    RunFor(1.0);
    EXPECT_EQ(log.contactTags, std::vector<std::string>{"Ground"});
}

}  // namespace
}  // namespace gf::test
