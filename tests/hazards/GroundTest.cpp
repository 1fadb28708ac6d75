// Ground: a landing of a virus, pickup or bomb thuds, puffs dust under it and shakes the camera a little.
#include <gtest/gtest.h>

#include <string>

#include "controls/OurCamera.h"
#include "hazards/Ground.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "support/EngineFixture.h"
#include "support/SharedValues.h"

namespace gf::test {
namespace {

// Calls a floor's contact handler by hand and checks its three effects: a thud, a puff of dust and
// a camera shake. The constructor builds a game manager, a camera and the floor, then runs one
// frame so that the floor's start work is done before a test begins. Tests pass landers in through
// Land and read back play counts, trigger counts and the positions of the spawned dust. Shared
// values are reset on both sides of a test because they outlive the fixture.
class GroundTest : public EngineTest {
protected:
    GroundTest() {
        ResetSharedValues();
        scene().Build([&](Scene& s) {
            GameObject& gmObject = s.CreateObject("GameManager");
            gm = &gmObject.AddComponent<GameManager>();
            GameObject& cam = s.CreateObject("ourCamera");
            camera = &cam.AddComponent<OurCamera>();
            camera->anim = Ref<AnimationController>(&cam.AddComponent<AnimationController>(), cam.life());
            camera->gameManager = gm->Self<GameManager>();
            GameObject& floor = s.CreateObject("ground");
            floor.tag = "Ground";
            floor.transform().localPosition = {0.0f, -1.0f, 4.0f};
            thud = &floor.AddComponent<AudioSource>();
            ground = &floor.AddComponent<Ground>();
            ground->landS = thud->Self<AudioSource>();
            // The dust template already exists here, since default member initializers run before
            // the constructor body.
            ground->dustParticles = dust;
        });
        Frames(1);
    }
    ~GroundTest() override { ResetSharedValues(); }

    // No physics step is involved, so one call is exactly one landing.
    void Land(const std::string& tag, glm::vec3 at) {
        GameObject& o = Make("lander");
        o.tag = tag;
        o.transform().localPosition = at;
        Contact c;
        c.other = &o;
        ground->OnContact(c);
    }
    // Spots come back in scene order, which EveryBounceIsANewLanding relies on to pair them with
    // its landings.
    std::vector<glm::vec3> DustSpots() const {
        std::vector<glm::vec3> out;
        for (const auto& o : engine->scene().objects())
            if (o->name == "dust") out.push_back(o->transform().position());
        return out;
    }
    int Shakes() const { return camera->anim->TriggerCount("SS"); }

    TemplateRef dust = MakeTemplate("dust", nullptr);
    GameManager* gm = nullptr;
    OurCamera* camera = nullptr;
    AudioSource* thud = nullptr;
    Ground* ground = nullptr;
};

TEST_F(GroundTest, FindsTheCameraAndTheDustHeightAtStart) {
    EXPECT_EQ(ground->ourCamera.get(), camera);
    // The floor lies at y = -1 and dust appears half a unit higher: -1 + 0.5 = -0.5.
    EXPECT_EQ(ground->pos, glm::vec3(0.0f, -0.5f, 4.0f));
}

TEST_F(GroundTest, LandingsOfVirusesPickupsAndBombsCount) {
    for (const char* tag : {"Virus", "PowerUp", "Bomb"}) Land(tag, {3.0f, 7.0f, -2.0f});
    EXPECT_EQ(thud->timesPlayed(), 3);
    EXPECT_EQ(Shakes(), 3);
    // Under the lander's x, at the floor's own height and depth whatever the lander's.
    for (const glm::vec3& p : DustSpots()) EXPECT_EQ(p, glm::vec3(3.0f, -0.5f, 4.0f));
    EXPECT_EQ(DustSpots().size(), 3u);
}

TEST_F(GroundTest, OtherContactsAreIgnored) {
    // The lower-case "virus" shows that the tag match is case-sensitive.
    for (const char* tag : {"Player", "Left", "Right", "Ground", "", "virus"}) Land(tag, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(thud->timesPlayed(), 0);
    EXPECT_EQ(Shakes(), 0);
    EXPECT_TRUE(DustSpots().empty());
}

TEST_F(GroundTest, EveryBounceIsANewLanding) {
    Land("Virus", {-2.0f, 1.0f, 0.0f});
    Land("Virus", {2.5f, 1.0f, 0.0f});
    ASSERT_EQ(DustSpots().size(), 2u);
    EXPECT_FLOAT_EQ(DustSpots()[0].x, -2.0f);
    EXPECT_FLOAT_EQ(DustSpots()[1].x, 2.5f);
    EXPECT_EQ(thud->timesPlayed(), 2);
}

TEST_F(GroundTest, AfterTheLevelTheCameraNoLongerShakes) {
    // Only the shake depends on the level still being active; the thud and the dust do not.
    gm->active = false;
    Land("Virus", {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(thud->timesPlayed(), 1);
    EXPECT_EQ(DustSpots().size(), 1u);
    EXPECT_EQ(Shakes(), 0);
}

}  // namespace
}  // namespace gf::test
