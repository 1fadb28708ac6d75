// Virus: start, hits, number display, splitting and the bookkeeping of score, coins, ammunition and progress.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/SettingKeys.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "platform/AnimationController.h"
#include "platform/MeshRenderer.h"
#include "platform/WorldText.h"
#include "support/EngineFixture.h"
#include "support/SharedValues.h"
#include "weapons/Weapon.h"

namespace gf::test {
namespace {

// Spawns viruses from templates, ends them through Hitted, Destroyer or Finished, and checks what
// that does to the score, coins, ammunition, progress and live count. Spawning and starting are
// separate steps: a virus starts in the frame after its spawn, so a test can set values or end it
// in between. Results are read from static counters and the settings store, which is why shared
// values are reset around each test. An ended virus stays in the scene, marked as removing, until
// the frame ends, so a reference to it must not be used after the next Frames call.
class VirusTest : public EngineTest {
protected:
    VirusTest() {
        ResetSharedValues();
        child = VirusTemplate("child", true);
        top = VirusTemplate("virus", false);
    }
    ~VirusTest() override { ResetSharedValues(); }

    /// A splitting virus with every effect set; children come from `child`. tune runs last.
    TemplateRef VirusTemplate(const std::string& name, bool isChild, std::function<void(Virus&)> tune = {}) {
        // Capturing this means that child is read when the function runs, not when the template is
        // made. A child can therefore name its own template as the one its children come from.
        // tune is captured by value because the template outlives this call.
        return MakeTemplate(name, [this, isChild, tune](GameObject& o) {
            o.tag = "Virus";
            o.AddComponent<WorldText>();
            o.AddComponent<AnimationController>();
            o.AddComponent<MeshRenderer>().material = templateMaterial;
            Virus& v = o.AddComponent<Virus>();
            v.numberText = o.GetRef<WorldText>();
            v.anim = o.GetRef<AnimationController>();
            v.modelMesh = o.GetRef<MeshRenderer>();
            v.isChild = isChild;
            v.canSpawn = true;
            v.minNumber = 10;
            v.maxNumber = 11;
            v.offset = {1.0f, 0.0f, 0.0f};
            v.virusGO = child;
            v.deadParticle = burst;
            v.scoreParticle = scorePopup;
            v.coinParticle = coinEffect;
            v.complimentTexts = {compliment};
            // Running last lets a test override any of the defaults above, such as canSpawn or the
            // number range.
            if (tune) tune(v);
        });
    }

    // Runs no frame, so the virus returned has not started yet and its fields can still be set as
    // a parent would set them.
    Virus& SpawnVirus(const TemplateRef& tpl, glm::vec3 at = {0.0f, 5.0f, 0.0f}) {
        return *scene().Spawn(*tpl, at).GetComponent<Virus>();
    }
    /// Spawns a top virus of the given start number and runs its start.
    Virus& StartedVirus(int startNumber, std::function<void(Virus&)> tune = {}) {
        TemplateRef tpl = VirusTemplate("virus", false, [startNumber, tune](Virus& v) {
            v.minNumber = startNumber;
            // The upper bound is exclusive, so a range one wide always draws startNumber itself.
            // With no stored level the number is not scaled up either.
            v.maxNumber = startNumber + 1;
            if (tune) tune(v);
        });
        Virus& v = SpawnVirus(tpl);
        Frames(1);
        return v;
    }

    /// Live objects (not being removed) of a name.
    int Count(const std::string& name) const {
        // Removed objects stay in the scene list until the end of the frame, so they have to be
        // filtered out here.
        int n = 0;
        for (const auto& o : engine->scene().objects())
            if (o->name == name && !o->removing()) ++n;
        return n;
    }
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> out;
        for (const auto& o : engine->scene().objects())
            if (o->name == name && !o->removing()) out.push_back(o.get());
        return out;
    }
    // Hands back a separate list, so callers can end viruses and spawn children while looping over
    // it.
    std::vector<Virus*> LiveViruses() const {
        std::vector<Virus*> out;
        for (Virus* v : engine->scene().FindAll<Virus>())
            if (!v->gameObject().removing()) out.push_back(v);
        return out;
    }
    int Coins() const { return engine->settings().GetInt(keys::TotallCoins); }

    MaterialRef templateMaterial = MakeMaterial("template", glm::vec4(1.0f));
    TemplateRef burst = MakeTemplate("burst", nullptr);
    TemplateRef coinEffect = MakeTemplate("coinEffect", nullptr);
    TemplateRef compliment = MakeTemplate("compliment", nullptr);
    TemplateRef scorePopup = MakeTemplate("scorePopup", [](GameObject& o) { o.AddComponent<WorldText>(); });
    TemplateRef child;
    TemplateRef top;
};

// The template draws 10, and start multiplies it by the level plus one: level 2 gives 10 x 3 = 30
// and level 249 gives 10 x 250 = 2500. At INT_MAX both the sum and the product would overflow, so
// the result stops at INT_MAX.
TEST_F(VirusTest, StartDrawsTheNumberScaledByLevelAndCountsTheVirus) {
    struct Case {
        int levelNo;
        int expected;
    };
    // Hostile stored levels saturate instead of overflowing; one below zero plays as level 1 (no germ with a
    // number of zero or less, which no shot could bring down).
    for (const Case c : {Case{0, 10}, Case{2, 30}, Case{249, 2500}, Case{INT_MAX, INT_MAX}, Case{-1, 10},
                         Case{-5, 10}, Case{INT_MIN, 10}}) {
        SCOPED_TRACE(c.levelNo);
        // The live count is static; without this reset the second case would not start from zero
        // and the count of 1 below would not hold.
        ResetSharedValues();
        // The level must be stored before the virus starts, because the scaling happens at start.
        engine->settings().SetInt(keys::LevelNo, c.levelNo);
        Virus& v = SpawnVirus(top);
        Frames(1);
        EXPECT_EQ(v.number, c.expected);
        EXPECT_EQ(v.startNumber, c.expected);
        // At start the number is shown in full, never in thousands.
        EXPECT_EQ(v.numberText->text, std::to_string(c.expected));
        EXPECT_EQ(LevelState::noOfBalls, 1);
        scene().Remove(v.gameObject());
        Frames(1);
    }
}

TEST_F(VirusTest, AChildKeepsTheNumberItsParentGaveIt) {
    engine->settings().SetInt(keys::LevelNo, 5);
    Virus& v = SpawnVirus(child);
    // Set between spawn and start, just as a splitting parent does. Were the number drawn afresh,
    // level 5 would make it 10 x 6 = 60 instead of 3.
    v.number = 3;
    Frames(1);
    EXPECT_EQ(v.number, 3);
    EXPECT_EQ(v.startNumber, 3);
    EXPECT_EQ(v.numberText->text, "3");
}

TEST_F(VirusTest, DamageComesFromTheStoreAndIsAtLeastOnePerHit) {
    struct Case {
        bool stored;
        int damage;
        int left;
    };
    // From 20, a stored damage of 4 leaves 16. A missing, zero or negative value counts as 1 and
    // leaves 19, so a hit can never heal the virus or do nothing.
    for (const Case c : {Case{false, 0, 19}, Case{true, 4, 16}, Case{true, 0, 19}, Case{true, -5, 19},
                         Case{true, INT_MIN, 19}}) {
        SCOPED_TRACE(c.damage);
        // Clears the damage stored by the case before, so that a case with nothing stored really
        // reads an empty store.
        engine->settings().Reset();
        if (c.stored) engine->settings().SetInt(keys::Damage, c.damage);
        Virus& v = StartedVirus(20);
        v.Hitted();
        EXPECT_EQ(v.number, c.left);
        EXPECT_EQ(v.numberText->text, std::to_string(c.left));
        EXPECT_EQ(v.anim->TriggerCount("Shake"), 1);
        scene().Remove(v.gameObject());
        Frames(1);
    }
}

TEST_F(VirusTest, NumberAboveAThousandShowsInThousandsWithOneDecimal) {
    struct Case {
        int start;
        const char* shown;
    };
    // Each start number is one above the value displayed after a hit of 1. Exactly 1000 is still
    // written in full; the short form begins at 1001, which reads 1.0K, and 2500 reads 2.5K.
    for (const Case c : {Case{1001, "1000"}, Case{1002, "1.0K"}, Case{2501, "2.5K"}, Case{2, "1"}}) {
        SCOPED_TRACE(c.start);
        Virus& v = StartedVirus(c.start);
        EXPECT_EQ(v.numberText->text, std::to_string(c.start));
        v.Hitted();
        EXPECT_EQ(v.numberText->text, c.shown);
        scene().Remove(v.gameObject());
        Frames(1);
    }
}

// Damage 8 on 5 would leave -3, but the label stops at 0. The score gained is the start number, 5,
// not the damage dealt or the number left.
TEST_F(VirusTest, AHitPastZeroShowsZeroAndDestroys) {
    engine->settings().SetInt(keys::Damage, 8);
    Virus& v = StartedVirus(5, [](Virus& x) { x.canSpawn = false; });
    v.Hitted();
    EXPECT_EQ(v.numberText->text, "0");
    EXPECT_TRUE(v.gameObject().removing());
    EXPECT_EQ(GameManager::currScore, 5);
    EXPECT_TRUE(GameManager::addScore);
}

TEST_F(VirusTest, AHitOnANumberAlreadyBelowOneDestroysWithoutShaking) {
    Virus& v = StartedVirus(5, [](Virus& x) { x.canSpawn = false; });
    // Forces the state in which there is nothing left to subtract. The hit then skips the shake
    // and goes straight to the destruction, which still scores the start number.
    v.number = 0;
    v.Hitted();
    EXPECT_EQ(v.anim->TriggerCount("Shake"), 0);
    EXPECT_TRUE(v.gameObject().removing());
    EXPECT_EQ(GameManager::currScore, 5);
}

// Halving is integer division, so 7 gives two 3s and the odd one is lost. The progress share is
// halved exactly, 0.5 into two of 0.25, so that the children together still carry the whole of it.
TEST_F(VirusTest, SevenSplitsIntoTwoThreesGoingOppositeWays) {
    Virus& v = StartedVirus(7, [](Virus& x) { x.sliderAdder = 0.5f; });
    ASSERT_EQ(LevelState::noOfBalls, 1);
    v.Destroyer();

    const std::vector<GameObject*> kids = Named("child");
    // The child on the +offset side is spawned first and moves towards +x; the second is its
    // mirror image.
    ASSERT_EQ(kids.size(), 2u);
    const Virus& first = *kids[0]->GetComponent<Virus>();
    const Virus& second = *kids[1]->GetComponent<Virus>();
    EXPECT_EQ(first.number, 3);
    EXPECT_EQ(second.number, 3);
    EXPECT_FLOAT_EQ(first.sliderAdder, 0.25f);
    EXPECT_FLOAT_EQ(second.sliderAdder, 0.25f);
    EXPECT_EQ(first.multiplier, 1);
    EXPECT_EQ(second.multiplier, -1);
    // At position +/- offset, pushed apart in depth by the same small amount.
    const glm::vec3 a = kids[0]->transform().position();
    const glm::vec3 b = kids[1]->transform().position();
    EXPECT_FLOAT_EQ(a.x, 1.0f);
    EXPECT_FLOAT_EQ(b.x, -1.0f);
    EXPECT_GE(a.z, 0.01f);
    EXPECT_LE(a.z, 0.04f);
    EXPECT_FLOAT_EQ(b.z, -a.z);

    // A split scores and pays but adds no progress; the children count themselves when they start.
    EXPECT_EQ(GameManager::currScore, 7);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Weapon::ammo, 7);
    EXPECT_FLOAT_EQ(GameManager::sliderValue, 0.0f);
    // The parent has counted itself out and the children have not started, so the count drops to 0
    // for a moment before the next frame brings it to 2.
    EXPECT_EQ(LevelState::noOfBalls, 0);
    EXPECT_TRUE(v.gameObject().removing());
    EXPECT_EQ(Count("burst"), 1);
    // The parent is gone after this frame, so v must not be used below; the references to the
    // children stay valid.
    Frames(1);
    EXPECT_EQ(LevelState::noOfBalls, 2);
    EXPECT_EQ(first.startNumber, 3);
}

// Half of 1 is 0 in integers, so there is nothing to split even though canSpawn is true. The virus
// then hands in its whole progress share, 2 + 0.75 = 2.75, and shows the compliment.
TEST_F(VirusTest, StartNumberOneFinishesOnceWithoutChildren) {
    GameManager::sliderValue = 2.0f;
    Virus& v = StartedVirus(1, [](Virus& x) { x.sliderAdder = 0.75f; });
    v.Destroyer();
    EXPECT_EQ(Count("child"), 0);
    const std::vector<GameObject*> popups = Named("scorePopup");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->GetComponent<WorldText>()->text, "+1");
    EXPECT_EQ(Count("compliment"), 1);
    EXPECT_EQ(Count("coinEffect"), 1);
    EXPECT_EQ(Count("burst"), 1);
    EXPECT_EQ(LevelState::noOfBalls, 0);
    EXPECT_FLOAT_EQ(GameManager::sliderValue, 2.75f);
    EXPECT_EQ(GameManager::currScore, 1);
    EXPECT_EQ(Weapon::ammo, 1);

    // The score pop-up goes 3 s later; the virus at the end of the frame.
    Frames(1);
    EXPECT_EQ(Count("virus"), 0);
    // With the single frame above, this stops just short of the 3 s life of the pop-up; the 0.2 s
    // that follow carry it past the end.
    RunFor(2.9);
    EXPECT_EQ(Count("scorePopup"), 1);
    RunFor(0.2);
    EXPECT_EQ(Count("scorePopup"), 0);
}

// Several hits can reach a virus in one frame, while it is still in the scene. Only the first call
// that ends it may count, so the later Destroyer and Hitted must leave every total alone.
TEST_F(VirusTest, DestroyerTwiceScoresPaysAndSplitsOnce) {
    Virus& v = StartedVirus(40);
    v.Destroyer();
    v.Destroyer();
    v.Hitted();
    EXPECT_EQ(GameManager::currScore, 40);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Weapon::ammo, 40);
    EXPECT_EQ(Count("child"), 2);
    EXPECT_EQ(Count("scorePopup"), 1);
    EXPECT_EQ(LevelState::noOfBalls, 0);
}

TEST_F(VirusTest, ASplitTreeAddsEveryScoreAndExactlyTheTopShareOfProgress) {
    engine->settings().SetInt(keys::TotallCoins, 100);
    Weapon::ammo = 5;
    StartedVirus(40, [](Virus& x) { x.sliderAdder = 1.0f; });

    int ended = 0;
    // Six rounds are enough for this tree; the limit of 20 keeps the test from hanging if viruses
    // never run out.
    for (int round = 0; round < 20 && !LiveViruses().empty(); ++round) {
        // The list is taken once per round, so children spawned inside the loop wait for the next
        // round, after they have started.
        for (Virus* v : LiveViruses()) {
            v->Destroyer();
            ++ended;
        }
        Frames(1);  // the children start
    }
    EXPECT_TRUE(LiveViruses().empty());
    // 40 -> 2 x 20 -> 4 x 10 -> 8 x 5 -> 16 x 2 -> 32 x 1, and a 1 cannot split.
    EXPECT_EQ(ended, 63);
    // Adds up to 224. The last two levels give only 32 each, because each 5 splits into two 2s and
    // loses one.
    const int tree = 40 + 2 * 20 + 4 * 10 + 8 * 5 + 16 * 2 + 32 * 1;
    EXPECT_EQ(GameManager::currScore, tree);
    EXPECT_EQ(Weapon::ammo, 5 + tree);
    EXPECT_EQ(Coins(), 100 + 63 * 10);
    // Exact equality is meant: the share halves five times to 1/32, which a float holds exactly,
    // and the 32 final viruses add 1/32 each.
    EXPECT_EQ(GameManager::sliderValue, 1.0f);
    EXPECT_EQ(LevelState::noOfBalls, 0);
}

// A child is spawned during one frame and starts after the next frame's physics, where a missile or the
// blaster may already end it (and a shot in the same frame may hit it). It still counts in and out of the
// live count once, and pays with the number its parent gave it.
TEST_F(VirusTest, AChildEndedBeforeItsStartCountsAndPaysLikeAnyOther) {
    const struct {
        const char* name;
        // A pointer to a member function lets one loop run all three ways of ending a child.
        void (Virus::*end)();
        int childScore;  // what the ended child adds to the score
        int grandchildren;
    } cases[] = {
        {"a missile destroys it", &Virus::Destroyer, 5, 2},
        {"a shot fells it", &Virus::Hitted, 5, 2},
        {"the blaster finishes it", &Virus::Finished, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the counters and the scene are cleared, so viruses left from the previous case
        // cannot add to this one's live count.
        ResetSharedValues();
        engine->scene().Clear();
        // More than the 5 each child carries, so a single Hitted is enough to end it.
        engine->settings().SetInt(keys::Damage, 100);
        StartedVirus(10).Destroyer();
        const std::vector<GameObject*> children = Named("child");
        ASSERT_EQ(children.size(), 2u);
        Virus& early = *children[0]->GetComponent<Virus>();
        ASSERT_FALSE(early.started());
        (early.*c.end)();
        Frames(1);  // the other child and any grandchildren start
        // Compares the counter with the viruses really in the scene: the other child, plus two
        // grandchildren of 2 each when the ended child split. A child that counted out but never
        // in would leave the counter one too low.
        EXPECT_EQ(LevelState::noOfBalls, static_cast<int>(LiveViruses().size()));
        EXPECT_EQ(static_cast<int>(LiveViruses().size()), 1 + c.grandchildren);
        EXPECT_EQ(GameManager::currScore, 10 + c.childScore);
        // The parent pays 10 and the ended child 5 in all three cases, since Finished gives
        // ammunition too even though it adds no score.
        EXPECT_EQ(Weapon::ammo, 10 + 5);
    }
}

TEST_F(VirusTest, FinishedGivesAmmunitionPopupsAndProgressButNoScoreOrCoins) {
    Virus& v = StartedVirus(12, [](Virus& x) { x.sliderAdder = 0.5f; });
    // This virus could split, as 12 is large enough and canSpawn is set, yet Finished makes no
    // children. Its full progress share of 0.5 is therefore added at once instead of being passed
    // on.
    v.Finished();
    EXPECT_EQ(Count("child"), 0);
    EXPECT_EQ(Weapon::ammo, 12);
    EXPECT_EQ(Count("scorePopup"), 1);
    EXPECT_FLOAT_EQ(GameManager::sliderValue, 0.5f);
    EXPECT_EQ(GameManager::currScore, 0);
    EXPECT_FALSE(GameManager::addScore);
    EXPECT_EQ(Coins(), 0);
    // Once ended, a missile in the same frame changes nothing.
    v.Destroyer();
    v.Finished();
    EXPECT_EQ(GameManager::currScore, 0);
    EXPECT_EQ(Weapon::ammo, 12);
    EXPECT_FLOAT_EQ(GameManager::sliderValue, 0.5f);
    EXPECT_EQ(LevelState::noOfBalls, 0);
}

// Each total starts so close to INT_MAX that the payout would overflow it: 1000 for score and
// ammunition, 10 for coins. Signed overflow is undefined in C++, so the sums have to stop at the
// limit.
TEST_F(VirusTest, StoredValuesNearTheLimitsSaturate) {
    GameManager::currScore = INT_MAX - 1;
    Weapon::ammo = INT_MAX;
    engine->settings().SetInt(keys::TotallCoins, INT_MAX - 3);
    Virus& v = StartedVirus(1000, [](Virus& x) { x.canSpawn = false; });
    v.Destroyer();
    EXPECT_EQ(GameManager::currScore, INT_MAX);
    EXPECT_EQ(Weapon::ammo, INT_MAX);
    EXPECT_EQ(Coins(), INT_MAX);
}

// Stored themes 0 to 5 select the lists T1 to T6. Other values, negative or too large, leave the
// template's own material and burst in place.
TEST_F(VirusTest, TheStoredThemePicksMaterialAndBurstOrKeepsTheTemplates) {
    std::vector<MaterialRef> materials[6];
    std::vector<TemplateRef> bursts[6];
    for (int t = 0; t < 6; ++t)
        for (int i = 0; i < 3; ++i) {
            const std::string n = "T" + std::to_string(t + 1) + "." + std::to_string(i);
            materials[t].push_back(MakeMaterial(n, glm::vec4(1.0f)));
            bursts[t].push_back(MakeTemplate(n, nullptr));
        }
    // The lists are captured by reference, which works because they live until the end of the
    // test, longer than any spawn from this template.
    const TemplateRef themed = VirusTemplate("virus", false, [&](Virus& v) {
        v.modelMaterialsT1 = materials[0];
        v.deadParticlesT1 = bursts[0];
        v.modelMaterialsT2 = materials[1];
        v.deadParticlesT2 = bursts[1];
        v.modelMaterialsT3 = materials[2];
        v.deadParticlesT3 = bursts[2];
        v.modelMaterialsT4 = materials[3];
        v.deadParticlesT4 = bursts[3];
        v.modelMaterialsT5 = materials[4];
        v.deadParticlesT5 = bursts[4];
        v.modelMaterialsT6 = materials[5];
        v.deadParticlesT6 = bursts[5];
    });
    for (const int theme : {0, 2, 5, -1, 6, INT_MIN}) {
        SCOPED_TRACE(theme);
        engine->settings().SetInt(keys::Theme, theme);
        Virus& v = SpawnVirus(themed);
        // The index is already drawn at spawn, before start. It is checked here because it is used
        // below to index lists of three.
        ASSERT_GE(v.randMat, 0);
        ASSERT_LT(v.randMat, 3);
        Frames(1);
        if (theme >= 0 && theme <= 5) {
            // Material and burst share one index, so a virus bursts in the style it was shown in.
            EXPECT_EQ(v.modelMesh->material, materials[theme][static_cast<std::size_t>(v.randMat)]);
            EXPECT_EQ(v.deadParticle, bursts[theme][static_cast<std::size_t>(v.randMat)]);
        } else {
            EXPECT_EQ(v.modelMesh->material, templateMaterial);
            EXPECT_EQ(v.deadParticle, burst);
        }
        scene().Remove(v.gameObject());
        Frames(1);
    }
}

TEST_F(VirusTest, ATooShortThemeListKeepsTheTemplateChoice) {
    const TemplateRef themed = VirusTemplate("virus", false, [&](Virus& v) {
        v.modelMaterialsT1 = {MakeMaterial("a", glm::vec4(1.0f)), MakeMaterial("b", glm::vec4(1.0f))};
        v.modelMaterialsT2 = {};  // shorter than the first theme's: a scene mistake, not a crash
    });
    // Theme 1 selects the empty T2 list, so whichever index was drawn, there is no entry for it
    // and the template's material stays.
    engine->settings().SetInt(keys::Theme, 1);
    Virus& v = SpawnVirus(themed);
    Frames(1);
    EXPECT_EQ(v.modelMesh->material, templateMaterial);
}

TEST_F(VirusTest, SideWallsTurnItAndTheGroundDoesNot) {
    Virus& v = StartedVirus(10);
    GameObject& left = Make("left");
    left.tag = "Left";
    GameObject& right = Make("right");
    right.tag = "Right";
    GameObject& ground = Make("ground");
    ground.tag = "Ground";
    // Builds the contact by hand and calls the handler directly, so no physics world is needed.
    const auto touch = [&](GameObject& other) {
        Contact c;
        c.other = &other;
        v.OnContact(c);
    };
    // The ground comes first, while the multiplier is still at its initial 1, so a wrong turn here
    // would show at once. Each wall then flips the sign: 1 to -1 and back to 1.
    touch(ground);
    EXPECT_EQ(v.multiplier, 1);
    touch(right);
    EXPECT_EQ(v.multiplier, -1);
    touch(left);
    EXPECT_EQ(v.multiplier, 1);
}

}  // namespace
}  // namespace gf::test
