// The game scene "FPS" as built by the content: everything the level's components reach is there and named
// for its field, the level starts, viruses arrive and bounce inside the arena, and the overlay works.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "content/tuning/Guns.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Tuning.h"
#include "controls/GunTouchController.h"
#include "controls/OurCamera.h"
#include "controls/TouchField.h"
#include "frontend/LevelLoader.h"
#include "frontend/UIManager.h"
#include "hazards/Ground.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/CameraMath.h"
#include "platform/Input.h"
#include "platform/ParticleEffect.h"
#include "platform/Presentation.h"
#include "platform/Ui.h"
#include "platform/UiSystem.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "views/CameraFit.h"
#include "weapons/Weapon.h"

namespace gf::test {
namespace {

// Opens the game scene afresh for each test, lets it run with Frames or RunFor or by pressing
// buttons through the input, and then reads the result back from the components. The GameManager
// found in SetUp is the way in: the weapon, the spawner, the panels and the labels are reached
// through its fields, while other objects are looked up by name. The score is a static value that
// outlives a scene, so tests write it directly. Layout tests resize the screen and run a frame
// before they read the camera or the UI. Two tests play on into a newly loaded scene and must look
// the manager up again there.
class FpsSceneTest : public GameScenesTest {
protected:
    void SetUp() override {
        Open("FPS");
        gm = FindComponent<GameManager>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use gm
        // without checking it again.
        ASSERT_NE(gm, nullptr);
    }

    // Searches the scene on each call, because viruses come and go. Take a new list after running
    // frames rather than keeping the old pointers.
    std::vector<Virus*> Viruses() const { return engine->scene().FindAll<Virus>(); }

    // A plain pointer that is not cleared when its scene is replaced. Tests that change scene keep
    // a Ref beside it to see the old manager go.
    GameManager* gm = nullptr;
};

TEST_F(FpsSceneTest, EveryObjectTheLevelReachesIsThereAndNamedForItsField) {
    const Weapon& w = *gm->weapon;
    const LevelSpawner& spawner = *gm->levelSpawner;
    const UIManager& ui = *gm->uIManager;
    const LevelLoader& ll = *gm->ll;
    // The expected name and the name found are both kept as text, so a failed comparison prints
    // the two side by side.
    struct Field {
        std::string field, object;
    };
    // The list is written by hand, so a new reference field needs its own row. Some names stand
    // twice because two fields reach the same-named object: scoreText and scoreAnim both expect
    // "scoreText", for instance, and newHS and hsAnim both expect "newHS".
    const Field fields[] = {
        {"nISkipLevel", NameOf(gm->nISkipLevel)},
        {"bossLevelUI", NameOf(gm->bossLevelUI)},
        {"skipLevel", NameOf(gm->skipLevel)},
        {"tutorailUI", NameOf(gm->tutorailUI)},
        {"vD", NameOf(gm->vD)},
        {"cc", NameOf(gm->cc)},
        {"levelSlider", NameOf(gm->levelSlider)},
        {"scoreText", NameOf(gm->scoreText)},
        {"ammoText", NameOf(gm->ammoText)},
        {"coinText", NameOf(gm->coinText)},
        {"levelNoText", NameOf(gm->levelNoText)},
        {"finishPanel", NameOf(gm->finishPanel)},
        {"finishLevelText", NameOf(gm->finishLevelText)},
        {"finishCoinText", NameOf(gm->finishCoinText)},
        {"sensiSlider", NameOf(gm->sensiSlider)},
        {"newHS", NameOf(gm->newHS)},
        {"newHS", NameOf(gm->hsAnim)},
        {"pUIAnim", NameOf(gm->pUIAnim)},
        {"ammoText", NameOf(gm->ammoAnimator)},
        {"lowAmmo", NameOf(gm->lowAmmo)},
        {"normalSpawners", NameOf(gm->normalSpawners)},
        {"blM", NameOf(gm->blM)},
        {"gtc", NameOf(gm->gtc)},
        {"levelSpawner", NameOf(gm->levelSpawner)},
        {"scoreText", NameOf(gm->scoreAnim)},
        {"weapon", NameOf(gm->weapon)},
        {"uIManager", NameOf(gm->uIManager)},
        {"fireWorks", NameOf(gm->fireWorks)},
        {"ourCamera", NameOf(gm->ourCamera)},
        {"ll", NameOf(gm->ll)},
        {"fpsCam", NameOf(w.fpsCam)},
        {"touchField", NameOf(w.touchField)},
        {"crossHair", NameOf(w.crossHair)},
        {"gameManager", NameOf(w.gameManager)},
        {"weapon", NameOf(w.anim)},
        {"parentAnim", NameOf(w.parentAnim)},
        {"machineGun", NameOf(w.machineGun)},
        {"mGStand", NameOf(w.mGStand)},
        {"leftPos", NameOf(spawner.leftPos)},
        {"rightPos", NameOf(spawner.rightPos)},
        {"endGame", NameOf(spawner.endGame)},
        {"gameManager", NameOf(spawner.gameManager)},
        {"mainUI", NameOf(ui.mainUI)},
        {"deadUI", NameOf(ui.deadUI)},
        {"levelName", NameOf(ui.levelName)},
        {"scoreText", NameOf(ui.scoreText)},
        {"highScoreText", NameOf(ui.highScoreText)},
        {"loadingScreen", NameOf(ll.loadingScreen)},
        {"allObjects", NameOf(ll.allObjects)},
        {"slider", NameOf(ll.slider)},
        {"progressText", NameOf(ll.progressText)},
        {"weaponHOlder", NameOf(gm->gtc->weaponHOlder)},
        {"touchField", NameOf(gm->gtc->touchField)},
        {"ourCamera", NameOf(gm->ourCamera->anim)},
    };
    // A non-fatal check, so one run reports all the wrongly named objects instead of stopping at
    // the first.
    for (const Field& f : fields) EXPECT_EQ(f.object, f.field);
    // Sharing the death screen's "scoreText" name, the display's label is still its own object.
    EXPECT_NE(gm->scoreText.get(), ui.scoreText.get());
}

TEST_F(FpsSceneTest, TheGunListAndTheVirusListsAreComplete) {
    const Weapon& w = *gm->weapon;
    // The gun table sets the expected length. The weapon's lists run in parallel, with entry i of
    // each belonging to gun i, so adding a gun means extending them all.
    const std::size_t guns = guns::kGuns.size();
    ASSERT_GE(guns, 5u);
    EXPECT_EQ(w.damages.size(), guns);
    EXPECT_EQ(w.fireRates.size(), guns);
    EXPECT_EQ(w.gunSoundNames.size(), guns);
    ASSERT_EQ(w.gunModels.size(), guns);
    ASSERT_EQ(w.bulletPoses.size(), guns);
    ASSERT_EQ(w.muzzleFlashs.size(), guns);
    ASSERT_EQ(w.impactEffects.size(), guns);
    for (std::size_t i = 0; i < guns; ++i) {
        // The index is part of each name: for i = 3 the loop expects gunModels3, bulletPoses3,
        // muzzleFlashs3 and the sound Gun3.
        const std::string n = std::to_string(i);
        EXPECT_GT(w.fireRates[i], 0) << n;
        EXPECT_EQ(NameOf(w.gunModels[i]), "gunModels" + n);
        EXPECT_EQ(NameOf(w.bulletPoses[i]), "bulletPoses" + n);
        EXPECT_EQ(NameOf(w.muzzleFlashs[i]), "muzzleFlashs" + n);
        EXPECT_NE(w.impactEffects[i], nullptr) << n;
        EXPECT_EQ(w.gunSoundNames[i], "Gun" + n);
        // Only the selected gun shows.
        EXPECT_EQ(w.gunModels[i]->activeSelf(), i == 0) << n;
    }
    EXPECT_EQ(guns::kGuns[0].price, 0);

    const LevelSpawner& spawner = *gm->levelSpawner;
    // Without this check two empty lists would pass the size comparison below.
    ASSERT_FALSE(spawner.leftViruses.empty());
    EXPECT_EQ(spawner.leftViruses.size(), spawner.rightViruses.size());
    EXPECT_GT(spawner.timeBtwVirus, 0.0f);
}

TEST_F(FpsSceneTest, TheLevelStartsWithItsLabels) {
    // Labels are read after two frames, so that work done as the level starts up is included.
    Frames(2);
    EXPECT_EQ(gm->levelNoText->text, "Level 1");
    EXPECT_EQ(gm->ammoText->text, "111");
    EXPECT_EQ(gm->scoreText->text, "0");
    EXPECT_FLOAT_EQ(gm->levelSlider->maxValue, 5.0f);
    EXPECT_TRUE(gm->active);
    // A first game shows the hint; the death screen, finish and pause panels wait.
    EXPECT_TRUE(gm->tutorailUI->activeInHierarchy());
    // Asks about the whole chain of parents, so a panel hidden through its parent counts as hidden
    // too.
    EXPECT_FALSE(gm->finishPanel->activeInHierarchy());
    EXPECT_FALSE(gm->uIManager->deadUI->activeInHierarchy());
    EXPECT_FALSE(Named("pausePanel")->activeInHierarchy());
    // The first scene to open carries the two services.
    EXPECT_TRUE(AudioManager::instance);
    EXPECT_TRUE(AdManager::instance);
}

TEST_F(FpsSceneTest, VirusesArriveAndBounceInsideTheArena) {
    const float wall = layout::kWallInnerX;
    float highest = 0.0f;
    bool moving = false;
    // Counts sightings, not viruses: one that lives for 100 frames adds 100. It shows at the end
    // that the checks in the loop had something to check.
    int seen = 0;
    // 1200 frames are 20 seconds at 60 frames a second. The first half leaves time for viruses to
    // arrive, and the second half measures the bouncing.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        for (Virus* v : Viruses()) {
            ++seen;
            const glm::vec3 p = v->transform().position();
            const float r = v->circleCollider->radius;
            // This is the height of the centre, with the ground at y = 0. The small slack allows
            // for slight overlap in the physics without letting a virus sink through.
            EXPECT_GT(p.y, -0.1f) << "fell through the ground at frame " << frame;
            // A virus still gliding in may be beyond the wall; once it can collide it stays between them.
            if (v->started() && v->circleCollider->shapeEnabled() && v->setVel) {
                EXPECT_LT(std::abs(p.x), wall + 0.05f) << "escaped at frame " << frame;
            }
            if (frame >= 60 * 10) {
                // Measures the gap under the virus, not its centre. A virus of radius 1 with its
                // centre at 3 is 2 units clear of the ground, so a big one lying still cannot pass
                // for a bounce.
                highest = std::max(highest, p.y - r);
                // Stays true once set: a single speed reading above 0.5 is enough, so the slow top
                // of a bounce does no harm.
                moving = moving || glm::length(v->rb->velocity()) > 0.5f;
            }
        }
    }
    EXPECT_GT(seen, 0);
    EXPECT_GT(highest, 1.0f) << "no virus left the ground";
    EXPECT_TRUE(moving);
    // The static count of balls is compared with the spawner's own limit once, after the 20
    // seconds.
    EXPECT_LE(LevelState::noOfBalls, gm->levelSpawner->maxNoOfBallScene);
}

TEST_F(FpsSceneTest, ButtonsLieAboveTheTouchFieldAndPauseWorks) {
    Frames(2);
    Presentation& p = engine->presentation();
    // The UI is built before it is asked what lies under a point.
    p.BuildFrame();
    const ScreenRect& pause = *Named("pauseButton")->GetComponent<ScreenRect>();
    const glm::vec2 onPause = pause.ScreenRectPixels().center();
    EXPECT_EQ(p.ui().HitTest(onPause), Named("pauseButton"));
    // The middle of the screen and the display's panels let a drag through to the field.
    for (const char* over : {"", "scorePanel", "ammoPanel", "tutorailUI"}) {
        // A named panel is tested at its centre. The remaining case takes half the screen size,
        // which is (640, 360) on a 1280 by 720 screen.
        const glm::vec2 at = *over ? Named(over)->GetComponent<ScreenRect>()->ScreenRectPixels().center()
                                   : screen().ScreenSize() * 0.5f;
        const GameObject* hit = p.ui().HitTest(at);
        ASSERT_NE(hit, nullptr) << over;
        // What is hit must be the touch field itself, so a panel drawn over it may not catch the
        // pointer, or aiming would stop wherever a finger crossed it.
        EXPECT_NE(hit->GetComponent<TouchField>(), nullptr) << over;
    }

    // The press is held for one frame before its release, so the button sees the two in different
    // frames. Two more frames let the click take effect.
    engine->input().PointerDown(onPause);
    Frames(1);
    engine->input().PointerUp();
    Frames(2);
    // Game time stands still here, yet frames still run and the UI still answers; otherwise the
    // resume button below could not be pressed.
    EXPECT_EQ(engine->time().timeScale, 0.0f);
    EXPECT_TRUE(Named("pausePanel")->activeInHierarchy());

    const ScreenRect& resume = *Named("resumeButton")->GetComponent<ScreenRect>();
    // Built again because the pause panel has just appeared, and the press needs the place of the
    // button on it.
    p.BuildFrame();
    engine->input().PointerDown(resume.ScreenRectPixels().center());
    Frames(1);
    engine->input().PointerUp();
    Frames(2);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    EXPECT_FALSE(Named("pausePanel")->activeInHierarchy());
}

TEST_F(FpsSceneTest, TheWholeArenaStaysInViewOnWideAndTallScreens) {
    const glm::vec2 screens[] = {
        {1280.0f, 720.0f}, {720.0f, 1280.0f}, {1080.0f, 2400.0f}, {2400.0f, 1080.0f}};
    for (const glm::vec2 s : screens) {
        screen().SetScreenSize(s);
        // The camera is fitted to the screen while a frame runs, so one must pass between the
        // resize and the measuring.
        Frames(1);
        const Camera* camera = Camera::Main(engine->scene());
        ASSERT_NE(camera, nullptr);
        // The four corners are enough: a flat rectangle in front of the camera projects to a shape
        // with straight sides, so if its corners are on the screen, so is all of it.
        for (const float x : {-layout::kWallInnerX, layout::kWallInnerX})
            for (const float y : {0.0f, 6.0f}) {
                // The result is in pixels of the given screen size, with y growing upwards.
                const glm::vec3 at = WorldToScreen(camera->view(), s, {x, y, layout::kLaneZ});
                EXPECT_GE(at.x, 0.0f) << s.x << "x" << s.y;
                EXPECT_LE(at.x, s.x) << s.x << "x" << s.y;
                EXPECT_GE(at.y, 0.0f) << s.x << "x" << s.y;
                EXPECT_LE(at.y, s.y) << s.x << "x" << s.y;
            }
    }
}

// Held upright, a phone shows the field from wall to wall across nearly its whole width, and the height the
// field does not need is shared out: the sky over the highest germ (up to the top bar) and the ground under
// the lane's foot (down to the ammunition panel) are about as tall as each other, rather than a tall band of
// empty sky over a field pushed down towards the thumb. Landscape screens keep the view they always had.
TEST_F(FpsSceneTest, TallScreensFillTheirWidthWithTheFieldAndLandscapeKeepsItsView) {
    const tuning::VirusKind& big = tuning::kVirusKinds[tuning::kBig];
    // The top edge of the highest big germ: its centre is at the top of a bounce or at the spawn
    // point, whichever is higher, and one radius is added. With a radius of 1, an apex height of 5
    // and a spawn height of 7, that is max(6, 7) + 1 = 8.
    const float highest = std::max(big.radius + tuning::ApexHeight(big), layout::kLeftSpawn.y) + big.radius;
    // Returns how far up the screen the lane's foot stands, as a share of its height. It also
    // leaves the screen at size s, and the portrait loop below relies on that.
    const auto footShare = [&](glm::vec2 s) {
        screen().SetScreenSize(s);
        Frames(1);
        const Camera* camera = Camera::Main(engine->scene());
        // Dividing by the height makes different screens comparable: 180 pixels on a 720 high
        // screen is 0.25.
        return WorldToScreen(camera->view(), s, {0.0f, 0.0f, layout::kLaneZ}).y / s.y;
    };
    const float landscapeFoot = footShare({1280.0f, 720.0f});
    for (const glm::vec2 s :
         {glm::vec2(1280, 720), glm::vec2(844, 390), glm::vec2(2400, 1080), glm::vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        screen().SetScreenSize(s);
        Frames(1);
        const Camera* camera = Camera::Main(engine->scene());
        // Exact values show that landscape fitting adds nothing, even on the 4:3 screen, the
        // narrowest in this list.
        EXPECT_FLOAT_EQ(camera->fieldOfView, layout::kCameraFov);
        EXPECT_FLOAT_EQ(camera->shiftY, 0.0f);
    }
    for (const glm::vec2 s : {glm::vec2(390, 844), glm::vec2(1080, 2340), glm::vec2(1080, 1920),
                              glm::vec2(1080, 2520), glm::vec2(720, 1280)}) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        const float foot = footShare(s);
        // The field must stand higher on a tall screen than in landscape, which is what keeps it
        // away from the thumb.
        EXPECT_GT(foot, landscapeFoot);
        const Camera* camera = Camera::Main(engine->scene());
        const float left = WorldToScreen(camera->view(), s, {-layout::kWallInnerX, 0.0f, layout::kLaneZ}).x;
        const float right = WorldToScreen(camera->view(), s, {layout::kWallInnerX, 0.0f, layout::kLaneZ}).x;
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(right, s.x);
        // On a screen 390 pixels wide, the walls must be at least 343.2 pixels apart.
        EXPECT_GE((right - left) / s.x, 0.88f);
        UiSystem& ui = engine->presentation().ui();
        // Laid out for this size explicitly, so that the panel edges and the projected points are
        // measured on the same screen.
        ui.Layout(s);
        // The starting values are the screen's top and bottom edges, which the loop replaces with
        // the bar's lower edge and the ammunition panel's upper edge.
        float barBottom = s.y, ammoTop = 0.0f;
        for (const UiSystem::Node& n : ui.nodes()) {
            if (n.object->name == "levelPanel") barBottom = n.rect.min.y;
            if (n.object->name == "ammoPanel") ammoTop = n.rect.max.y;
        }
        // The outer two points are one radius in from the walls, as near as a germ's centre can
        // get. The height already includes the radius above the centre.
        for (const float x : {-layout::kWallInnerX + big.radius, 0.0f, layout::kWallInnerX - big.radius})
            EXPECT_LT(WorldToScreen(camera->view(), s, {x, highest, layout::kLaneZ}).y, barBottom);
        // The free band between the bar and the highest germ, again as a share of the screen
        // height.
        const float sky =
            barBottom / s.y - WorldToScreen(camera->view(), s, {0.0f, highest, layout::kLaneZ}).y / s.y;
        const float ground = foot - ammoTop / s.y;
        // Both bands must be positive for the ratio below to mean anything.
        EXPECT_GT(sky, 0.0f);
        EXPECT_GT(ground, 0.0f);
        // Dividing the larger by the smaller treats both bands alike. Shares of 0.10 and 0.12 give
        // 1.2 and pass, while 0.10 and 0.13 give 1.3 and fail.
        EXPECT_LT(std::max(sky, ground) / std::min(sky, ground), 1.25f)
            << "sky " << sky << ", ground " << ground;
    }
}

// The skip offer and its hint, once shown, leave the theme's name sign beside the arena readable.
TEST_F(FpsSceneTest, TheSkipOfferAndItsHintLeaveTheThemeSignReadable) {
    // Switched on by hand, so the layout can be tested without playing until the offer comes up.
    gm->skipLevel->SetActive(true);
    gm->nISkipLevel->SetActive(true);
    const GameObject* board = nullptr;
    for (const auto& o : engine->scene().objects())
        if (o->name == "signBoard" && o->activeInHierarchy()) board = o.get();
    ASSERT_NE(board, nullptr);
    for (const glm::vec2 s :
         {glm::vec2{1280.0f, 720.0f}, glm::vec2{844.0f, 390.0f}, glm::vec2{2400.0f, 1080.0f}}) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        screen().SetScreenSize(s);
        Frames(1);
        const Camera* camera = Camera::Main(engine->scene());
        ASSERT_NE(camera, nullptr);
        // The board's box on the screen: its eight corners projected.
        Rect sign{glm::vec2(1e9f), glm::vec2(-1e9f)};
        // The matrix carries the board's position, turn and scale, so the corners of a unit cube,
        // half a unit from its middle, land on the board's real corners.
        const glm::mat4 m = board->transform().localToWorld();
        for (const float x : {-0.5f, 0.5f})
            for (const float y : {-0.5f, 0.5f})
                for (const float z : {-0.5f, 0.5f}) {
                    const glm::vec3 p =
                        WorldToScreen(camera->view(), s, glm::vec3(m * glm::vec4(x, y, z, 1.0f)));
                    // The upright box around the corners covers at least the board's outline, so a
                    // slanted board makes the test stricter, not looser.
                    sign.min = glm::min(sign.min, glm::vec2(p));
                    sign.max = glm::max(sign.max, glm::vec2(p));
                }
        UiSystem& ui = engine->presentation().ui();
        ui.Layout(s);
        for (const UiSystem::Node& n : ui.nodes()) {
            if (n.object->name != "skipLevel" && n.object->name != "nISkipLevel") continue;
            // Boxes must cross on both axes to overlap. The comparisons are strict, so two that
            // just share an edge count as apart.
            const bool overlap = n.rect.min.x < sign.max.x && n.rect.max.x > sign.min.x &&
                                 n.rect.min.y < sign.max.y && n.rect.max.y > sign.min.y;
            EXPECT_FALSE(overlap) << n.object->name;
        }
    }
}

TEST_F(FpsSceneTest, AShotAtAVirusHitsItAndTheCrosshairShowsWhere) {
    // Wait for a virus that can be hit, then point the gun at it the way the touch aiming would.
    Virus* target = nullptr;
    // Waits up to 600 frames, or 10 seconds, and stops at the first frame that has a virus able to
    // collide.
    for (int i = 0; i < 60 * 10 && !target; ++i) {
        Frames(1);
        for (Virus* v : Viruses())
            if (v->started() && v->circleCollider->shapeEnabled() && v->setVel) target = v;
    }
    ASSERT_NE(target, nullptr);
    Weapon& w = *gm->weapon;
    GunTouchController& gtc = *gm->gtc;
    // A few frames of re-aiming: the muzzle moves a little as the holder turns.
    for (int i = 0; i < 6; ++i) {
        // Measured from gun 0, the one selected when the scene opens.
        const glm::vec3 from = w.bulletPoses[0]->transform().position();
        // No frame runs between tries that miss, so the target stays where it is and its pointer
        // stays good. Each try measures again from where the last turn left the muzzle.
        const glm::vec3 d = target->transform().position() - from;
        // Yaw is zero along +z and grows towards +x, and the factor turns radians into degrees: an
        // offset of (1, 0, 1) gives 45.
        gtc.yaw = std::atan2(d.x, d.z) * 57.29578f;
        // The sign is turned round because a negative pitch looks up: an offset of (0, 1, 1) gives
        // -45. The square root is the distance along the ground.
        gtc.pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
        // Turning the holder takes effect at once, which the ray cast below needs. The
        // controller's angles were set to the same values, so the two agree when the next frame
        // runs.
        gm->gtc->weaponHOlder->transform().SetEulerAngles({gtc.pitch, gtc.yaw, 0.0f});
        RayHit hit;
        // The ray starts at the muzzle but follows the camera's forward direction. Any virus will
        // do, since another may float in front of the target.
        if (engine->physics().CastRay(from, w.fpsCam->transform().forward(), 100.0f, hit) && hit.object &&
            hit.object->GetComponent<Virus>()) {
            // The crosshair sits where the gun's ray meets the virus, as the main camera sees it.
            Frames(1);
            const Camera* camera = Camera::Main(engine->scene());
            const glm::vec2 marker = w.crossHair->GetComponent<ScreenRect>()->ScreenRectPixels().center();
            const glm::vec3 expected = camera->WorldToScreen(hit.point);
            // The 40 pixels leave room for what moves in the frame between the ray cast and the
            // reading of the marker.
            EXPECT_NEAR(marker.x, expected.x, 40.0f);
            EXPECT_NEAR(marker.y, expected.y, 40.0f);
            return;
        }
    }
    FAIL() << "the aimed ray never met the virus";
}

TEST_F(FpsSceneTest, AScoreChangePopsTheLabelAndSettlesBack) {
    Frames(2);
    // Read before the score changes, so the pop and the return are measured against the label's
    // own size.
    const float rest = gm->scoreText->fontSize;
    // Both values are static. The sum goes from 0 to 12, and the flag tells the manager that it
    // has changed.
    GameManager::currScore += 12;
    GameManager::addScore = true;
    Frames(3);
    EXPECT_EQ(gm->scoreText->text, "12");
    EXPECT_GT(gm->scoreText->fontSize, rest * 1.05f);
    // Three frames have run since the flag was set, so a count of one shows that the effect is not
    // started again on each frame.
    EXPECT_EQ(gm->vD->timesPlayed(), 1);
    EXPECT_EQ(gm->cc->timesPlayed(), 1);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(gm->scoreText->fontSize, rest);
}

TEST_F(FpsSceneTest, AWonLevelShowsTheFinishPanelAndFireworks) {
    Frames(2);
    // A Ref turns false once its object is gone, which the plain pointer gm cannot show.
    const Ref<GameManager> first = gm->Self<GameManager>();
    gm->LevelComplete();
    RunFor(3.5);
    EXPECT_FALSE(gm->uIManager->mainUI->activeInHierarchy());
    EXPECT_TRUE(gm->finishPanel->activeInHierarchy());
    // The panel names the level to come: level 1 was won, so it says 2.
    EXPECT_EQ(gm->finishLevelText->text, "Level 2");
    EXPECT_NE(gm->finishCoinText->text, "0");
    EXPECT_TRUE(gm->fireWorks->playing());
    RunFor(5.0);
    // The next level's scene has replaced this one.
    GameManager* next = FindComponent<GameManager>();
    ASSERT_NE(next, nullptr);
    // The old manager is gone by now, so from here on gm must not be used.
    EXPECT_FALSE(first);
    EXPECT_EQ(next->levelNoText->text, "Level 2");
}

TEST_F(FpsSceneTest, ALostLevelOpensTheDeathScreenWhoseButtonsWork) {
    Frames(2);
    GameManager::currScore = 40;
    const Ref<GameManager> first = gm->Self<GameManager>();
    gm->GameOver();
    RunFor(1.5);
    const UIManager& ui = *gm->uIManager;
    EXPECT_TRUE(ui.deadUI->activeInHierarchy());
    EXPECT_FALSE(ui.mainUI->activeInHierarchy());
    EXPECT_EQ(ui.levelName->text, "Level 1");
    EXPECT_EQ(ui.scoreText->text, "SCORE 40");
    // A first game has no earlier best, so 40 becomes the high score and the label and animation
    // below announce it.
    EXPECT_EQ(ui.highScoreText->text, "40");
    EXPECT_EQ(gm->newHS->text, "New Best");
    EXPECT_TRUE(gm->hsAnim->GetBool("NewHS"));

    engine->presentation().BuildFrame();
    engine->input().PointerDown(
        Named("restartButton")->GetComponent<ScreenRect>()->ScreenRectPixels().center());
    Frames(1);
    engine->input().PointerUp();
    Frames(3);
    GameManager* again = FindComponent<GameManager>();
    ASSERT_NE(again, nullptr);
    // Shows that restarting loads a new scene rather than resetting the old manager.
    EXPECT_FALSE(first);
    EXPECT_TRUE(again->active);
    // The score is static and was set to 40 above, so it does not vanish with the scene: the
    // restart has to clear it.
    EXPECT_EQ(again->scoreText->text, "0");
}

}  // namespace
}  // namespace gf::test
