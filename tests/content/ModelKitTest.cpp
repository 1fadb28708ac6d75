// The model kit: where a part goes, which layer the rays see it on, and how an emitter starts.
#include <gtest/gtest.h>

#include "content/kit/ModelKit.h"
#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

class ModelKitTest : public PhysicsTest {};

TEST_F(ModelKitTest, APartStandsInItsParentsSpaceAndDrawsWhatItWasGiven) {
    GameObject& model = Make("model");
    model.transform().localPosition = {1.0f, 2.0f, 3.0f};
    model.transform().localRotation = EulerToQuat(0.0f, 90.0f, 0.0f);
    model.transform().localScale = glm::vec3(2.0f);
    const auto mesh = MakeBox();
    const MaterialRef paint = MakeMaterial("paint", {1.0f, 0.0f, 0.0f, 1.0f});

    MeshRenderer& part = kit::AddPart(model, "arm", mesh, paint, {1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f},
                                      EulerToQuat(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(part.gameObject().name, "arm");
    EXPECT_EQ(part.mesh, mesh);
    EXPECT_EQ(part.material, paint);
    EXPECT_EQ(part.transform().parent(), &model.transform());
    // One unit along the model's x, turned to face -z and doubled: two units towards -z of the model.
    const glm::vec3 at = part.transform().position();
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    EXPECT_NEAR(at.z, 1.0f, 1e-5f);

    // Without a parent the part stands at the scene's root, at its position as given.
    MeshRenderer& loose = kit::AddPart(scene(), "loose", mesh, paint, {4.0f, 5.0f, 6.0f}, glm::vec3(1.0f));
    EXPECT_EQ(loose.transform().parent(), nullptr);
    EXPECT_EQ(loose.transform().position(), glm::vec3(4.0f, 5.0f, 6.0f));
}

// A part that later carries a collider (a wall, a target board) must not catch shots its model lets through:
// the rays read each collider's own layer, so the part takes its parent's.
TEST_F(ModelKitTest, APartWithAColliderIsOnItsParentsLayerForTheRays) {
    struct Case {
        const char* what;
        int parentLayer;
        bool hit;
    };
    const Case cases[] = {{"ignore-rays model", kIgnoreRaysLayer, false},
                          {"plain model", kDefaultLayer, true}};
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        z += 10.0f;
        GameObject& model = Make(c.what);
        model.layer = c.parentLayer;
        model.transform().localPosition = {0.0f, 0.0f, z};
        MeshRenderer& part = kit::AddPart(model, "board", MakeBox(), nullptr, {0, 0, 0}, glm::vec3(1.0f));
        part.gameObject().AddComponent<BoxShape>();
        EXPECT_EQ(part.gameObject().layer, c.parentLayer);
        RayHit hit;
        EXPECT_EQ(physics().CastRay({0.0f, 5.0f, z}, {0, -1, 0}, 10.0f, hit), c.hit);
    }
    // A root part is on the default layer.
    EXPECT_EQ(kit::AddPart(scene(), "wall", MakeBox(), nullptr, {}, glm::vec3(1.0f)).gameObject().layer,
              kDefaultLayer);
}

TEST_F(ModelKitTest, AnEmitterWaitsToBePlayedOrLoopsFromItsStart) {
    struct Case {
        const char* what;
        kit::EmitterStart start;
        bool settingsPlayOnStart;
        bool settingsLoop;
        bool playing;
        bool loops;
    };
    // Settings made for one use are turned to the other: the start decides, not the preset.
    const Case cases[] = {
        {"when played, preset plays on start", kit::EmitterStart::WhenPlayed, true, false, false, false},
        {"when played, preset loops", kit::EmitterStart::WhenPlayed, true, true, false, true},
        {"looping, preset waits", kit::EmitterStart::Looping, false, false, true, true},
    };
    GameObject& parent = Make("decor");
    parent.transform().localPosition = {0.0f, 1.0f, 0.0f};
    std::vector<ParticleEffect*> made;
    for (const Case& c : cases) {
        ParticleSettings s;
        s.rate = 20.0f;
        s.playOnStart = c.settingsPlayOnStart;
        s.loop = c.settingsLoop;
        made.push_back(&kit::AddEmitter(parent, c.what, {0.0f, 2.0f, 0.0f}, s, c.start));
    }
    Frames(2);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(made[i]->playing(), cases[i].playing);
        EXPECT_EQ(made[i]->settings.loop, cases[i].loops);
        EXPECT_EQ(made[i]->transform().position(), glm::vec3(0.0f, 3.0f, 0.0f));
    }
    // One waiting to be played plays when asked.
    made[0]->Play();
    Frames(1);
    EXPECT_TRUE(made[0]->playing());
}

}  // namespace
}  // namespace gf::test
