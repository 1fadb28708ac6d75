// Presentation: the frame a player would see (camera, light, sky, meshes, lines, texts, UI, cursor), when it
// is drawn, and the texts the report lists.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Line.h"
#include "platform/MeshRenderer.h"
#include "platform/NullRenderBackend.h"
#include "platform/Presentation.h"
#include "platform/Ui.h"
#include "platform/WorldText.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Builds small scenes and inspects the frame that Presentation makes from them, without drawing to
// a real screen. Most tests place objects and call Build directly, which needs no engine frame;
// the rendering test instead lets the engine run and looks at what reached the headless backend.
// The helpers supply a ball with a shared material and a coloured UI box. Build hands out a
// reference, so tests finish with one frame before they build the next.
class PresentationTest : public EngineTest {
protected:
    // The cast is to a reference, so it throws if the engine was given another backend, instead of
    // yielding a null pointer.
    NullRenderBackend& screen() { return dynamic_cast<NullRenderBackend&>(engine->renderer()); }
    Presentation& presentation() { return engine->presentation(); }
    const RenderFrame& Build() { return presentation().BuildFrame(); }

    MeshRenderer& Ball(const std::string& name, MaterialRef material) {
        auto& r = Make(name).AddComponent<MeshRenderer>();
        r.mesh = MakeSphere(8, 6);
        r.material = std::move(material);
        return r;
    }
    // Without a parent the box becomes a root of the UI; with one, it is drawn after that parent
    // and hidden along with it.
    GameObject& UiBox(const std::string& name, glm::vec4 color, GameObject* parent = nullptr) {
        GameObject& o = scene().CreateObject(name, parent ? &parent->transform() : nullptr);
        o.AddComponent<ScreenRect>();
        o.AddComponent<Image>().color = color;
        return o;
    }
};

TEST_F(PresentationTest, TheFrameSeesThroughTheMainCameraInTheFirstLightUnderTheSky) {
    GameObject& eye = Make("camera");
    eye.transform().localPosition = {0, 3, -10};
    eye.AddComponent<Camera>().fieldOfView = 45.0f;
    GameObject& sun = Make("sun");
    // A quarter turn about x points the forward axis straight down, which gives the light
    // direction y = -1.
    sun.transform().localRotation = EulerToQuat(90, 0, 0);
    sun.AddComponent<Light>().intensity = 0.7f;
    // A different intensity tells the two lights apart, so the check below shows that the first
    // one is used.
    Make("second sun").AddComponent<Light>().intensity = 0.1f;
    presentation().sky.top = {1, 0, 0};

    const RenderFrame& frame = Build();
    EXPECT_EQ(frame.camera.position, glm::vec3(0, 3, -10));
    EXPECT_EQ(frame.camera.fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(frame.light.intensity, 0.7f);
    EXPECT_NEAR(frame.light.direction.y, -1.0f, 1e-5f) << "shines along its object's forward axis";
    EXPECT_EQ(frame.sky.top, glm::vec3(1, 0, 0));
}

TEST_F(PresentationTest, MeshesShowMaterialColourTimesTintWhereTheirObjectIs) {
    MaterialRef red = MakeMaterial("red", {1, 0, 0, 1}, 0.5f, 0.25f);
    MeshRenderer& a = Ball("a", red);
    a.transform().localPosition = {1, 2, 3};
    a.transform().localScale = glm::vec3(2);
    // Multiplied channel by channel with the red material this gives (0.5, 0, 0, 1).
    a.tint = {0.5f, 1, 1, 1};
    MeshRenderer& b = Ball("b", red);
    b.visible = false;
    MeshRenderer& c = Ball("c", red);
    c.gameObject().SetActive(false);
    MeshRenderer& d = Ball("d", red);
    d.tint.a = 0.0f;

    const RenderFrame& frame = Build();
    ASSERT_EQ(frame.meshes.size(), 1u) << "invisible, hidden and fully transparent ones are left out";
    const MeshDraw& m = frame.meshes[0];
    EXPECT_EQ(m.color, glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(m.model, a.transform().localToWorld());
    EXPECT_FLOAT_EQ(m.specular, 0.5f);
    EXPECT_FLOAT_EQ(m.emission, 0.25f);
    EXPECT_EQ(m.mesh, a.mesh);

    // The material is shared: one change shows on every user.
    red->color = {0, 1, 0, 1};
    b.visible = true;
    // Now a and b are both drawn, so index 1 is b, which has no tint of its own and shows the
    // plain new green.
    EXPECT_EQ(Build().meshes.size(), 2u);
    EXPECT_EQ(Build().meshes[1].color, glm::vec4(0, 1, 0, 1));

    scene().Remove(a.gameObject());
    Frames(1);
    ASSERT_EQ(Build().meshes.size(), 1u);
    // Ball makes a new sphere on each call, so comparing mesh pointers tells b from the removed a.
    EXPECT_EQ(Build().meshes[0].mesh, b.mesh);
}

TEST_F(PresentationTest, LinesAndTextsArePlacedInTheWorld) {
    GameObject& gun = Make("gun");
    gun.transform().localPosition = {0, 1, 0};
    auto& laser = gun.AddComponent<Line>();
    laser.pointA = {0, 0, 0};
    // These points are in the gun's own space: with the gun at y = 1 they become (0, 1, 0) and (0,
    // 1, 5). The beam below sets worldSpace and keeps its points as given.
    laser.pointB = {0, 0, 5};
    auto& beam = Make("beam").AddComponent<Line>();
    beam.worldSpace = true;
    beam.pointA = {1, 1, 1};
    beam.pointB = {2, 2, 2};

    GameObject& virus = Make("virus");
    virus.transform().localPosition = {4, 5, 6};
    virus.transform().localScale = glm::vec3(3);
    // The number sits at its parent's origin, so it appears at (4, 5, 6), and it inherits the
    // scale of 3, which turns its height of 0.5 into 1.5.
    GameObject& number = scene().CreateObject("numberText", &virus.transform());
    auto& text = number.AddComponent<WorldText>();
    text.text = "12";
    text.height = 0.5f;
    auto& mesh = Make("bossText").AddComponent<TextMesh>();
    mesh.text = "BOSS";
    mesh.fontSize = 20;
    // 20 * 0.5 / 10 gives the height 1.0 expected below.
    mesh.characterSize = 0.5f;
    Make("empty").AddComponent<WorldText>();

    const RenderFrame& frame = Build();
    ASSERT_EQ(frame.lines.size(), 2u);
    EXPECT_EQ(frame.lines[0].a, glm::vec3(0, 1, 0));
    EXPECT_EQ(frame.lines[0].b, glm::vec3(0, 1, 5));
    EXPECT_EQ(frame.lines[1].b, glm::vec3(2, 2, 2));
    ASSERT_EQ(frame.texts.size(), 2u) << "an empty text shows nothing";
    EXPECT_EQ(frame.texts[0].text, "12");
    EXPECT_EQ(frame.texts[0].position, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(frame.texts[0].height, 1.5f) << "height times the object's scale";
    EXPECT_FLOAT_EQ(frame.texts[1].height, 1.0f) << "font size x character size / 10";
}

TEST_F(PresentationTest, UiDrawsParentsFirstThenChildrenBySiblingOrderSkippingHiddenOnes) {
    GameObject& panel = UiBox("panel", {1, 0, 0, 1});
    UiBox("back", {0, 1, 0, 1}, &panel);
    GameObject& front = UiBox("front", {0, 0, 1, 1}, &panel);
    front.GetComponent<ScreenRect>()->order = -1;  // drawn before its earlier sibling
    UiBox("hidden", {1, 1, 1, 1}, &panel).SetActive(false);
    GameObject& hud = UiBox("hud", {1, 1, 0, 1});
    // Lower than the panel's order, so the later-created hud comes first. The whole sequence is
    // hud, panel, front, back: order counts among siblings, and a child never precedes its parent.
    hud.GetComponent<ScreenRect>()->order = -5;
    const RenderFrame& frame = Build();
    ASSERT_EQ(frame.ui.size(), 4u);
    EXPECT_EQ(frame.ui[0].color, glm::vec4(1, 1, 0, 1)) << "the lower-ordered root first";
    EXPECT_EQ(frame.ui[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(frame.ui[2].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(frame.ui[3].color, glm::vec4(0, 1, 0, 1));
    // Hiding the panel takes its children with it, which leaves only the hud.
    panel.SetActive(false);
    EXPECT_EQ(Build().ui.size(), 1u);
}

TEST_F(PresentationTest, LabelsAreAlignedByTheirMeasuredWidthAndScaleWithTheScreen) {
    GameObject& o = scene().CreateObject("scoreText");
    auto& rect = o.AddComponent<ScreenRect>();
    rect.sizeDelta = {400, 50};  // x from 440 to 840 at the reference size
    auto& label = o.AddComponent<Label>();
    label.text = "1234";
    label.fontSize = 40;
    label.shadow = false;
    // Asks the same backend that the layout measures with, so the expected positions hold whatever
    // its width estimate is. At 0.55 of the font size per character this is 4 * 0.55 * 40 = 88,
    // which puts the left edge at 596 when centred and at 752 when right-aligned.
    const float width = screen().TextWidth("1234", 40, false);
    struct Case {
        TextAlign align;
        float left;
    } cases[] = {
        {TextAlign::Left, 440}, {TextAlign::Center, 640 - width / 2}, {TextAlign::Right, 840 - width}};
    for (const Case& c : cases) {
        label.align = c.align;
        const RenderFrame& frame = Build();
        ASSERT_EQ(frame.ui.size(), 1u);
        EXPECT_EQ(frame.ui[0].kind, UiDraw::Kind::Text);
        EXPECT_EQ(frame.ui[0].text, "1234");
        EXPECT_NEAR(frame.ui[0].min.x, c.left, 1e-3f);
        EXPECT_NEAR(frame.ui[0].max.x - frame.ui[0].min.x, width, 1e-3f);
    }
    // Half the reference size of 1280 x 720 in both directions, so the font size of 40 must come
    // out as 20.
    screen().SetScreenSize({640, 360});
    label.shadow = true;
    const RenderFrame& half = Build();
    ASSERT_EQ(half.ui.size(), 2u) << "shadow, then text";
    EXPECT_FLOAT_EQ(half.ui[1].fontSize, 20.0f);
    // The three channels add up to almost nothing, so the first of the two draws is the dark
    // shadow and the text lands on top of it.
    EXPECT_LT(half.ui[0].color.r + half.ui[0].color.g + half.ui[0].color.b, 0.01f);
}

TEST_F(PresentationTest, ShownTextsListWhatAPlayerCanReadByObjectName) {
    GameObject& score = scene().CreateObject("scoreText");
    score.AddComponent<ScreenRect>();
    score.AddComponent<Label>().text = "120";
    Make("numberText").AddComponent<WorldText>().text = "8";
    GameObject& hidden = scene().CreateObject("levelText");
    hidden.AddComponent<Label>().text = "Level 3";
    hidden.SetActive(false);
    Make("blank").AddComponent<Label>();
    const std::vector<ShownText> texts = presentation().ShownTexts();
    // The inactive label and the one with no text are both left out, as a player could read
    // neither.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].name, "scoreText");
    EXPECT_EQ(texts[0].text, "120");
    EXPECT_EQ(texts[1].name, "numberText");
}

TEST_F(PresentationTest, FramesReachTheRendererOnlyWhenRenderingIsOn) {
    Ball("ball", MakeMaterial("white", glm::vec4(1)));
    Frames(2);
    // Without renderEnabled the engine still runs its frames but hands none to the backend.
    EXPECT_EQ(screen().FramesDrawn(), 0);
    engine->renderEnabled = true;
    Frames(2);
    EXPECT_EQ(screen().FramesDrawn(), 2);
    EXPECT_EQ(screen().LastFrame().meshes.size(), 1u);
    EXPECT_EQ(presentation().lastFrame().meshes.size(), 1u);
}

TEST_F(PresentationTest, ACustomCursorIsDrawnOnTopWithItsClickPointAtTheMouse) {
    UiBox("panel", {1, 0, 0, 1});
    engine->input().PointerDown({300, 200});
    Frames(1);
    EXPECT_EQ(Build().ui.size(), 1u) << "the system cursor is the window's business";
    // The second argument is the click point inside the 32-pixel image. At (16, 16) it is the
    // centre, so the crosshair must lie evenly around the mouse; a click point of (0, 0) would
    // shift its middle to about (316, 216).
    presentation().cursor.SetImage({CursorShape::Crosshair, 32.0f, {1, 1, 1, 1}}, {16, 16});
    const RenderFrame& frame = Build();
    ASSERT_GT(frame.ui.size(), 1u);
    EXPECT_EQ(frame.ui[0].color, glm::vec4(1, 0, 0, 1)) << "the UI first, the cursor over it";
    glm::vec2 lo(1e9f), hi(-1e9f);
    // Entry 0 is the panel; the rest belong to the cursor, which may take several draws. Both
    // corners go into both bounds because a draw's min need not be the smaller one.
    for (std::size_t i = 1; i < frame.ui.size(); ++i) {
        lo = glm::min(lo, glm::min(frame.ui[i].min, frame.ui[i].max));
        hi = glm::max(hi, glm::max(frame.ui[i].min, frame.ui[i].max));
    }
    EXPECT_NEAR((lo.x + hi.x) / 2, 300.0f, 1.0f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 200.0f, 1.0f);
    EXPECT_FALSE(presentation().cursor.systemCursorShown());
    presentation().cursor.visible = false;
    // Hiding the custom cursor removes all of its draws, so only the panel remains.
    EXPECT_EQ(Build().ui.size(), 1u);
}

}  // namespace
}  // namespace gf::test
