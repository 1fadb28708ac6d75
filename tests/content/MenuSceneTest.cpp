// The main menu as built by the content, and the way from it into the game scene.
#include <gtest/gtest.h>

#include <string>

#include "content/ContentFixture.h"
#include "content/sound/SoundBank.h"
#include "core/SettingKeys.h"
#include "frontend/MenuManager.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "platform/Camera.h"
#include "platform/CameraMath.h"
#include "platform/Input.h"
#include "platform/Presentation.h"
#include "platform/Ui.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/GameSounds.h"

namespace gf::test {
namespace {

class MenuSceneTest : public GameScenesTest {
protected:
    void SetUp() override {
        Open("Menu");
        menu = FindComponent<MenuManager>();
        ASSERT_NE(menu, nullptr);
        Frames(2);
    }

    /// A finger's tap on a named element, through the real pointer path.
    void Tap(const std::string& name) {
        engine->presentation().BuildFrame();
        GameObject* target = Named(name);
        ASSERT_NE(target, nullptr) << name;
        engine->input().PointerDown(target->GetComponent<ScreenRect>()->ScreenRectPixels().center());
        Frames(1);
        engine->input().PointerUp();
        Frames(1);
    }

    const Label& LabelOf(const std::string& name) { return *Named(name)->GetComponent<Label>(); }

    MenuManager* menu = nullptr;
};

TEST_F(MenuSceneTest, AFirstRunShowsItsDefaultsAndStartsTheMenuMusic) {
    EXPECT_EQ(NameOf(menu->highScoreText), "highScoreText");
    EXPECT_EQ(NameOf(menu->gamePlayedText), "gamePlayedText");
    EXPECT_EQ(NameOf(menu->sensitivity), "sensitivity");
    EXPECT_EQ(NameOf(menu->sensiText), "sensiText");
    EXPECT_EQ(NameOf(menu->muteAnim), "muteAnim");
    EXPECT_EQ(menu->highScoreText->text, "0");
    EXPECT_EQ(menu->gamePlayedText->text, "0");
    EXPECT_EQ(menu->sensiText->text, "5");
    EXPECT_FLOAT_EQ(menu->sensitivity->minValue, 1.0f);
    EXPECT_FLOAT_EQ(menu->sensitivity->maxValue, 15.0f);
    EXPECT_EQ(LabelOf("title").text, "GERMFALL");
    EXPECT_GE(engine->telemetry().soundsStarted["MainMenu"], 1);
}

// Headless, as here, the sounds are never heard: names and settings only, no clip made. A run that can be
// heard gets each sound's recipe instead, its clip made after the first frame.
// The germs around the title are wholly in the picture on phones held either way: upright, the view widens to
// take them in; wide screens keep the view they always had.
TEST_F(MenuSceneTest, TheTitleGermsStayInViewOnTallAndWideScreens) {
    for (const glm::vec2 s : {glm::vec2(1280, 720), glm::vec2(844, 390), glm::vec2(390, 844),
                              glm::vec2(1080, 2340), glm::vec2(1080, 1920), glm::vec2(1080, 2520)}) {
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        screen().SetScreenSize(s);
        Frames(1);
        const Camera* camera = Camera::Main(engine->scene());
        ASSERT_NE(camera, nullptr);
        if (s.x > s.y) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
        }
        int germs = 0;
        for (const auto& o : engine->scene().objects()) {
            if (o->name != "decorVirus") continue;
            ++germs;
            // Whole, spikes and all: a germ cut by the screen's edge reads as a layout slip.
            const Rect box = ScreenBoxOf(*o, camera->view(), s);
            EXPECT_GT(box.min.x, 0.0f) << germs;
            EXPECT_LT(box.max.x, s.x) << germs;
            EXPECT_GT(box.min.y, 0.0f) << germs;
            EXPECT_LT(box.max.y, s.y) << germs;
        }
        EXPECT_GT(germs, 0);
    }
}

TEST_F(MenuSceneTest, TheServicesCarryEverySoundAsTheSoundTableHasIt) {
    ASSERT_TRUE(AudioManager::instance);
    ASSERT_TRUE(AdManager::instance);
    const std::vector<SoundDef> table = GameSoundRecipes();
    const std::vector<Sound>& sounds = AudioManager::instance->sounds;
    const std::vector<Sound> audible = GameSounds(true);
    ASSERT_EQ(sounds.size(), table.size());
    ASSERT_EQ(audible.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (const Sound* s : {&sounds[i], &audible[i]}) {
            EXPECT_EQ(s->name, table[i].name);
            EXPECT_EQ(s->volume, table[i].volume) << table[i].name;
            EXPECT_EQ(s->pitch, table[i].pitch) << table[i].name;
            EXPECT_EQ(s->loop, table[i].loop) << table[i].name;
            EXPECT_EQ(s->variation, table[i].variation) << table[i].name;
            EXPECT_EQ(s->clip, nullptr) << table[i].name;
        }
        EXPECT_FALSE(sounds[i].make) << table[i].name;
        EXPECT_TRUE(audible[i].make) << table[i].name;
    }
    Frames(3);
    EXPECT_EQ(AudioManager::instance->sounds[0].clip, nullptr);
    EXPECT_TRUE(AudioManager::instance->clipsReady());
}

TEST_F(MenuSceneTest, SliderMuteAndLinksAnswerTheirControls) {
    menu->sensitivity->SetValue(9.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(engine->settings().GetFloat(keys::Sensitivity, 0.0f), 9.0f);
    EXPECT_EQ(menu->sensiText->text, "9");

    Tap("muteAnim");
    Frames(1);
    EXPECT_TRUE(AudioManager::instance->mute);
    EXPECT_TRUE(menu->muteAnim->GetBool("Mute"));
    EXPECT_EQ(LabelOf("muteAnim").text, "MUTED");

    Tap("instagramButton");
    Tap("ppButton");
    EXPECT_EQ(engine->app().openedUrls.size(), 2u);
    Tap("quitButton");
    EXPECT_TRUE(engine->app().quitRequested);
}

TEST_F(MenuSceneTest, PlayLoadsTheGameSceneBehindTheLoadingScreenKeepingTheFirstServices) {
    const AudioManager* first = AudioManager::instance.get();
    Tap("playButton");
    EXPECT_TRUE(Named("loadingScreen")->activeInHierarchy());
    RunFor(2.0);
    EXPECT_EQ(engine->scenes().activeName(), "FPS");
    ASSERT_NE(FindComponent<GameManager>(), nullptr);
    // The game scene's own copy stepped aside: one manager, the menu's, still in charge.
    EXPECT_EQ(AudioManager::instance.get(), first);
    EXPECT_EQ(engine->scene().FindAll<AudioManager>().size(), 1u);
    EXPECT_EQ(engine->scene().FindAll<AdManager>().size(), 1u);
}

}  // namespace
}  // namespace gf::test
