// Robot boss: hits by level, shrinking to its defeat, swallowing viruses and bombs in either facing, the
// full bar that makes the next swallow lose, the walk and turn, the flash, and hits after the level ended.
#include <climits>

#include "bosses/BossFixture.h"
#include "bosses/RoboBoss.h"
#include "level/LevelSpawner.h"
#include "platform/Body.h"
#include "platform/MeshRenderer.h"
#include "platform/Ui.h"

namespace gf::test {
namespace {

// Drives the robot through direct calls to Hitted and OnContact on a real level, so each hit or
// contact happens exactly when the test makes it.
class RoboBossTest : public BossTest {
protected:
    // The members are weak-style handles instead of plain references because the robot can be
    // removed during a test; `robot` then tests as false.
    struct Rig {
        Ref<RoboBoss> robot;
        Ref<Slider> bar;
        Ref<Body> body;
        Ref<MeshRenderer> model;
    };

    /// A robot of uniform scale on the running level, started.
    Rig AddRobot(GameScene& g, float height, float increaser = 1.5f) {
        Rig r;
        GameObject& root = Make("robot");
        root.transform().localPosition = {0.0f, 1.5f, 15.0f};
        root.transform().localScale = glm::vec3(height);
        r.body = root.AddComponent<Body>().Self<Body>();
        auto& robot = root.AddComponent<RoboBoss>();
        r.robot = robot.Self<RoboBoss>();
        robot.gameManager = g.gm;
        robot.rb = r.body;
        robot.increaser = increaser;
        robot.velocity = 1;
        robot.roboHitted = Marker("swallowSplash");
        robot.destroyed = Marker("robotBeaten");
        r.bar = robot.roboSlider = Make("roboSlider").AddComponent<Slider>().Self<Slider>();
        auto& model = scene().CreateObject("model", &root.transform()).AddComponent<MeshRenderer>();
        model.material = MakeMaterial("robot", {1.0f, 1.0f, 1.0f, 1.0f});
        robot.meshRenderer = r.model = model.Self<MeshRenderer>();
        robot.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
        robot.hittedColor = {1.0f, 0.0f, 0.0f, 1.0f};
        Frames(1);
        return r;
    }

    /// A bare object with the tag, for a contact.
    GameObject& Food(const std::string& tag, const glm::vec3& at = {2.0f, 1.0f, 15.0f}) {
        GameObject& o = Make(tag == "Virus" ? "virus" : "bomb");
        o.tag = tag;
        o.transform().localPosition = at;
        return o;
    }
    static void Touch(RoboBoss& robot, GameObject& other) {
        Contact c;
        c.other = &other;
        robot.OnContact(c);
    }
};

TEST_F(RoboBossTest, HitsToBeatItFollowTheLevel) {
    // The rows sit on both sides of each limit, such as 19 with 30 hits and 20 with 60. Negative
    // levels use the first band, and from 150 up to the largest int the count drops to 50.
    const struct {
        int level;
        int maxNo;
    } cases[] = {{-5, 30},  {4, 30},   {19, 30},  {20, 60},   {39, 60},   {40, 80},  {59, 80},     {60, 120},
                 {79, 120}, {80, 130}, {99, 130}, {100, 150}, {149, 150}, {150, 50}, {INT_MAX, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level index " << c.level);
        Restart(1234);
        GameScene g = Level(c.level);
        const Rig r = AddRobot(g, 1.4f);
        EXPECT_EQ(r.robot->levelNo, c.level);
        EXPECT_EQ(r.robot->maxNo, c.maxNo);
        // The shrink spreads 0.9, the way from the starting size 1.4 down to 0.5, over the hits
        // needed. With 60 hits each takes 0.015.
        EXPECT_FLOAT_EQ(r.robot->decreaser, 0.9f / static_cast<float>(c.maxNo));
        EXPECT_FLOAT_EQ(r.bar->minValue, 0.5f);
        EXPECT_FLOAT_EQ(r.bar->maxValue, 2.0f);
    }
}

TEST_F(RoboBossTest, AtLevelFiveEachHitTakesThreeHundredthsAndTheThirtiethBeatsIt) {
    GameScene g = Level(4);
    const Rig r = AddRobot(g, 1.4f);
    ASSERT_FLOAT_EQ(r.robot->decreaser, 0.03f);

    r.robot->Hitted();
    EXPECT_NEAR(r.robot->transform().localScale.x, 1.37f, 1e-5f);
    EXPECT_NEAR(r.robot->transform().localScale.y, 1.37f, 1e-5f);
    EXPECT_NEAR(r.robot->transform().localScale.z, 1.37f, 1e-5f);
    EXPECT_EQ(g.Played("Error"), 1);
    // These make 29 hits in all: 1.4 - 29 * 0.03 = 0.53, still just above the minimum of 0.5, so
    // the level must go on.
    for (int i = 0; i < 28; ++i) r.robot->Hitted();
    EXPECT_TRUE(g.gm->active);
    EXPECT_NEAR(r.robot->transform().localScale.y, 0.53f, 1e-4f);

    // The position is kept before the last hit, to compare with where the defeat effect appears.
    const glm::vec3 at = r.robot->transform().position();
    r.robot->Hitted();
    EXPECT_FALSE(g.gm->active);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "won");
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 1);
    EXPECT_EQ(g.Played("Error"), 30);
    EXPECT_EQ(g.Played("BombDestroy"), 1);
    ASSERT_EQ(Count("robotBeaten"), 1);
    EXPECT_EQ(Copies("robotBeaten")[0]->transform().position(), at);
    // Removal is deferred: the robot survives the call that beats it and is gone after the next
    // frame.
    Frames(1);
    EXPECT_FALSE(r.robot);
}

TEST_F(RoboBossTest, AHitAtMinSizeBeatsItAtOnceWithoutTheErrorOrTheFlash) {
    GameScene g = Level(4);
    // The robot starts at the minimum size, so the defeat is decided before any shrinking. In
    // contrast, the thirtieth hit from 1.4 shrinks it to the minimum first and still plays the
    // error sound.
    const Rig r = AddRobot(g, 0.5f);
    r.robot->Hitted();
    EXPECT_FALSE(g.gm->active);
    EXPECT_EQ(g.Played("Error"), 0);
    EXPECT_EQ(r.model->material->color, glm::vec4(1.0f));
    EXPECT_EQ(Count("robotBeaten"), 1);
}

TEST_F(RoboBossTest, EveryHitFlashesTheModelForHalfASecond) {
    GameScene g = Level(4);
    const Rig r = AddRobot(g, 1.4f);
    r.robot->Hitted();
    EXPECT_EQ(r.model->material->color, r.robot->hittedColor);
    // The hits fall at 0 and 0.3 s and the colour is read at 0.6 s. It is normal by then, only 0.3
    // s after the second hit, so a hit during a flash does not extend it.
    RunFor(0.3);
    r.robot->Hitted();
    RunFor(0.3);
    // The first flash has ended; the second still shows.
    EXPECT_EQ(r.model->material->color, r.robot->normalColor);
    r.robot->Hitted();
    EXPECT_EQ(r.model->material->color, r.robot->hittedColor);
    RunFor(0.6);
    EXPECT_EQ(r.model->material->color, r.robot->normalColor);
}

// `growth` is what one swallow adds to the magnitude of each axis, whatever the sign of the x
// scale.
struct SwallowCase {
    const char* tag;
    bool turned;
    float growth;
};

TEST_F(RoboBossTest, ASwallowGrowsItInMagnitudeWhicheverWayItFaces) {
    const SwallowCase cases[] = {
        {"Virus", false, 0.25f}, {"Virus", true, 0.25f}, {"Bomb", false, 1.25f}, {"Bomb", true, 1.25f}};
    for (const SwallowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.turned ? ", turned" : ", as placed"));
        Restart(1234);
        GameScene g = Level(4);
        const Rig r = AddRobot(g, 1.0f, 0.25f);
        // The turn comes from a wall contact instead of setting fields, so `multiplier` and the
        // sign of the x scale change together. A turned robot then grows from -1.0 to -1.25 on a
        // virus; adding to the signed value would give -0.75 and shrink it.
        if (c.turned) {
            GameObject& wall = Make("wall");
            wall.tag = "Left";
            Touch(*r.robot, wall);
            ASSERT_EQ(r.robot->multiplier, -1);
            ASSERT_FLOAT_EQ(r.robot->transform().localScale.x, -1.0f);
        }
        // A swallow is not the player's kill, so the ball count and the score are saved here and
        // must come out unchanged.
        const int balls = LevelState::noOfBalls;
        const int score = GameManager::currScore;
        GameObject& food = Food(c.tag);
        Touch(*r.robot, food);

        const glm::vec3 s = r.robot->transform().localScale;
        EXPECT_FLOAT_EQ(std::abs(s.x), 1.0f + c.growth);
        EXPECT_EQ(s.x < 0.0f, c.turned) << "it keeps facing its way";
        EXPECT_FLOAT_EQ(s.y, 1.0f + c.growth);
        EXPECT_FLOAT_EQ(s.z, 1.0f + c.growth);
        EXPECT_TRUE(food.removing());
        ASSERT_EQ(Count("swallowSplash"), 1);
        EXPECT_EQ(Copies("swallowSplash")[0]->transform().position(), glm::vec3(2.0f, 1.0f, 15.0f));
        EXPECT_EQ(g.Played("VDestroy"), 1);
        EXPECT_EQ(LevelState::noOfBalls, balls);
        EXPECT_EQ(GameManager::currScore, score);

        // A second contact with the same meal before its removal is not a second swallow.
        Touch(*r.robot, food);
        EXPECT_FLOAT_EQ(r.robot->transform().localScale.y, 1.0f + c.growth);

        // And a hit shrinks the turned robot in magnitude too.
        r.robot->Hitted();
        EXPECT_LT(std::abs(r.robot->transform().localScale.x), 1.0f + c.growth);
        EXPECT_EQ(r.robot->transform().localScale.x < 0.0f, c.turned);
    }
}

TEST_F(RoboBossTest, TheSwallowThatFillsTheBarDoesNotLoseTheNextOneDoes) {
    GameScene g = Level(4);
    const Rig r = AddRobot(g, 1.5f, 0.25f);
    // The bar follows the robot's size only when frames run, so it needs time to catch up before
    // it is read.
    Frames(2);
    ASSERT_FLOAT_EQ(r.bar->value(), 1.5f);

    Touch(*r.robot, Food("Virus"));
    Frames(2);
    EXPECT_FLOAT_EQ(r.bar->value(), 1.75f);
    // The size goes 1.5, 1.75, 2.0, but the loss depends on what the bar shows when the contact
    // comes. Without the frames between the contacts the bar would lag further behind and the
    // third swallow would not lose.
    Touch(*r.robot, Food("Virus"));
    EXPECT_TRUE(g.gm->active) << "the bar showed 1.75 when it reached 2";
    Frames(2);
    EXPECT_FLOAT_EQ(r.bar->value(), 2.0f);

    Touch(*r.robot, Food("Virus"));
    EXPECT_EQ(g.Played("VDestroy"), 3);
    EXPECT_FALSE(g.gm->active);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "lost");
    EXPECT_FALSE(r.robot->gameObject().removing()) << "the game manager's end of level takes over";
}

TEST_F(RoboBossTest, ItWalksAtConstantSpeedAndTurnsAtTheWallsWithoutAPush) {
    GameScene g = Level(4);
    const Rig r = AddRobot(g, 1.4f);
    // The speed is changed after the start and still takes effect, so it is read while walking.
    // The expected 0.02 * 2 * 100 gives 4 units per second, and -4 once `multiplier` is -1.
    r.robot->velocity = 2;
    Frames(2);
    EXPECT_NEAR(r.body->velocity().x, 0.02f * 2.0f * 100.0f, 1e-4f);
    GameObject& wall = Make("wall");
    wall.tag = "Right";
    Touch(*r.robot, wall);
    EXPECT_EQ(r.robot->multiplier, -1);
    EXPECT_FLOAT_EQ(r.robot->transform().localScale.x, -1.4f);
    Frames(2);
    EXPECT_NEAR(r.body->velocity().x, -4.0f, 1e-4f);
    // Other tags are not food.
    GameObject& pickup = Make("pickup");
    pickup.tag = "PowerUp";
    Touch(*r.robot, pickup);
    EXPECT_FALSE(pickup.removing());
    EXPECT_FLOAT_EQ(r.robot->transform().localScale.y, 1.4f);
}

TEST_F(RoboBossTest, BeatenAfterTheLevelEndedItChangesNothing) {
    GameScene g = Level(4);
    const Rig r = AddRobot(g, 0.5f);
    // The level is lost first, with the robot at the size where one more hit would beat it. Both
    // ways to its defeat, a hit and the direct call, must then leave the recorded loss and the
    // stored boss turn alone.
    g.gm->GameOver();
    r.robot->Hitted();
    r.robot->DestroyBomb();
    EXPECT_FALSE(r.robot->gameObject().removing());
    EXPECT_EQ(Count("robotBeaten"), 0);
    EXPECT_EQ(g.Played("BombDestroy"), 0);
    ASSERT_EQ(LevelsEnded(), 1);
    EXPECT_EQ(engine->telemetry().levels[0].result, "lost");
    EXPECT_EQ(store().GetInt(keys::BossLevelNo), 0);
}

}  // namespace
}  // namespace gf::test
