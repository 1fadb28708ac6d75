// The game scene's HUD on the screens players hold: every panel inside the safe area and clear of the others
// for each phone and desktop shape, long numbers inside their boxes, and edge markers for bombs out of sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "content/tuning/Palette.h"
#include "core/SettingKeys.h"
#include "frontend/UIManager.h"
#include "hazards/Bomb.h"
#include "hazards/BombSpawner.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "platform/Camera.h"
#include "platform/Presentation.h"
#include "platform/SafeArea.h"
#include "platform/SaveNotice.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "platform/WorldText.h"
#include "views/BombMarkers.h"
#include "views/FloatLanes.h"

namespace gf::test {
namespace {

bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class HudLayoutTest : public GameScenesTest {
protected:
    void SetUp() override {
        Open("FPS");
        gm = FindComponent<GameManager>();
        ASSERT_NE(gm, nullptr);
        Frames(2);
    }
    Rect RectOf(const std::string& name) const {
        const GameObject* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<ScreenRect>()->ScreenRectPixels() : Rect{};
    }
    GameManager* gm = nullptr;
};

TEST_F(HudLayoutTest, EveryPanelStaysInsideTheSafeAreaAndClearOfTheOthersOnEachShape) {
    struct Shape {
        const char* what;
        glm::vec2 screen;
        SafeInsets insets;
    };
    const Shape shapes[] = {
        {"desktop 16:9", {1280, 720}, {}},
        {"phone landscape 16:9", {1920, 1080}, {}},
        {"phone landscape 19.5:9, notch left and right", {2532, 1170}, {141, 0, 141, 63}},
        {"phone landscape 21:9", {2520, 1080}, {}},
        {"small phone landscape", {844, 390}, {47, 0, 47, 21}},
        {"phone portrait 9:16", {1080, 1920}, {}},
        {"phone portrait 19.5:9, notch and home bar", {1170, 2532}, {0, 141, 0, 102}},
        {"small phone portrait", {390, 844}, {0, 47, 0, 34}},
        {"phone portrait 9:21", {1080, 2520}, {0, 120, 0, 90}},
    };
    // The boss tag and the boss panels show on boss levels only: shown here so they are laid out too, one
    // boss's hint panel at a time (a level has one boss).
    gm->bossLevelUI->SetActive(true);
    gm->tutorailUI->SetActive(true);
    for (const char* bossPanelName : {"spawnerBossPanel", "bl2", "bl3"}) {
        SCOPED_TRACE(bossPanelName);
        GameObject* bossPanel = Named(bossPanelName);
        ASSERT_NE(bossPanel, nullptr);
        bossPanel->SetActive(true);
        const std::vector<std::string> top = {"scorePanel",  "levelPanel",  "coinPanel",
                                              "pauseButton", "bossLevelUI", bossPanelName};
        const std::vector<std::string> all = {"scorePanel", "levelPanel",  "coinPanel",   "pauseButton",
                                              "ammoPanel",  "bossLevelUI", bossPanelName, "tutorailUI"};
        for (const Shape& s : shapes) {
            SCOPED_TRACE(s.what);
            screen().SetScreenSize(s.screen);
            engine->renderer().SetSafeArea(s.insets);
            Frames(1);
            const Rect safe = SafeRect(s.screen, s.insets);
            for (const std::string& name : all) EXPECT_TRUE(Inside(RectOf(name), safe)) << name;
            for (std::size_t i = 0; i < top.size(); ++i)
                for (std::size_t j = i + 1; j < top.size(); ++j)
                    EXPECT_FALSE(Overlap(RectOf(top[i]), RectOf(top[j]))) << top[i] << " and " << top[j];
            // Sized from the short side: a phone's panels are as big, against its short side, as on a
            // desktop.
            const float shortSide = std::min(s.screen.x, s.screen.y);
            EXPECT_NEAR(RectOf("scorePanel").size().y / shortSide, 68.0f / 720.0f, 0.02f);
        }
        bossPanel->SetActive(false);
    }
}

// While saves fail, the notice is up over every scene: inside the safe area, clear of every panel of the
// level's HUD (boss levels' too), with both its lines inside it and drawn at a readable size.
TEST_F(HudLayoutTest, TheSaveNoticeStaysClearOfThePanelsOnEachShape) {
    struct Shape {
        const char* what;
        glm::vec2 screen;
        SafeInsets insets;
    };
    const Shape shapes[] = {
        {"desktop 16:9", {1280, 720}, {}},
        {"phone landscape 19.5:9, notch left and right", {2532, 1170}, {141, 0, 141, 63}},
        {"small phone landscape", {844, 390}, {47, 0, 47, 21}},
        {"phone portrait 9:16", {1080, 1920}, {}},
        {"phone portrait 19.5:9, notch and home bar", {1170, 2532}, {0, 141, 0, 102}},
        {"small phone portrait", {390, 844}, {0, 47, 0, 34}},
        {"small phone portrait, no insets", {390, 844}, {}},
    };
    gm->bossLevelUI->SetActive(true);
    for (const char* boss : {"spawnerBossPanel", "bl2", "bl3"})
        if (GameObject* panel = Named(boss)) panel->SetActive(true);
    gm->tutorailUI->SetActive(true);
    SaveNotice notice;
    notice.Update(scene(), true);
    Frames(1);
    const std::vector<std::string> panels = {"scorePanel", "levelPanel",  "coinPanel",  "pauseButton",
                                             "ammoPanel",  "bossLevelUI", "tutorailUI", "spawnerBossPanel",
                                             "bl2",        "bl3"};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        screen().SetScreenSize(s.screen);
        engine->renderer().SetSafeArea(s.insets);
        Frames(1);
        const Rect box = RectOf("saveNotice");
        EXPECT_TRUE(Inside(box, SafeRect(s.screen, s.insets)));
        for (const std::string& name : panels) EXPECT_FALSE(Overlap(box, RectOf(name))) << name;
        const RenderFrame& frame = engine->presentation().BuildFrame();
        for (const char* line : {kSaveNoticeText, kSaveNoticeRetrying}) {
            SCOPED_TRACE(line);
            const UiDraw* drawn = nullptr;
            for (const UiDraw& d : frame.ui)
                if (d.kind == UiDraw::Kind::Text && d.text == line) drawn = &d;
            ASSERT_NE(drawn, nullptr);
            EXPECT_TRUE(Inside({drawn->min, drawn->max}, box));
            // Not shrunk to fit: 20 reference pixels or more on that screen (the HUD's captions are 19).
            EXPECT_GE(drawn->fontSize, 20.0f / 720.0f * std::min(s.screen.x, s.screen.y));
        }
    }
    notice.Update(scene(), false);
    Frames(1);
    EXPECT_EQ(Named("saveNotice"), nullptr);
}

TEST_F(HudLayoutTest, TheLongestNumbersStayInsideTheirBoxesAndOffTheIcons) {
    struct Case {
        const char* label;
        const char* text;
        const char* icon;  // empty: none beside it
    };
    // Infinite ammunition, and balances and scores past level 1000 (the largest the display rule gives).
    const Case cases[] = {{"ammoText", "99999", "ammoIcon"},
                          {"ammoText", "2147483647", "ammoIcon"},
                          {"coinText", "2147483.65K", "coinIcon"},
                          {"scoreText", "2147483.647K", ""},
                          {"levelNoText", "Level 2147483648", ""}};
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(390, 844)}) {
        screen().SetScreenSize(size);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + " = " + c.text);
            Named(c.label)->GetComponent<Label>()->text = c.text;
            const RenderFrame& frame = engine->presentation().BuildFrame();
            const UiDraw* drawn = nullptr;
            for (const UiDraw& d : frame.ui)
                if (d.kind == UiDraw::Kind::Text && d.text == c.text && d.color.a > 0.9f) drawn = &d;
            ASSERT_NE(drawn, nullptr);
            const Rect box = RectOf(c.label);
            EXPECT_GE(drawn->min.x, box.min.x - 0.5f);
            EXPECT_LE(drawn->max.x, box.max.x + 0.5f);
            if (*c.icon) {
                EXPECT_GE(drawn->min.x, RectOf(c.icon).max.x);
            }
        }
    }
}

// The screens around play: every painted box of the death screen, the shop, the menu and the opening screen
// lies inside the safe area, and the death screen's cards stand apart, on phones held either way.
TEST_F(HudLayoutTest, TheFrontScreensFitEachPhoneShape) {
    struct Shape {
        const char* what;
        glm::vec2 screen;
        SafeInsets insets;
    };
    const Shape shapes[] = {{"desktop", {1280, 720}, {}},
                            {"landscape notch", {2532, 1170}, {141, 0, 141, 63}},
                            {"portrait 9:16", {1080, 1920}, {}},
                            {"portrait notch", {1170, 2532}, {0, 141, 0, 102}},
                            {"small portrait", {390, 844}, {0, 47, 0, 34}}};
    // Painted boxes under a root, skipping full-screen backgrounds that reach the edges on purpose.
    const auto checkUnder = [this](const char* rootName, const Rect& safe, glm::vec2 screen) {
        const GameObject* root = Named(rootName);
        ASSERT_NE(root, nullptr) << rootName;
        for (const UiSystem::Node& n : engine->presentation().ui().nodes()) {
            const GameObject* o = n.object;
            bool under = false;
            for (const GameObject* up = o; up;
                 up = up->transform().parent() ? &up->transform().parent()->gameObject() : nullptr)
                if (up == root) under = true;
            if (!under || !n.parts || !n.parts->image) continue;
            if (n.rect.size().x >= screen.x - 1.0f && n.rect.size().y >= screen.y - 1.0f) continue;
            EXPECT_TRUE(Inside(n.rect, safe)) << rootName << ": " << o->name;
        }
    };
    gm->GameOver();
    RunFor(1.5);
    ASSERT_TRUE(gm->uIManager->deadUI->activeInHierarchy());
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        screen().SetScreenSize(s.screen);
        engine->renderer().SetSafeArea(s.insets);
        Frames(1);
        const Rect safe = SafeRect(s.screen, s.insets);
        engine->presentation().BuildFrame();
        checkUnder("deadUI", safe, s.screen);
        EXPECT_FALSE(Overlap(RectOf("resultCard"), RectOf("upgradeCard")));
        gm->uIManager->weaponsPanel->SetActive(true);
        Frames(1);
        engine->presentation().BuildFrame();
        checkUnder("weaponsPanel", safe, s.screen);
        // Either way up, the balance stays in sight beside or above the shop rather than over its edge.
        {
            const GameObject* balance = gm->uIManager->deadUI->FindChild("coinPanel");
            ASSERT_NE(balance, nullptr);
            EXPECT_FALSE(
                Overlap(balance->GetComponent<ScreenRect>()->ScreenRectPixels(), RectOf("shopCard")));
        }
        gm->uIManager->weaponsPanel->SetActive(false);
    }
    for (const char* sceneName : {"Menu", "Opening"}) {
        Open(sceneName);
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::string(sceneName) + ", " + s.what);
            screen().SetScreenSize(s.screen);
            engine->renderer().SetSafeArea(s.insets);
            Frames(1);
            engine->presentation().BuildFrame();
            checkUnder(std::string(sceneName) == "Menu" ? "menuUI" : "openingUI",
                       SafeRect(s.screen, s.insets), s.screen);
        }
    }
}

// On a boss level the hint panel and the boss tag stand over the sky that germs fly through (in landscape the
// hint sits right above where they come in from the right): while a live germ's number is behind one, it
// turns see-through, and it comes back once no number has been behind it for a moment (germs passing behind
// it one after another must not make it blink).
TEST_F(HudLayoutTest, BossPanelsTurnSeeThroughWhileAGermsNumberIsBehindThem) {
    struct Shape {
        const char* what;
        glm::vec2 screen;
        SafeInsets insets;
    };
    const Shape shapes[] = {{"desktop", {1280, 720}, {}},
                            {"small phone landscape", {844, 390}, {47, 0, 47, 21}},
                            {"notched phone landscape", {2532, 1170}, {141, 0, 141, 63}}};
    const char* hints[] = {"spawnerBossPanel", "bl2", "bl3"};
    int coveredFrames = 0;
    for (int turn = 0; turn < 3; ++turn) {
        for (const Shape& s : shapes) {
            SCOPED_TRACE(std::string(hints[turn]) + ", " + s.what);
            engine->scene().Clear();
            ResetSharedValues();
            engine->settings().SetInt(keys::LevelNo, 4);
            engine->settings().SetInt(keys::BossLevelNo, turn);
            screen().SetScreenSize(s.screen);
            engine->renderer().SetSafeArea(s.insets);
            Open("FPS");
            Frames(2);
            const GameObject* panels[] = {Named(hints[turn]), Named("bossLevelUI")};
            int behind[2] = {}, clear[2] = {};
            float lastAlpha[2] = {1.0f, 1.0f};
            const GameManager* level = FindComponent<GameManager>();
            ASSERT_NE(level, nullptr);
            // Nobody shoots, so a bomb ends the level in the end; the HUD goes with it.
            for (int frame = 0; frame < 60 * 30 && level->active; ++frame) {
                Frames(1);
                const Camera* camera = Camera::Main(scene());
                ASSERT_NE(camera, nullptr);
                for (int i = 0; i < 2; ++i) {
                    ASSERT_NE(panels[i], nullptr);
                    if (!panels[i]->activeInHierarchy()) continue;
                    const Rect panel = panels[i]->GetComponent<ScreenRect>()->ScreenRectPixels();
                    bool covered = false;
                    for (const Virus* v : scene().FindAll<Virus>()) {
                        if (v->called || v->gameObject().removing() || !v->numberText) continue;
                        const Rect number =
                            FloatLanes::ScreenBox(*camera, engine->renderer(), *v->numberText);
                        covered = covered || (number.size().x > 0.0f && Overlap(panel, number));
                    }
                    behind[i] = covered ? behind[i] + 1 : 0;
                    clear[i] = covered ? 0 : clear[i] + 1;
                    coveredFrames += covered;
                    const float alpha = panels[i]->GetComponent<Image>()->color.a;
                    const float built = i == 0 ? palette::kPanel.a : palette::kWarning.a;
                    // A quarter of a second to fade either way, after 0.3 s (18 frames) clear to come back.
                    if (behind[i] >= 15) {
                        ASSERT_LE(alpha, 0.3f * built) << panels[i]->name << " frame " << frame;
                    }
                    if (alpha > lastAlpha[i]) {
                        ASSERT_GE(clear[i], 18) << panels[i]->name << " came back too soon, frame " << frame;
                    }
                    if (clear[i] >= 18 + 15) {
                        ASSERT_FLOAT_EQ(alpha, built) << panels[i]->name << " frame " << frame;
                    }
                    lastAlpha[i] = alpha;
                }
            }
        }
    }
    EXPECT_GT(coveredFrames, 300) << "germs flew behind the panels";
}

TEST_F(HudLayoutTest, TheFirstBalloonBombOfALevelBringsAWarningOnce) {
    const BombSpawner* spawner = FindComponent<BombSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->ballon);
    GameObject* warning = Named("balloonWarning");
    ASSERT_NE(warning, nullptr);
    Frames(3);
    EXPECT_FALSE(warning->activeInHierarchy());
    GameObject& first = scene().Spawn(*spawner->ballon, {0.0f, 2.0f, 15.0f});
    Frames(2);
    EXPECT_TRUE(warning->activeInHierarchy());
    EXPECT_TRUE(Inside(RectOf("balloonWarning"), {{0, 0}, screen().ScreenSize()}));
    RunFor(3.2);
    EXPECT_FALSE(warning->activeInHierarchy());
    scene().Remove(first);
    scene().Spawn(*spawner->ballon, {0.0f, 2.0f, 15.0f});
    Frames(5);
    EXPECT_FALSE(warning->activeInHierarchy());
}

class BombMarkerTest : public HudLayoutTest {
protected:
    // A time bomb standing still (no body) where the camera sees the given pixel, at the lane's depth.
    Bomb& BombAt(glm::vec2 pixel) {
        GameObject& o = scene().CreateObject("testBomb");
        o.transform().SetPosition(WorldUnder(pixel));
        Bomb& b = o.AddComponent<Bomb>();
        b.timeBomb = true;
        b.timeT = 7;
        return b;
    }
    glm::vec3 WorldUnder(glm::vec2 pixel) {
        const Camera* camera = Camera::Main(engine->scene());
        const Ray ray = camera->ScreenToRay(pixel);
        return ray.origin + ray.direction * 14.0f;
    }
    std::vector<const GameObject*> Shown() {
        std::vector<const GameObject*> out;
        for (const auto& o : scene().objects())
            if (o->name == "bombMarker" && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    }
    std::string TextOf(const GameObject& marker) const {
        for (const Transform* c : marker.transform().children())
            if (const Label* l = c->gameObject().GetComponent<Label>(); l && !l->text.empty()) return l->text;
        return "";
    }
};

TEST_F(BombMarkerTest, ABombUnderAPanelGetsAMarkerBelowItWithItsCountdown) {
    for (const glm::vec2 size : {glm::vec2(1280, 720), glm::vec2(390, 844)}) {
        SCOPED_TRACE(size.x);
        screen().SetScreenSize(size);
        Frames(1);
        const Rect level = RectOf("levelPanel");
        Bomb& bomb = BombAt(level.center());
        Frames(1);
        const std::vector<const GameObject*> shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        const Rect marker = shown[0]->GetComponent<ScreenRect>()->ScreenRectPixels();
        EXPECT_LE(marker.max.y, level.min.y);
        EXPECT_NEAR(marker.center().x, level.center().x, 1.0f);
        EXPECT_EQ(TextOf(*shown[0]), "7");
        // In the open it needs none; gone, none either.
        bomb.transform().SetPosition(WorldUnder(size * 0.5f));
        Frames(1);
        EXPECT_TRUE(Shown().empty());
        bomb.transform().SetPosition(WorldUnder(level.center()));
        Frames(1);
        EXPECT_EQ(Shown().size(), 1u);
        scene().Remove(bomb.gameObject());
        Frames(2);
        EXPECT_TRUE(Shown().empty());
    }
}

TEST_F(BombMarkerTest, ABombOffTheScreenIsMarkedAtTheNearEdgeInsideTheSafeArea) {
    screen().SetScreenSize({2532, 1170});
    engine->renderer().SetSafeArea({141, 0, 141, 63});
    Frames(1);
    BombAt({-400.0f, 585.0f});
    Bomb& growing = BombAt({2532.0f + 400.0f, 585.0f});
    growing.timeBomb = false;
    Frames(1);
    const std::vector<const GameObject*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    const Rect safe = SafeRect({2532, 1170}, {141, 0, 141, 63});
    std::vector<std::string> texts;
    for (const GameObject* m : shown) {
        const Rect r = m->GetComponent<ScreenRect>()->ScreenRectPixels();
        EXPECT_TRUE(Inside(r, safe));
        EXPECT_TRUE(r.min.x < safe.min.x + 0.1f * 2532 || r.max.x > safe.max.x - 0.1f * 2532);
        texts.push_back(TextOf(*m));
    }
    // A growing bomb has no countdown: it warns.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "7"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "!"), texts.end());
}

}  // namespace
}  // namespace gf::test
