// The soft spots under germs, bombs and bosses: flat on the ground under the object whatever its scale or
// facing, smaller and fainter the higher it is, and gone with it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/models/Shadows.h"
#include "content/templates/Effects.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/VirusTemplates.h"
#include "content/tuning/Tuning.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "support/EngineFixture.h"
#include "views/BlobShadow.h"

namespace gf::test {
namespace {

// Walks the height from 0.5 up to 39.5 and compares each result with the one before, so a rise
// anywhere on the way fails at the height printed.
TEST(BlobShadowRule, HigherMeansSmallerAndFainterDownToAFloor) {
    const float r = 1.0f;
    EXPECT_FLOAT_EQ(BlobShadow::Diameter(r, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(BlobShadow::Strength(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(BlobShadow::Diameter(r, -3.0f), 2.0f) << "sunk into the ground: as at the ground";
    // These are the values at height 0, so the first step is measured against the ground.
    float lastD = 2.0f, lastS = 1.0f;
    for (float h = 0.5f; h < 40.0f; h += 0.5f) {
        const float d = BlobShadow::Diameter(r, h), s = BlobShadow::Strength(h);
        // Equal values pass, because the size stops changing once it reaches its floor.
        EXPECT_LE(d, lastD) << h;
        EXPECT_LE(s, lastS) << h;
        // With r = 1 the bound is 0.3 * 2 * 1 = 0.6, against a diameter of 2 on the ground.
        EXPECT_GT(d, 0.3f * 2.0f * r) << h << ": never vanishes";
        EXPECT_GT(s, 0.2f) << h;
        lastD = d;
        lastS = s;
    }
}

class ShadowsTest : public EngineTest {
protected:
    /// The spot's world centre and its world size along x and z.
    struct Spot {
        glm::vec3 at;
        glm::vec2 size;
        float alpha;
    };
    // Reads the spot back from the disc's world matrix: column 3 is its centre, and the lengths of
    // columns 0 and 2 are its extents, whatever way the disc is turned.
    static Spot SpotOf(const GameObject& o) {
        const GameObject* disc = o.FindChild("blobShadow");
        EXPECT_NE(disc, nullptr);
        const glm::mat4 m = disc->transform().localToWorld();
        const auto* r = disc->GetComponent<MeshRenderer>();
        return {glm::vec3(m[3]), {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2]))}, r->tint.a};
    }
};

// Takes each template through three poses: high up, low and mirrored, then tumbled. A frame runs
// after each change before the spot is read again.
TEST_F(ShadowsTest, EveryGermAndBombCarriesOneOnTheGroundUnderIt) {
    const fx::EffectTemplates effects = fx::MakeEffectTemplates();
    const VirusTemplates viruses = MakeVirusTemplates(effects);
    const HazardTemplates hazards = MakeHazardTemplates();
    struct Case {
        TemplateRef tpl;
        float radius;
    };
    std::vector<Case> cases;
    // Child i is paired with entry i of the kinds table, so the two must stay in the same order.
    for (std::size_t i = 0; i < viruses.children.size(); ++i)
        cases.push_back({viruses.children[i], tuning::kVirusKinds[i].radius});
    // A radius of 0 marks a bomb, which has no table entry to compare with.
    for (const TemplateRef& bomb : hazards.bombs) cases.push_back({bomb, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tpl->name);
        GameObject* o = nullptr;
        scene().Build([&](Scene& s) { o = &s.Spawn(*c.tpl, {2.0f, 6.0f, 15.0f}); });
        Frames(1);
        const Spot high = SpotOf(*o);
        EXPECT_NEAR(high.at.x, 2.0f, 1e-3f);
        EXPECT_NEAR(high.at.z, 15.0f, 1e-3f);
        EXPECT_NEAR(high.at.y, 0.03f, 1e-3f);
        EXPECT_NEAR(high.size.x, high.size.y, 1e-4f) << "round";
        const auto* shadow = o->GetComponent<BlobShadow>();
        ASSERT_NE(shadow, nullptr);
        // The radius is in the object's own units, so the scale makes it a world size; abs keeps
        // it positive for a mirrored object.
        const float r = shadow->radius * std::abs(o->transform().localScale.x);
        if (c.radius > 0.0f) {
            EXPECT_FLOAT_EQ(shadow->radius, c.radius);
        }
        // The height that counts is the gap under the object: with r = 0.5 and the centre at 6, it
        // is 5.5.
        EXPECT_NEAR(high.size.x, BlobShadow::Diameter(r, 6.0f - r), 1e-3f);

        // Lower down: bigger and darker; turned and mirrored like a robot at a wall: still flat and round.
        o->transform().localPosition = {-1.0f, r + 0.2f, 15.0f};
        // Only the sign changes, so r still holds, and the gap below is now 0.2.
        o->transform().localScale.x = -o->transform().localScale.x;
        Frames(1);
        const Spot low = SpotOf(*o);
        EXPECT_GT(low.size.x, high.size.x);
        EXPECT_GT(low.alpha, high.alpha);
        EXPECT_NEAR(low.at.y, 0.03f, 1e-3f);
        EXPECT_NEAR(low.size.x, low.size.y, 1e-4f);
        // The 0 in w drops the translation and leaves the disc's up direction alone.
        const glm::vec3 up = glm::vec3(o->FindChild("blobShadow")->transform().localToWorld() *
                                       glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
        // Mirroring may point the axis down, which is just as flat; 0.999 allows about 2.6 degrees
        // of tilt.
        EXPECT_GT(std::abs(glm::normalize(up).y), 0.999f);

        // Tumbling, as a bouncing germ does: the spot stays flat, round and under it.
        o->transform().localRotation = EulerToQuat(35.0f, 70.0f, -20.0f);
        // Replaces the mirrored scale too, so this pose tests rotation without a flip.
        o->transform().localScale = glm::vec3(0.8f);
        o->transform().localPosition = {3.0f, 2.0f, 12.0f};
        Frames(1);
        const Spot turned = SpotOf(*o);
        EXPECT_NEAR(turned.at.x, 3.0f, 1e-3f);
        EXPECT_NEAR(turned.at.y, 0.03f, 1e-3f);
        EXPECT_NEAR(turned.at.z, 12.0f, 1e-3f);
        const glm::mat4 m = o->FindChild("blobShadow")->transform().localToWorld();
        EXPECT_GT(std::abs(glm::normalize(glm::vec3(m[1])).y), 0.999f);
        EXPECT_NEAR(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[2])), 1e-3f) << "round";
        // Empties the scene so that the next template is spawned alone.
        scene().Clear();
    }
}

}  // namespace
}  // namespace gf::test
