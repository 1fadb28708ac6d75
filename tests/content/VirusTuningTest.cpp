// The virus sizes on the real physics: each settles to the bounce and the run its tuning promises, and the
// templates keep the invariants the virus relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/templates/Effects.h"
#include "support/SharedValues.h"
#include "content/tuning/Tuning.h"
#include "content/templates/VirusTemplates.h"
#include "hazards/Virus.h"
#include "platform/Body.h"
#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

class VirusTuningTest : public PhysicsTest {
protected:
    VirusTuningTest() : templates(MakeVirusTemplates(fx::MakeEffectTemplates())) { ResetSharedValues(); }
    ~VirusTuningTest() override {
        engine->scene().Clear();
        ResetSharedValues();
    }

    VirusTemplates templates;
};

TEST_F(VirusTuningTest, EachSizeSettlesToItsBounceAndCrossesAtItsSpeed) {
    // The arena of the game scene: a ground and two side walls, one lane per size.
    constexpr float kWall = 8.0f;
    StaticBox("ground", {0.0f, -0.5f, 9.0f}, {44.0f, 1.0f, 30.0f}, "Ground")
        .GetComponent<BoxShape>()
        ->bounciness = tuning::kGroundBounciness;
    StaticBox("Left", {-kWall - 0.5f, 15.0f, 9.0f}, {1.0f, 30.0f, 30.0f}, "Left");
    StaticBox("Right", {kWall + 0.5f, 15.0f, 9.0f}, {1.0f, 30.0f, 30.0f}, "Right");
    std::vector<Virus*> viruses;
    for (int size = 0; size < tuning::kVirusSizes; ++size) {
        GameObject& o = scene().Spawn(*templates.children[static_cast<std::size_t>(size)],
                                      {0.0f, 6.0f, 6.0f * static_cast<float>(size)});
        viruses.push_back(o.GetComponent<Virus>());
    }
    Frames(1);
    constexpr int kSettle = 60 * 6, kWatch = 60 * 24;
    const std::size_t n = viruses.size();
    std::vector<float> apex(n, 0.0f);
    std::vector<int> lastDirection(n), firstTurn(n, -1), lastTurn(n, -1), turns(n, 0);
    for (std::size_t i = 0; i < n; ++i) lastDirection[i] = viruses[i]->multiplier;
    for (int f = 0; f < kSettle + kWatch; ++f) {
        Frames(1);
        for (std::size_t i = 0; i < n; ++i) {
            const Virus& v = *viruses[i];
            if (f >= kSettle) apex[i] = std::max(apex[i], v.transform().position().y);
            if (v.multiplier != lastDirection[i]) {
                lastDirection[i] = v.multiplier;
                if (firstTurn[i] < 0)
                    firstTurn[i] = f;
                else
                    ++turns[i];
                lastTurn[i] = f;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const tuning::VirusKind& k = tuning::kVirusKinds[i];
        const float rise = apex[i] - k.radius;
        EXPECT_NEAR(rise, tuning::ApexHeight(k), 0.15f * tuning::ApexHeight(k)) << k.name;
        // A few units: high enough to be a bounce, low enough to stay in view under the display.
        EXPECT_GT(rise, 2.0f) << k.name;
        EXPECT_LT(apex[i] + k.radius, 7.5f) << k.name;
        // Wall to wall, turn after turn, at the tuned speed: several seconds a crossing.
        ASSERT_GE(turns[i], 2) << k.name;
        const float crossing =
            static_cast<float>(lastTurn[i] - firstTurn[i]) / 60.0f / static_cast<float>(turns[i]);
        const float speed = 2.0f * (kWall - k.radius) / crossing;
        EXPECT_NEAR(speed, tuning::HorizontalSpeed(k), 0.05f * tuning::HorizontalSpeed(k)) << k.name;
        EXPECT_GT(crossing, 3.0f) << k.name;
    }
}

TEST_F(VirusTuningTest, TemplatesKeepTheVirusInvariants) {
    struct Released {
        const std::vector<TemplateRef>* list;
        int direction;
    };
    const Released lists[] = {{&templates.leftViruses, -1}, {&templates.rightViruses, +1}};
    ASSERT_EQ(templates.leftViruses.size(), templates.rightViruses.size());
    for (const Released& r : lists) {
        for (const TemplateRef& t : *r.list) {
            Virus& v = *scene().Spawn(*t, {0.0f, 50.0f, 0.0f}).GetComponent<Virus>();
            EXPECT_FALSE(v.isChild) << t->name;
            EXPECT_TRUE(v.canSpawn) << t->name;
            EXPECT_FLOAT_EQ(v.sliderAdder, 1.0f) << t->name;
            EXPECT_EQ(v.multiplier, r.direction) << t->name;
            EXPECT_LT(v.minNumber, v.maxNumber) << t->name;
            EXPECT_FALSE(v.complimentTexts.empty());
            // Every theme has as many colours and bursts as the first, so its drawn index fits them all.
            for (const auto* list : {&v.modelMaterialsT2, &v.modelMaterialsT3, &v.modelMaterialsT4,
                                     &v.modelMaterialsT5, &v.modelMaterialsT6})
                EXPECT_GE(list->size(), v.modelMaterialsT1.size());
            for (const auto* list : {&v.deadParticlesT1, &v.deadParticlesT2, &v.deadParticlesT3,
                                     &v.deadParticlesT4, &v.deadParticlesT5, &v.deadParticlesT6})
                EXPECT_GE(list->size(), v.modelMaterialsT1.size());
            // Down the split chain every child keeps its parent's number, and the last one cannot split.
            TemplateRef child = v.virusGO;
            int depth = 0;
            bool last = false;
            while (child && depth < tuning::kVirusSizes) {
                Virus& c = *scene().Spawn(*child, {0.0f, 50.0f, 0.0f}).GetComponent<Virus>();
                EXPECT_TRUE(c.isChild) << child->name;
                EXPECT_FALSE(c.starter) << child->name;
                last = !c.canSpawn;
                child = c.virusGO;
                ++depth;
            }
            EXPECT_TRUE(last) << t->name << " splits without end";
        }
    }
}

}  // namespace
}  // namespace gf::test
