// GunTouchController and TouchCamera: the aim follows the drag, per frame length, within the limits.
#include <gtest/gtest.h>

#include "support/SharedValues.h"
#include "controls/GunTouchController.h"
#include "controls/TouchCamera.h"
#include "controls/TouchField.h"
#include "level/GameManager.h"
#include "platform/Camera.h"
#include "platform/Format.h"
#include "platform/Transform.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Compares only the forward axes, so roll goes unchecked, and two quaternions of opposite sign
// that mean the same rotation still match. Angles are in degrees.
void ExpectOrientation(const GameObject& o, float pitch, float yaw) {
    const glm::vec3 expected = EulerToQuat(pitch, yaw, 0.0f) * glm::vec3(0, 0, 1);
    const glm::vec3 actual = o.transform().forward();
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class AimingTest : public EngineTest {
protected:
    AimingTest() {
        ResetSharedValues();
        scene().Build([&](Scene& s) {
            gm = &s.CreateObject("GameManager").AddComponent<GameManager>();
            // The drag is set by hand: the field's own tick is off so it does not overwrite it.
            field = &TouchField::AddTo(s.CreateObject("touchField"));
            field->enabled = false;
            holder = &s.CreateObject("weaponHOlder");
            // A start rotation away from identity on all three axes, so a controller that never
            // wrote to the holder would fail the no-drag test.
            holder->transform().localRotation = EulerToQuat(10.0f, 20.0f, 30.0f);
            gtc = &s.CreateObject("gtc").AddComponent<GunTouchController>();
            gtc->gameManager = gm->Self<GameManager>();
            gtc->weaponHOlder = holder->Self();
            gtc->touchField = field->Self<TouchField>();
        });
        // At 1/60 s a frame, 12 px then turns the aim 12 * 5 / 60 = 1 degree; the drags in the
        // tests below are chosen from this ratio.
        gtc->cameraSpeed = 5.0f;
    }
    ~AimingTest() override { ResetSharedValues(); }

    /// One 1/60 s frame with this drag.
    void Drag(glm::vec2 delta) {
        field->dragDelta = delta;
        Frames(1);
    }

    // Plain pointers to objects the scene creates in the constructor; the fixture does not own or
    // delete them.
    GameManager* gm = nullptr;
    TouchField* field = nullptr;
    GameObject* holder = nullptr;
    GunTouchController* gtc = nullptr;
};

TEST_F(AimingTest, SensitivityFiveTurnsFiveSixtiethsOfADegreePerPixel) {
    Drag({12.0f, 6.0f});
    EXPECT_FLOAT_EQ(gtc->yaw, 12.0f * 5.0f / 60.0f);
    // Dragging up turns the aim up (negative pitch).
    EXPECT_FLOAT_EQ(gtc->pitch, -6.0f * 5.0f / 60.0f);
    ExpectOrientation(*holder, gtc->pitch, gtc->yaw);
}

TEST_F(AimingTest, NoDragAimsAlongTheWorldForwardAxis) {
    Drag({0.0f, 0.0f});
    EXPECT_EQ(gtc->yaw, 0.0f);
    EXPECT_EQ(gtc->pitch, 0.0f);
    // The first step overrides whatever orientation the scene gave the holder.
    ExpectOrientation(*holder, 0.0f, 0.0f);
}

TEST_F(AimingTest, TheLimitsHoldAndDraggingBackLeavesThemAtOnce) {
    struct Case {
        glm::vec2 outwards;
        float yaw, pitch;
    };
    // The pitch range is lopsided, -30 up to 60 down, and a positive y drag lowers the pitch, so
    // the upward drag is the one that meets -30. 5000 px is about 417 degrees, past every limit in
    // one frame.
    for (const Case c : {Case{{5000.0f, 0.0f}, 50.0f, 0.0f}, Case{{-5000.0f, 0.0f}, -50.0f, 0.0f},
                         Case{{0.0f, 5000.0f}, 0.0f, -30.0f}, Case{{0.0f, -5000.0f}, 0.0f, 60.0f}}) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch);
        // All four cases share one controller, so each must start again from zero.
        gtc->yaw = 0.0f;
        gtc->pitch = 0.0f;
        Drag(c.outwards);
        // The second push starts at the limit: if the excess were stored instead of cut off, the
        // short drag back would not move the aim.
        Drag(c.outwards);
        EXPECT_FLOAT_EQ(gtc->yaw, c.yaw);
        EXPECT_FLOAT_EQ(gtc->pitch, c.pitch);
        ExpectOrientation(*holder, c.pitch, c.yaw);
        // 12 px back is one degree off the limit, however far past it the finger went.
        const glm::vec2 back = -glm::normalize(c.outwards) * 12.0f;
        Drag(back);
        // For the first case the drag back is (-12, 0), taking yaw from 50 to 49. The sign of 0 is
        // 0, so the axis that was not dragged is expected to stay at 0.
        EXPECT_NEAR(gtc->yaw, c.yaw - glm::sign(c.yaw) * 1.0f, 1e-4f);
        EXPECT_NEAR(gtc->pitch, c.pitch - glm::sign(c.pitch) * 1.0f, 1e-4f);
    }
}

TEST_F(AimingTest, LongerFramesTurnFarther) {
    engine->time().timeScale = 2.0f;  // 1/30 s of game time per frame
    Drag({12.0f, 0.0f});
    EXPECT_FLOAT_EQ(gtc->yaw, 2.0f);
}

TEST_F(AimingTest, NothingTurnsOnceTheLevelHasEnded) {
    Drag({24.0f, 0.0f});
    ASSERT_FLOAT_EQ(gtc->yaw, 2.0f);
    gm->GameOver();
    // Were the aim still live, this would add 50 degrees of yaw and push the pitch to its -30
    // limit.
    Drag({600.0f, 600.0f});
    EXPECT_FLOAT_EQ(gtc->yaw, 2.0f);
    EXPECT_FLOAT_EQ(gtc->pitch, 0.0f);
    ExpectOrientation(*holder, 0.0f, 2.0f);
}

class TouchCameraTest : public EngineTest {
protected:
    // No speed is set here, so the angles expected below rest on the default of TouchCamera: 600
    // px gives 100 degrees, a sixth of a degree per pixel.
    TouchCameraTest() {
        scene().Build([&](Scene& s) {
            field = &TouchField::AddTo(s.CreateObject("touchField"));
            field->enabled = false;
            GameObject& camObject = s.CreateObject("camera");
            Camera& cam = camObject.AddComponent<Camera>();
            tc = &s.CreateObject("touchCamera").AddComponent<TouchCamera>();
            tc->cameraMain = cam.Self<Camera>();
            tc->touchField = field->Self<TouchField>();
        });
    }
    TouchField* field = nullptr;
    TouchCamera* tc = nullptr;
};

TEST_F(TouchCameraTest, TurnsWithoutYawLimitsClampsPitchAndLogsIt) {
    field->dragDelta = {600.0f, -600.0f};  // 100 degrees right, 100 down per 1/60 s frame
    Frames(1);
    // 100 is twice the yaw limit of the gun controller, while the pitch, also driven towards 100,
    // stops at 60.
    EXPECT_FLOAT_EQ(tc->yaw, 100.0f);
    EXPECT_FLOAT_EQ(tc->pitch, 60.0f);
    ExpectOrientation(tc->cameraMain->gameObject(), 60.0f, 100.0f);
    EXPECT_TRUE(engine->log().Contains("60"));
    // 3 px up is half a degree, taken from the clamped 60 and not from the 100 asked for.
    field->dragDelta = {0.0f, 3.0f};
    Frames(1);
    EXPECT_FLOAT_EQ(tc->pitch, 59.5f);
    EXPECT_TRUE(engine->log().Contains("59.5"));
    // One frame ran at this pitch, so it may be logged only once.
    EXPECT_EQ(engine->log().Count("59.5"), 1);
}

}  // namespace
}  // namespace gf::test
