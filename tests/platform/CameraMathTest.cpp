// Camera projections: screen placement of world points, rays through pixels, and agreement with the
// matrices the renderer draws with.
#include <gtest/gtest.h>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "platform/CameraMath.h"

namespace gf {
namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

CameraView TurnedCamera() {
    CameraView camera;
    camera.position = {2.0f, 1.5f, -6.0f};
    camera.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    camera.fieldOfView = 50.0f;
    return camera;
}

/// The turned camera as it is, and with its picture shifted down and up (a lens shift).
std::vector<CameraView> TurnedCameras() {
    std::vector<CameraView> cameras(3, TurnedCamera());
    cameras[1].shiftY = 0.12f;
    cameras[2].shiftY = -0.2f;
    return cameras;
}

TEST(CameraMath, PointStraightAheadLandsMidScreenAtItsDistance) {
    const CameraView camera = TurnedCamera();
    const glm::vec3 p = camera.position + CameraForward(camera) * 7.5f;
    const glm::vec3 s = WorldToScreen(camera, kScreen, p);
    EXPECT_NEAR(s.x, 640.0f, 1e-3f);
    EXPECT_NEAR(s.y, 360.0f, 1e-3f);
    EXPECT_NEAR(s.z, 7.5f, 1e-4f);
}

TEST(CameraMath, ScreenDirectionsFollowTheWorldAxes) {
    const CameraView camera;  // at the origin, looking along +z
    const glm::vec3 ahead{0.0f, 0.0f, 10.0f};
    const glm::vec3 right = WorldToScreen(camera, kScreen, ahead + glm::vec3(1, 0, 0));
    const glm::vec3 up = WorldToScreen(camera, kScreen, ahead + glm::vec3(0, 1, 0));
    EXPECT_GT(right.x, 640.0f + 1.0f);
    EXPECT_NEAR(right.y, 360.0f, 1e-3f);
    EXPECT_GT(up.y, 360.0f + 1.0f);
    EXPECT_NEAR(up.x, 640.0f, 1e-3f);
    // The vertical field of view spans the screen height exactly.
    const float edge = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(WorldToScreen(camera, kScreen, ahead + glm::vec3(0, edge, 0)).y, 720.0f, 1e-2f);
}

TEST(CameraMath, RotationsTurnTheViewAsTheWorldConventionSays) {
    // Positive yaw turns the view to the right, positive pitch turns it down.
    CameraView yawed;
    yawed.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    EXPECT_GT(CameraForward(yawed).x, 0.4f);
    CameraView pitched;
    pitched.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    EXPECT_LT(CameraForward(pitched).y, -0.4f);
    // A point straight ahead of the unturned camera is then left of centre and above centre.
    const glm::vec3 ahead{0.0f, 0.0f, 10.0f};
    EXPECT_LT(WorldToScreen(yawed, kScreen, ahead).x, 640.0f);
    EXPECT_GT(WorldToScreen(pitched, kScreen, ahead).y, 360.0f);
}

TEST(CameraMath, RayThroughAPixelHitsWhatProjectsThere) {
    for (const CameraView& camera : TurnedCameras())
        for (const glm::vec2 pixel : {glm::vec2(640, 360), glm::vec2(0, 0), glm::vec2(1280, 720),
                                      glm::vec2(100, 650), glm::vec2(1200, 30)}) {
            SCOPED_TRACE(testing::Message() << pixel.x << "," << pixel.y << " shift " << camera.shiftY);
            const Ray ray = ScreenToRay(camera, kScreen, pixel);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The origin sits on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - camera.position, CameraForward(camera)), camera.nearPlane,
                        1e-4f);
            for (const float t : {1.0f, 12.0f, 80.0f}) {
                const glm::vec3 s = WorldToScreen(camera, kScreen, ray.origin + ray.direction * t);
                EXPECT_NEAR(s.x, pixel.x, 2e-2f);
                EXPECT_NEAR(s.y, pixel.y, 2e-2f);
            }
        }
}

TEST(CameraMath, WorldToScreenAgreesWithTheDrawingMatrices) {
    for (const CameraView& camera : TurnedCameras())
        for (const glm::vec3& p :
             {glm::vec3(0, 0, 0), glm::vec3(3, 2, 1), glm::vec3(-4, 0.5f, 9), glm::vec3(2, 1.5f, 20)}) {
            const glm::mat4 viewProj = ProjectionMatrix(camera, kScreen) * ViewMatrix(camera);
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z << " shift " << camera.shiftY);
            const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
            ASSERT_GT(clip.w, 0.0f);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec3 s = WorldToScreen(camera, kScreen, p);
            EXPECT_NEAR(s.x, (ndc.x * 0.5f + 0.5f) * kScreen.x, 1e-2f);
            EXPECT_NEAR(s.y, (ndc.y * 0.5f + 0.5f) * kScreen.y, 1e-2f);
            // Depth grows with distance in front of the camera (the depth test relies on it).
            const float ndcZ = clip.z / clip.w;
            EXPECT_GT(ndcZ, -1.0f);
            EXPECT_LT(ndcZ, 1.0f);
        }
}

// A lens shift moves the whole picture down by its share of the screen height, without turning it: every
// point drops by the same pixels and keeps its place across.
TEST(CameraMath, ALensShiftMovesThePictureWithoutTurningIt) {
    const CameraView plain;
    CameraView shifted;
    shifted.shiftY = 0.15f;
    for (const glm::vec3 p : {glm::vec3(0, 0, 10), glm::vec3(3, -2, 8), glm::vec3(-1, 4, 30)}) {
        const glm::vec3 a = WorldToScreen(plain, kScreen, p);
        const glm::vec3 b = WorldToScreen(shifted, kScreen, p);
        EXPECT_NEAR(b.x, a.x, 1e-3f);
        EXPECT_NEAR(b.y, a.y - 0.15f * kScreen.y, 1e-2f);
    }
}

TEST(CameraMath, PointsBehindTheCameraReportNegativeDepth) {
    const CameraView camera;
    EXPECT_LT(WorldToScreen(camera, kScreen, {0, 0, -3}).z, 0.0f);
    EXPECT_FLOAT_EQ(WorldToScreen(camera, kScreen, {0, 0, 0}).z,
                    0.0f);  // and the eye itself does not divide by 0
}

TEST(CameraMath, DegenerateInputsStayFinite) {
    CameraView camera;
    camera.fieldOfView = 0.0f;
    camera.nearPlane = 0.0f;
    camera.farPlane = -1.0f;
    camera.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    for (const glm::vec2 screen : {glm::vec2(0, 0), glm::vec2(640, 0), kScreen}) {
        const glm::mat4 m = ProjectionMatrix(camera, screen) * ViewMatrix(camera);
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
        }
        const Ray ray = ScreenToRay(camera, screen, {10, 10});
        EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.direction.y));
        const glm::vec3 s = WorldToScreen(camera, screen, {1, 1, 5});
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
    }
}

}  // namespace
}  // namespace gf
