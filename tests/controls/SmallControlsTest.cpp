// The small components: Rotate, DestroyTime, MyCursor, PlayerController2 and the weapon sets.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/CharacterWeaponSets.h"
#include "controls/ControlsFixture.h"
#include "controls/DestroyTime.h"
#include "controls/MyCursor.h"
#include "controls/PlayerController2.h"
#include "controls/Rotate.h"
#include "platform/Log.h"
#include "platform/NullRenderBackend.h"
#include "platform/Presentation.h"
#include "platform/Window.h"

namespace gf {
namespace {

// Checks small components one at a time: a test sets their public fields, runs frames or calls
// them directly, and reads back a transform, the cursor, the log or a body's spin. The rolling
// ball needs held keys, so it has its own fixture, whose engine is built with a window that
// reports whatever keys the test has put in its list. That window must be among the backends when
// the engine is constructed, which is why the fixture passes it to the base constructor.
class SmallControlsTest : public test::ControlsTest {};

TEST_F(SmallControlsTest, RotateSpinsAboutItsOwnXAxis) {
    GameObject& parent = Make("parent");
    // The turned parent and the rest pose keep the axes apart: the spinner's own x axis lies along
    // the parent's z axis, so a spin about the wrong x axis would fail.
    parent.transform().localRotation = EulerToQuat(0.0f, 40.0f, 0.0f);
    GameObject& o = Make("spinner");
    o.transform().SetParent(&parent.transform(), false);
    const glm::quat rest = EulerToQuat(0.0f, 90.0f, 0.0f);
    o.transform().localRotation = rest;
    auto& r = o.AddComponent<Rotate>();
    Frames(1);
    const glm::quat before = o.transform().localRotation;
    RunFor(1.0);
    // 50 degrees a second, after whatever the first frame did.
    const glm::quat want = before * EulerToQuat(50.0f, 0.0f, 0.0f);
    // Multiplying on the right applies the turn in the object's own axes. The absolute value
    // accepts either sign of the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(o.transform().localRotation, want)), 1.0f, 1e-5f);
    // The spin axis is the object's own x axis: it does not move.
    const glm::vec3 axis = o.transform().localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 restAxis = rest * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::dot(axis, restAxis), 1.0f, 1e-5f);

    r.rotationSpeed = -90;
    // A new baseline, so the second check measures only the reversed spin.
    const glm::quat mid = o.transform().localRotation;
    RunFor(1.0);
    EXPECT_NEAR(std::abs(glm::dot(o.transform().localRotation, mid * EulerToQuat(-90.0f, 0.0f, 0.0f))), 1.0f,
                1e-5f);
}

TEST_F(SmallControlsTest, DestroyTimeRemovesItsObjectAtStart) {
    GameObject& o = Make("temporary");
    o.AddComponent<DestroyTime>();
    // Taken before the frame, because the reference o must not be used once the object is gone,
    // while this handle can still be asked.
    const Ref<GameObject> ref = o.Self();
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(SmallControlsTest, MyCursorShowsItsPictureWithItsClickPoint) {
    Cursor& cursor = engine->presentation().cursor;
    // Hidden first, so that a visible cursor afterwards is the component's doing.
    cursor.visible = false;
    auto& c = Make("cursor").AddComponent<MyCursor>();
    c.myCursor.shape = CursorShape::Arrow;
    c.myCursor.size = 24.0f;
    c.hotSpot = {2.0f, 3.0f};
    Frames(1);
    EXPECT_TRUE(cursor.visible);
    ASSERT_TRUE(cursor.hasImage());
    EXPECT_EQ(cursor.image().shape, CursorShape::Arrow);
    EXPECT_FLOAT_EQ(cursor.image().size, 24.0f);
    EXPECT_EQ(cursor.clickPoint(), glm::vec2(2.0f, 3.0f));
}

TEST_F(SmallControlsTest, WeaponSetEquipShowsOneSetAndIgnoresUnknownNames) {
    GameObject& owner = Make("character");
    GameObject& rifle = Make("Rifle");
    GameObject& pistol = Make("Pistol");
    auto& sets = owner.AddComponent<CharacterWeaponSets>();
    sets.sets = {{"Rifle", rifle.Self()}, {"Pistol", pistol.Self()}};
    sets.Equip("Pistol");
    EXPECT_FALSE(rifle.activeSelf());
    EXPECT_TRUE(pistol.activeSelf());
    // An unknown name must leave the pistol equipped and shown, and only add a log line.
    sets.Equip("Bazooka");
    EXPECT_EQ(sets.equipped(), "Pistol");
    EXPECT_TRUE(pistol.activeSelf());
    EXPECT_TRUE(engine->log().Contains("No weapon set named Bazooka"));
}

// A window that holds keys down, for the named axes.
class KeyWindow final : public Window {
public:
    // Reads the list afresh at each poll, so a test can change the keys between frames.
    InputFrame Poll() override {
        InputFrame f;
        f.keysHeld = held;
        return f;
    }
    RenderBackend& Renderer() override { return renderer_; }
    void SetTitle(std::string_view) override {}
    void SetCursorVisible(bool) override {}
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return false; }
    bool OpenUrl(const std::string&) override { return false; }

    std::vector<Key> held;

private:
    NullRenderBackend renderer_;
};

class RollingBallTest : public test::EngineTest {
protected:
    RollingBallTest() : EngineTest(Backends()) {}
    static EngineBackends Backends() {
        EngineBackends b = test::WithRecordingPhysics();
        b.window = std::make_unique<KeyWindow>();
        return b;
    }
    // The cast holds because Backends() puts a KeyWindow into the engine.
    KeyWindow& window() { return static_cast<KeyWindow&>(*engine->window()); }
};

TEST_F(RollingBallTest, AxesTurnIntoATorqueOnTheBody) {
    struct Case {
        Key key;
        glm::vec3 sign;  // of the spin that builds up
    };
    // "Horizontal" spins about x, "Vertical" about z.
    const Case cases[] = {
        {Key::Right, {1, 0, 0}}, {Key::A, {-1, 0, 0}}, {Key::Up, {0, 0, 1}}, {Key::S, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Each case gets a new ball at rest, so spin from one key cannot carry over to the next.
        GameObject& ball = Make("ball");
        Body& body = ball.AddComponent<Body>();
        body.SetUseGravity(false);
        // Without gravity or drag, the torque is all that changes the spin.
        body.angularDrag = 0.0f;
        ball.AddComponent<SphereShape>();
        ball.AddComponent<PlayerController2>().Speed = 30.0f;
        window().held = {c.key};
        RunFor(0.5);
        window().held.clear();
        const glm::vec3 w = body.angularVelocity();
        // The projection on the expected axis is positive only for the right direction: a spin of
        // (-2, 0, 0) with sign (-1, 0, 0) gives 2.
        EXPECT_GT(glm::dot(w, c.sign), 0.5f);
        // Taking the projection away leaves the spin about the other axes, which must be nothing.
        EXPECT_NEAR(glm::length(w - c.sign * glm::dot(w, c.sign)), 0.0f, 1e-3f);
        scene().Remove(ball);
    }
}

TEST_F(RollingBallTest, NoKeysNoSpin) {
    GameObject& ball = Make("ball");
    Body& body = ball.AddComponent<Body>();
    body.SetUseGravity(false);
    ball.AddComponent<SphereShape>();
    ball.AddComponent<PlayerController2>().Speed = 30.0f;
    RunFor(0.5);
    EXPECT_FLOAT_EQ(glm::length(body.angularVelocity()), 0.0f);
}

}  // namespace
}  // namespace gf
