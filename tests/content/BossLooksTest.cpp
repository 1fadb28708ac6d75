// The bosses as the game scene draws them: boss-sized and drawn where their hit shapes are, dropping in
// while the boss level holds still, their bar in the level panel; and the reactions their size changes
// bring (a flash on a hit, a chomp on a swallow).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "bosses/BossBomb.h"
#include "bosses/RoboBoss.h"
#include "bosses/SpawnerBoss.h"
#include "content/ContentFixture.h"
#include "content/tuning/Tuning.h"
#include "level/GameManager.h"
#include "core/SettingKeys.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "support/EngineFixture.h"
#include "views/DropIn.h"
#include "views/SizeReaction.h"

namespace gf::test {
namespace {

struct Box3 {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    void Add(glm::vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    glm::vec3 size() const { return max - min; }
    glm::vec3 centre() const { return 0.5f * (min + max); }
};

/// Where the boss's drawn triangles are, in the world.
Box3 DrawnBounds(const GameObject& boss) {
    std::vector<MeshRenderer*> parts;
    boss.GetComponentsInChildren(parts);
    Box3 box;
    for (const MeshRenderer* r : parts) {
        if (!r->mesh || !r->gameObject().activeInHierarchy() || r->gameObject().name == "blobShadow")
            continue;
        const glm::mat4 m = r->transform().localToWorld();
        for (const Vertex& v : r->mesh->vertices) box.Add(glm::vec3(m * glm::vec4(v.position, 1.0f)));
    }
    return box;
}

/// Where its contact shape is, in the world.
Box3 ShapeBounds(const GameObject& boss) {
    const glm::vec3 at = boss.transform().position();
    const glm::vec3 scale = glm::abs(boss.transform().localScale);
    Box3 box;
    if (const auto* ball = boss.GetComponent<SphereShape>()) {
        box.Add(at - ball->radius * scale);
        box.Add(at + ball->radius * scale);
    } else if (const auto* b = boss.GetComponent<BoxShape>()) {
        box.Add(at - 0.5f * b->size * scale);
        box.Add(at + 0.5f * b->size * scale);
    }
    return box;
}

class BossLooksTest : public GameScenesTest {
protected:
    GameObject& OpenBoss(int turn) {
        engine->settings().SetInt(keys::LevelNo, 4);
        engine->settings().SetInt(keys::BossLevelNo, turn);
        Open("FPS");
        Frames(2);  // the level starts, then the boss it shows
        GameObject* boss = turn == 0   ? &FindComponent<SpawnerBoss>()->gameObject()
                           : turn == 1 ? &FindComponent<BossBomb>()->gameObject()
                                       : &FindComponent<RoboBoss>()->gameObject();
        return *boss;
    }
};

TEST_F(BossLooksTest, EachBossDropsInAtBossScaleDrawnOverItsHitShapeWithItsBarInTheLevelPanel) {
    const float bigGerm = 2.0f * tuning::kVirusKinds[tuning::kBig].radius;
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(testing::Message() << "turn " << turn);
        GameObject& boss = OpenBoss(turn);
        const GameManager& gm = *FindComponent<GameManager>();

        // The level holds still at first; the boss is still high above its place, and small.
        ASSERT_EQ(engine->time().timeScale, 0.0f);
        const Box3 arriving = DrawnBounds(boss);
        const Box3 shape = ShapeBounds(boss);
        EXPECT_GT(arriving.centre().y, shape.centre().y + 2.0f);
        EXPECT_LT(arriving.size().x, shape.size().x);

        RunForReal(1.5);
        ASSERT_EQ(engine->time().timeScale, 0.0f) << "landed before the level starts";
        const Box3 drawn = DrawnBounds(boss);
        EXPECT_GE(std::max(shape.size().x, shape.size().y), 1.4f * bigGerm) << "a boss, not a big germ";
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(drawn.centre()[axis], shape.centre()[axis], 0.12f * shape.size()[axis]) << axis;
            EXPECT_GE(drawn.size()[axis], 0.9f * shape.size()[axis]) << axis;
            EXPECT_LE(drawn.size()[axis], 1.5f * shape.size()[axis]) << axis;  // a fuse, a crown
        }

        // The boss's bar stands in the level panel instead of the level's own bar, and is the one shown.
        const GameObject* levelPanel = Named("levelPanel");
        ASSERT_NE(levelPanel, nullptr);
        EXPECT_FALSE(gm.levelSlider->gameObject().activeInHierarchy());
        int bars = 0;
        for (const Transform* c : levelPanel->transform().children()) {
            const GameObject& o = c->gameObject();
            if (o.GetComponent<Slider>() && o.activeInHierarchy()) ++bars;
        }
        EXPECT_EQ(bars, 1);
        engine->scene().Clear();
    }
}

// ---- Reactions ---------------------------------------------------------------------------------------

class SizeReactionTest : public EngineTest {
protected:
    SizeReactionTest() {
        scene().Build([&](Scene& s) {
            GameObject& o = s.CreateObject("boss");
            GameObject& model = s.CreateObject("model", &o.transform());
            GameObject& jaw = s.CreateObject("jaw", &model.transform());
            shell = &model.AddComponent<MeshRenderer>();
            shell->material = own;
            react = &o.AddComponent<SizeReaction>();
            react->flash = {shell->Self<MeshRenderer>()};
            react->flashMaterial = white;
            react->jaw = jaw.Self();
            react->model = model.Self();
            boss = &o;
            this->jaw = &jaw;
        });
        Frames(1);
    }
    void Scale(float by) { boss->transform().localScale *= by; }
    float JawAngle() const { return glm::degrees(glm::angle(jaw->transform().localRotation)); }

    MaterialRef own = MakeMaterial("own", {0.1f, 0.1f, 0.1f, 1.0f});
    MaterialRef white = MakeMaterial("white", {1.0f, 1.0f, 1.0f, 1.0f}, 0.2f, 0.8f);
    GameObject* boss = nullptr;
    GameObject* jaw = nullptr;
    MeshRenderer* shell = nullptr;
    SizeReaction* react = nullptr;
};

TEST_F(SizeReactionTest, AShrinkFlashesBrieflyAndAGrowthChompsAndGulpsThenAllIsAsBefore) {
    Scale(0.97f);
    Frames(1);
    EXPECT_EQ(shell->material, white);
    EXPECT_FLOAT_EQ(JawAngle(), 0.0f) << "a hit does not chomp";
    RunFor(react->flashSeconds + 0.05);
    EXPECT_EQ(shell->material, own);

    Scale(1.1f);
    Frames(1);
    EXPECT_EQ(shell->material, own) << "a swallow does not flash";
    float widest = 0.0f, swell = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        widest = std::max(widest, JawAngle());
        swell = std::max(swell, boss->FindChild("model")->transform().localScale.x);
    }
    EXPECT_GT(widest, 0.8f * react->jawOpenDegrees);
    EXPECT_GT(swell, 1.05f);
    EXPECT_NEAR(JawAngle(), 0.0f, 1e-3f);
    EXPECT_EQ(boss->FindChild("model")->transform().localScale, glm::vec3(1.0f));
}

TEST_F(SizeReactionTest, ARemovedFlashPartOrAFlipOfTheXScaleChangesNothing) {
    // A robot turning at a wall negates its x scale: that is neither a hit nor a swallow.
    boss->transform().localScale.x = -boss->transform().localScale.x;
    Frames(2);
    EXPECT_EQ(shell->material, own);
    EXPECT_FLOAT_EQ(JawAngle(), 0.0f);
    scene().Remove(shell->gameObject());
    Frames(1);
    // With its parts gone a hit still counts, and nothing is touched through the stale references.
    Scale(0.9f);
    Frames(1);
    EXPECT_TRUE(react->flashing());
    RunFor(react->flashSeconds + 0.05);
    EXPECT_FALSE(react->flashing());
}

TEST(DropInCurve, FallsBouncesAndRestsExactlyWhereItBelongs) {
    const float start = 0.4f;
    EXPECT_FLOAT_EQ(DropInCurve(0.0f, start).x, 1.0f);
    EXPECT_FLOAT_EQ(DropInCurve(0.0f, start).y, start);
    EXPECT_FLOAT_EQ(DropInCurve(1.0f, start).x, 0.0f);
    EXPECT_FLOAT_EQ(DropInCurve(1.0f, start).y, 1.0f);
    EXPECT_FLOAT_EQ(DropInCurve(5.0f, start).x, 0.0f) << "past the end it stays at rest";
    float previous = 1.0f;
    bool bounced = false;
    for (float u = 0.01f; u <= 1.0f; u += 0.01f) {
        const glm::vec2 c = DropInCurve(u, start);
        EXPECT_GE(c.x, 0.0f) << u << ": never below its place";
        bounced = bounced || c.x > previous;
        previous = c.x;
    }
    EXPECT_TRUE(bounced);
}

}  // namespace
}  // namespace gf::test
