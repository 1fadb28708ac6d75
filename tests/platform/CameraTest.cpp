// Camera: projections through a camera object, the screen size they use, and which camera is the main one.
#include "platform/Camera.h"
#include "platform/NullRenderBackend.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Cameras here live in the engine's scene and take their screen size from its renderer, so a test
// resizes the screen through the null backend and never on the camera itself.
class CameraTest : public EngineTest {
protected:
    Camera& MakeCamera(const std::string& name = "camera") { return Make(name).AddComponent<Camera>(); }
    // The cast to a reference throws std::bad_cast if the engine runs on another backend, so a
    // wrong setup ends the test at once.
    NullRenderBackend& screen() { return dynamic_cast<NullRenderBackend&>(engine->renderer()); }
};

TEST_F(CameraTest, ScreenToRayAndWorldToScreenAreInversesForAPlacedCamera) {
    Camera& camera = MakeCamera();
    camera.fieldOfView = 50.0f;
    // Under a moved, turned parent, so world placement (not local) is what counts.
    GameObject& rig = Make("rig");
    rig.transform().localPosition = {3, 2, -4};
    rig.transform().localRotation = EulerToQuat(0, 30, 0);
    camera.transform().SetParent(&rig.transform(), false);
    camera.transform().localRotation = EulerToQuat(15, 0, 0);
    // Landscape, then portrait: a projection that swapped width and height, or kept the first
    // size, would miss in the second round.
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(720, 1280)}) {
        screen().SetScreenSize(size);
        EXPECT_EQ(camera.screenSize(), size);
        for (const glm::vec2 pixel :
             {size * 0.5f, glm::vec2(0, 0), glm::vec2(size.x, 0), glm::vec2(100, size.y - 40)}) {
            const Ray ray = camera.ScreenToRay(pixel);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // Points along one ray must all land on its pixel, whatever their distance; 0.05 of a
            // pixel allows for float rounding on the way there and back.
            for (const float distance : {1.0f, 25.0f}) {
                const glm::vec3 back = camera.WorldToScreen(ray.origin + ray.direction * distance);
                EXPECT_NEAR(back.x, pixel.x, 0.05f);
                EXPECT_NEAR(back.y, pixel.y, 0.05f);
                EXPECT_GT(back.z, 0.0f);
            }
        }
        // The middle of the screen looks along the camera's forward axis.
        const Ray centre = camera.ScreenToRay(size * 0.5f);
        EXPECT_NEAR(glm::dot(centre.direction, camera.transform().forward()), 1.0f, 1e-5f);
    }
    const glm::vec3 behind =
        camera.WorldToScreen(camera.transform().position() - camera.transform().forward());
    // A point behind the camera still gets a result, so the sign of z is what tells it from one in
    // front.
    EXPECT_LT(behind.z, 0.0f);
}

TEST_F(CameraTest, WorldToScreenFollowsEveryChangeSinceTheLastCall) {
    Camera& camera = MakeCamera();
    GameObject& rig = Make("rig");
    camera.transform().SetParent(&rig.transform(), false);
    camera.transform().localPosition = {0, 1, -10};
    screen().SetScreenSize({1280, 720});
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, which is why the camera,
        // rig and screen are passed in.
        void (*change)(Camera&, GameObject&, NullRenderBackend&);
    };
    // The changes pile up, as none is undone: by "turned" the camera already stands at x = 2 under
    // a rig at y = 3. The first case checks a plain repeated call.
    const Case cases[] = {
        {"nothing", [](Camera&, GameObject&, NullRenderBackend&) {}},
        {"moved", [](Camera& c, GameObject&, NullRenderBackend&) { c.transform().localPosition.x = 2.0f; }},
        {"parent moved",
         [](Camera&, GameObject& r, NullRenderBackend&) { r.transform().localPosition.y = 3; }},
        {"turned", [](Camera& c, GameObject&,
                      NullRenderBackend&) { c.transform().localRotation = EulerToQuat(10, 0, 0); }},
        {"field of view", [](Camera& c, GameObject&, NullRenderBackend&) { c.fieldOfView = 40.0f; }},
        {"lens shift", [](Camera& c, GameObject&, NullRenderBackend&) { c.shiftY = 0.2f; }},
        {"screen",
         [](Camera&, GameObject&, NullRenderBackend& s) {
             s.SetScreenSize({720, 1280});
         }},
    };
    const glm::vec3 point{1.5f, 2.0f, 6.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Projecting once before the change gives any result kept from this call the chance to be
        // stale afterwards.
        camera.WorldToScreen(point);
        c.change(camera, rig, screen());
        // The free function works from the view as it is now. The comparison is exact, so even a
        // small leftover of the old state shows.
        const glm::vec3 expected = gf::WorldToScreen(camera.view(), camera.screenSize(), point);
        EXPECT_EQ(camera.WorldToScreen(point), expected);
        const glm::vec3 other = point + glm::vec3(-3, 1, 4);
        EXPECT_EQ(camera.Projection()(other), gf::WorldToScreen(camera.view(), camera.screenSize(), other));
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveOneMarkedMain) {
    EXPECT_EQ(Camera::Main(scene()), nullptr);
    Camera& overlay = MakeCamera("overlay");
    // The overlay is created first, so being passed over below is due to this flag alone. The
    // other two are found without setting it, so cameras start out marked.
    overlay.isMain = false;
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::Main(scene()), &first);
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene()), &second);
    first.gameObject().SetActive(true);
    scene().Remove(first.gameObject());
    Frames(1);
    EXPECT_EQ(Camera::Main(scene()), &second);
    // A camera whose object was hidden before its creation is not one yet.
    GameObject& hidden = Make("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Camera>();
    // This leaves the unmarked overlay and the hidden camera, so a null result shows that neither
    // is taken as a fallback.
    scene().Remove(second.gameObject());
    Frames(1);
    EXPECT_EQ(Camera::Main(scene()), nullptr);
}

}  // namespace
}  // namespace gf::test
