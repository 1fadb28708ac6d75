// The practice range scene, played through the screen: firing the rifle at the middle target, switching to
// the pistol, the attack button and the stick, the view switch, and the way back to the menu.
#include <gtest/gtest.h>

#include "content/range/RangeScene.h"
#include "controls/CharacterAnimations.h"
#include "controls/Joystick.h"
#include "controls/OwnThirdPersonController.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Presentation.h"
#include "platform/Ui.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "support/PhysicsFixture.h"
#include "weapons/Gun.h"
#include "weapons/Target.h"
#include "weapons/WeaponSwitching.h"

namespace gf {
namespace {

class RangeSceneTest : public test::EngineTest {
protected:
    RangeSceneTest() : EngineTest(test::BulletBackends()) {
        engine->scenes().SetList(
            {{"Menu", [](Scene& s) { s.CreateObject("menuMarker"); }}, {"Range", BuildRange}});
        engine->scenes().LoadNow(1);
        Frames(30);  // level start, and the character settles on the ground
    }

    glm::vec2 CentreOf(const std::string& name) {
        GameObject* o = scene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<ScreenRect>()->ScreenRectPixels().center() : glm::vec2(0.0f);
    }
    void Hold(const std::string& name, double seconds) {
        engine->input().PointerDown(CentreOf(name));
        RunFor(seconds);
        engine->input().PointerUp();
        Frames(2);
    }
    void Tap(const std::string& name) { Hold(name, 0.05); }
    std::string AmmoText() { return scene().Find("ammoStats")->GetComponent<Label>()->text; }
    int Targets() { return static_cast<int>(scene().FindAll<Target>().size()); }
};

TEST_F(RangeSceneTest, OpensWithTheRifleTheServicesAndSomethingToSee) {
    EXPECT_EQ(AmmoText(), "10 / 180");
    EXPECT_EQ(Targets(), 5);
    EXPECT_TRUE(AudioManager::instance);
    EXPECT_TRUE(AdManager::instance);
    const RenderFrame& frame = engine->presentation().BuildFrame();
    EXPECT_GT(frame.meshes.size(), 40u);
    EXPECT_GT(frame.ui.size(), 10u);
    ASSERT_NE(Camera::Main(scene()), nullptr);
    EXPECT_EQ(&Camera::Main(scene())->gameObject(), scene().Find("sceneCamera"));
}

TEST_F(RangeSceneTest, HeldFireShootsDownTheMiddleTargetAndReloads) {
    Hold("fireButton", 0.7);  // about 11 rifle shots at 10 a hit on a 50 board
    EXPECT_EQ(Targets(), 4);
    Frames(1);
    // The magazine ran dry and the reload started; once it is done the label shows the refill.
    RunFor(1.1);
    const Gun* rifle = scene().Find("Rifle")->GetComponent<Gun>();
    EXPECT_EQ(rifle->currentAmmo, 10);
    EXPECT_EQ(AmmoText(), "10 / 160");
}

TEST_F(RangeSceneTest, WeaponButtonsSwitchGunsAndTheLabelFollows) {
    Tap("weaponPISTOL");
    EXPECT_TRUE(scene().Find("Pistol")->activeSelf());
    EXPECT_FALSE(scene().Find("Rifle")->activeSelf());
    Frames(1);
    EXPECT_EQ(AmmoText(), "8 / 48");
    Hold("fireButton", 0.5);  // the pistol fires once per press
    EXPECT_EQ(AmmoText(), "7 / 47");
    Tap("scopeButton");
    EXPECT_TRUE(scene().Find("Pistol")->GetComponent<Gun>()->animator->GetBool("Scope"));
}

TEST_F(RangeSceneTest, StickMovesTheCharacterAndAttackAnimates) {
    GameObject* player = scene().Find("player");
    ASSERT_NE(player, nullptr);
    const glm::vec3 start = player->transform().position();
    engine->input().PointerDown(CentreOf("leftJoystick"));
    Frames(1);
    engine->input().PointerMove(CentreOf("leftJoystick") + glm::vec2(200.0f, 0.0f));
    RunFor(0.5);
    EXPECT_EQ(player->GetComponent<CharacterAnimations>()->action(), CharacterAnimations::Action::Run);
    engine->input().PointerUp();
    Frames(2);
    // Stick right: the character goes the other way along x (see OwnThirdPersonController).
    EXPECT_LT(player->transform().position().x, start.x - 1.0f);

    engine->input().PointerDown(CentreOf("button"));
    Frames(3);
    EXPECT_EQ(player->GetComponent<CharacterAnimations>()->action(), CharacterAnimations::Action::Attack);
    engine->input().PointerUp();
}

TEST_F(RangeSceneTest, ViewButtonSwapsToTheOrbitCameraAndBack) {
    Tap("viewButton");
    ASSERT_NE(Camera::Main(scene()), nullptr);
    EXPECT_EQ(&Camera::Main(scene())->gameObject(), scene().Find("orbitCamera"));
    Tap("viewButton");
    EXPECT_EQ(&Camera::Main(scene())->gameObject(), scene().Find("sceneCamera"));
}

TEST_F(RangeSceneTest, BackButtonReturnsToTheMenu) {
    Tap("backButton");
    EXPECT_EQ(engine->scenes().activeName(), "Menu");
    EXPECT_NE(scene().Find("menuMarker"), nullptr);
    EXPECT_EQ(scene().Find("player"), nullptr);
}

}  // namespace
}  // namespace gf
