// Weapon shots against a Bullet world: what the ray meets decides what is hit.
#include <gtest/gtest.h>

#include "support/SharedValues.h"
#include "controls/TouchField.h"
#include "hazards/Ground.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "support/PhysicsFixture.h"
#include "weapons/Weapon.h"

namespace gf::test {
namespace {

// Fires a one-gun weapon along real rays in a Bullet world and checks which virus loses a number.
// The constructor wires the manager, touch field, camera and muzzle; the tests then place a virus,
// let frames pass so that it starts and its shape is in the world, and shoot. With camera and
// muzzle at the origin, a shot goes along +z until the test turns the camera. Damage is 1, so a
// single hit takes a virus from 10 to 9.
class WeaponRayTest : public PhysicsTest {
protected:
    WeaponRayTest() {
        ResetSharedValues();
        physics().gravity = {0.0f, 0.0f, 0.0f};
        scene().Build([&](Scene& s) {
            gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
            field = &TouchField::AddTo(s.CreateObject("touchField"));
            GameObject& cam = s.CreateObject("fpsCam");
            GameObject& muzzle = s.CreateObject("muzzle");
            weapon = &s.CreateObject("weapon").AddComponent<Weapon>();
            weapon->gameManager = gm->Self<GameManager>();
            weapon->touchField = field->Self<TouchField>();
            weapon->fpsCam = cam.Self();
            // One entry per list makes a single gun. No models, flashes or sounds are supplied, so
            // a shot has to work without them.
            weapon->bulletPoses = {muzzle.Self()};
            weapon->damages = {1};
            weapon->fireRates = {5};
            weapon->impactEffects = {MakeTemplate("impact", nullptr)};
        });
    }
    ~WeaponRayTest() override { ResetSharedValues(); }

    Virus& VirusAt(glm::vec3 at) {
        Virus* virus = nullptr;
        scene().Build([&](Scene&) {
            GameObject& o = Ball("virus", at, 0.5f, 0.0f, "Virus");
            BodyOf(o).SetUseGravity(false);
            virus = &o.AddComponent<Virus>();
            virus->setVel = false;  // no body of its own to drive: it hangs where it is put
            virus->minNumber = 10;
            virus->maxNumber = 11;
        });
        return *virus;
    }
    // One tap makes one shot. The frame after the release lets the firing end, so a later call
    // starts afresh.
    void Shoot() {
        field->Pressed = true;
        Frames(1);
        field->Pressed = false;
        Frames(1);
    }

    GameManager* gm = nullptr;
    TouchField* field = nullptr;
    Weapon* weapon = nullptr;
};

TEST_F(WeaponRayTest, AVirusAheadIsHitAndOneBeyondRangeIsNot) {
    Virus& near = VirusAt({0.0f, 0.0f, 20.0f});
    // The centre is about 101.04 units from the muzzle, the root of 3 x 3 + 101 x 101, so even the
    // near side of the ball is beyond the 100 units of a shot.
    Virus& far = VirusAt({3.0f, 0.0f, 101.0f});
    Frames(1);
    Shoot();
    EXPECT_EQ(near.number, 9);
    EXPECT_EQ(weapon->hits, 1);

    // Moved out of the new line of fire, which passes z = 20 at about x = 0.6; a miss is then due
    // to range and not to the near virus being in the way.
    near.gameObject().transform().SetPosition({-3.0f, 0.0f, 20.0f});
    weapon->fpsCam->transform().LookAlong({3.0f, 0.0f, 101.0f});
    // Longer than the 0.2 s fire period, and time for the moved shape to be updated in the world.
    Frames(20);
    Shoot();
    EXPECT_EQ(far.number, 10);
    // Proves that the second shot was fired, so that the unchanged hit count really means a miss.
    EXPECT_EQ(weapon->shots, 2);
    EXPECT_EQ(weapon->hits, 1);
}

TEST_F(WeaponRayTest, AShapeOnAChildOfTheVirusStillFindsTheVirus) {
    Virus* virus = nullptr;
    scene().Build([&](Scene& s) {
        GameObject& o = s.CreateObject("virus");
        o.transform().localPosition = {0.0f, 0.0f, 15.0f};
        // The body sits on the parent and the shape on the child, so the ray meets a shape whose
        // own object has no Virus.
        o.AddComponent<Body>().SetUseGravity(false);
        virus = &o.AddComponent<Virus>();
        virus->setVel = false;
        virus->minNumber = 10;
        virus->maxNumber = 11;
        GameObject& model = s.CreateObject("model", &o.transform());
        model.AddComponent<SphereShape>().radius = 1.0f;
    });
    // The virus must have started and drawn its 10 before the shot, or the 9 below would not
    // follow.
    Frames(2);
    Shoot();
    EXPECT_EQ(virus->number, 9);
}

}  // namespace
}  // namespace gf::test
