// Camera shake: the small shake follows the level's running state, the end shakes always fire.
#include "level/GameSceneFixture.h"

namespace gf::test {
namespace {

using OurCameraTest = GameSceneTest;

TEST_F(OurCameraTest, LandingsShakeOnlyWhileTheLevelRuns) {
    GameScene g = BuildGame();
    Frames(1);
    AnimationController& anim = *g.camera->anim;
    g.camera->SmallShake();
    g.camera->SmallShake();
    EXPECT_EQ(anim.TriggerCount("SS"), 2);
    g.gm->GameOver();
    g.camera->SmallShake();
    EXPECT_EQ(anim.TriggerCount("SS"), 2);
    EXPECT_EQ(anim.TriggerCount("LS"), 1);
}

TEST_F(OurCameraTest, EndShakesFireWhateverTheStateAndLogHota) {
    GameScene g = BuildGame();
    Frames(1);
    g.gm->active = false;
    g.camera->MediumShake();
    g.camera->LargeShake();
    EXPECT_EQ(g.camera->anim->TriggerCount("MS"), 1);
    EXPECT_EQ(g.camera->anim->TriggerCount("LS"), 1);
    EXPECT_EQ(engine->log().Count("hota"), 2);
}

}  // namespace
}  // namespace gf::test
