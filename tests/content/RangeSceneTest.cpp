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

// The stick moves the character the way a player expects from the view: right goes right on the screen,
// up goes away from the camera (towards the targets), down comes back towards it.
TEST_F(RangeSceneTest, StickMovesTheCharacterAsSeenFromTheCameraAndAttackAnimates) {
    GameObject* player = scene().Find("player");
    ASSERT_NE(player, nullptr);
    struct Case {
        const char* name;
        glm::vec2 push;  // pixels, y up
        float screenX;   // sign of the move across the screen
        float away;      // sign of the change of distance from the camera
    };
    const Case cases[] = {{"right", {200.0f, 0.0f}, 1.0f, 0.0f},
                          {"left", {-200.0f, 0.0f}, -1.0f, 0.0f},
                          {"up", {0.0f, 200.0f}, 0.0f, 1.0f},
                          {"down", {0.0f, -200.0f}, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Camera* camera = Camera::Main(scene());
        ASSERT_NE(camera, nullptr);
        const glm::vec3 start = player->transform().position();
        const glm::vec3 eye = camera->transform().position();
        // The camera follows: measure against where it stood and how it was turned at the start.
        const glm::vec3 right = camera->transform().right();
        const float startX = camera->WorldToScreen(start).x;
        const float rightX = camera->WorldToScreen(start + right).x - startX;
        engine->input().PointerDown(CentreOf("leftJoystick"));
        Frames(1);
        engine->input().PointerMove(CentreOf("leftJoystick") + c.push);
        RunFor(0.5);
        EXPECT_EQ(player->GetComponent<CharacterAnimations>()->action(), CharacterAnimations::Action::Run);
        const glm::vec3 end = player->transform().position();
        // Screen pixels across, as the start view would show the move.
        const float across = glm::dot(end - start, right) * rightX;
        const float away = glm::length(glm::vec2(end.x - eye.x, end.z - eye.z)) -
                           glm::length(glm::vec2(start.x - eye.x, start.z - eye.z));
        engine->input().PointerUp();
        Frames(2);
        if (c.screenX != 0.0f) {
            EXPECT_GT(across * c.screenX, 50.0f);
        }
        if (c.away != 0.0f) {
            EXPECT_GT(away * c.away, 1.0f);
        }
    }

    engine->input().PointerDown(CentreOf("button"));
    Frames(3);
    EXPECT_EQ(player->GetComponent<CharacterAnimations>()->action(), CharacterAnimations::Action::Attack);
    engine->input().PointerUp();
}

// The gun is in the character's hands, not floating before the camera, and no button covers it.
TEST_F(RangeSceneTest, TheHeldGunIsInTheCharactersHandsAndClearOfTheButtons) {
    const GameObject* player = scene().Find("player");
    const GameObject* rifle = scene().Find("Rifle");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(rifle->GetComponent<Gun>(), nullptr);
    const glm::vec3 body = player->transform().position() + glm::vec3(0.0f, 1.2f, 0.0f);
    EXPECT_LT(glm::length(rifle->transform().position() - body), 0.8f);
    const Camera* camera = Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = camera->WorldToScreen(rifle->transform().position());
    for (const char* button : {"fireButton", "scopeButton", "button", "leftJoystick"}) {
        const Rect r = scene().Find(button)->GetComponent<ScreenRect>()->ScreenRectPixels();
        EXPECT_FALSE(r.Contains(glm::vec2(at))) << button;
    }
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
