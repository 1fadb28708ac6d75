// Main menu: set-up from the store, the sensitivity slider and label, mute, and the link and quit buttons.
#include <memory>

#include "core/SettingKeys.h"
#include "frontend/Links.h"
#include "frontend/MenuManager.h"
#include "level/GameManager.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// Builds a minimal main menu in code and checks what it shows, stores and plays. BuildMenu creates
// the widgets and, the first time, an audio manager with short silent clips. The menu sets itself
// up in the first frame after that, so stored values must be written before BuildMenu and results
// read after Frames. Sound is observed through play counts and flags on the sources, settings
// through the engine's store, and links and quitting through records kept by the engine's app
// object.
Sound Named(const char* name, bool loop) {
    Sound s;
    s.name = name;
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(1000, 0);
    s.clip = clip;
    s.loop = loop;
    return s;
}

// The extra template keyword is required because the type AddComponent returns depends on T.
template <class T>
Ref<T> AddOn(Scene& s, const char* name) {
    return s.CreateObject(name).AddComponent<T>().template Self<T>();
}

class MenuManagerTest : public EngineTest {
protected:
    MenuManagerTest() {
        // These shared values are static and outlive a single test's engine, so each test has to
        // begin from a reset state.
        AudioManager::ResetShared();
        GameManager::ResetShared();
    }
    ~MenuManagerTest() override { AudioManager::ResetShared(); }

    Settings& store() { return engine->settings(); }

    void BuildMenu() {
        scene().Build([&](Scene& s) {
            // A second BuildMenu in the same test keeps the first manager, so its flags and play
            // counts carry over as they would on a return to the menu.
            if (!AudioManager::instance) {
                audio = AddOn<AudioManager>(s, "AudioManager");
                // The order matters: Source looks sounds up by position, with 0 the menu music, 1
                // the first loop and 3 the click.
                audio->sounds = {Named("MainMenu", true), Named("Loop1", true), Named("Loop2", true),
                                 Named("Click", false)};
            }
            menu = AddOn<MenuManager>(s, "MenuManager");
            menu->highScoreText = AddOn<Label>(s, "highScoreText");
            menu->gamePlayedText = AddOn<Label>(s, "gamePlayedText");
            menu->sensitivity = AddOn<Slider>(s, "sensitivity");
            menu->sensitivity->minValue = 1.0f;
            menu->sensitivity->maxValue = 10.0f;
            menu->sensiText = AddOn<Label>(s, "sensiText");
            menu->muteAnim = AddOn<AnimationController>(s, "muteAnim");
        });
    }
    AudioSource& Source(int i) { return *audio->sounds.at(static_cast<std::size_t>(i)).source; }

    Ref<AudioManager> audio;
    Ref<MenuManager> menu;
};

TEST_F(MenuManagerTest, FirstRunShowsZerosAndSensitivityFiveWithoutStoringIt) {
    engine->time().targetFrameRate = 30;
    BuildMenu();
    Frames(1);
    EXPECT_EQ(engine->time().targetFrameRate, 60);
    EXPECT_EQ(menu->highScoreText->text, "0");
    EXPECT_EQ(menu->gamePlayedText->text, "0");
    EXPECT_FLOAT_EQ(menu->sensitivity->value(), 5.0f);
    EXPECT_EQ(menu->sensiText->text, "5");
    // The 5 is only a default for display; reading it must not write it to the store.
    EXPECT_FALSE(store().Find(keys::Sensitivity).has_value());
    EXPECT_TRUE(menu->muteAnim->history().empty());
}

TEST_F(MenuManagerTest, StoredValuesAreShownAsPlainIntegers) {
    store().SetInt(keys::HighScore, 123456);
    store().SetInt(keys::GamesPlayed, 17);
    store().SetFloat(keys::Sensitivity, 7.4f);
    BuildMenu();
    Frames(1);
    EXPECT_EQ(menu->highScoreText->text, "123456");
    EXPECT_EQ(menu->gamePlayedText->text, "17");
    EXPECT_FLOAT_EQ(menu->sensitivity->value(), 7.4f);
    EXPECT_EQ(menu->sensiText->text, "7");
}

TEST_F(MenuManagerTest, OpeningTheMenuClearsTheLevelMusicAndRestartsTheMenuMusic) {
    BuildMenu();
    Frames(1);
    audio->loop1Playing = true;
    audio->PlayUninterupted("Loop1");
    BuildMenu();  // back in the menu
    Frames(1);
    EXPECT_FALSE(audio->loop1Playing);
    EXPECT_FALSE(audio->loop2Playing);
    EXPECT_FALSE(Source(1).playing());
    // One play for each opening of the menu. A count of 1 would mean the music was left running
    // instead of being started again.
    EXPECT_EQ(Source(0).timesPlayed(), 2);
    EXPECT_TRUE(Source(0).playing());
}

TEST_F(MenuManagerTest, LabelFollowsTheSliderEveryFrameAndSetSensiStoresIt) {
    BuildMenu();
    Frames(1);
    menu->sensitivity->SetValue(8.6f);
    Frames(1);
    // 8.6 shows as 9, so the label rounds to the nearest integer; cutting off the decimals would
    // give 8.
    EXPECT_EQ(menu->sensiText->text, "9");
    EXPECT_FALSE(store().Find(keys::Sensitivity).has_value());
    menu->sensitivity->SetValue(3.2f);
    // No frame runs between moving the slider and reading the label, so the 3 must already be
    // there when this call returns.
    menu->SetSensi();
    EXPECT_FLOAT_EQ(store().GetFloat(keys::Sensitivity, 0.0f), 3.2f);
    EXPECT_EQ(menu->sensiText->text, "3");
}

TEST_F(MenuManagerTest, MuteTogglesTheManagerAndTheButtonAnimation) {
    BuildMenu();
    Frames(1);
    menu->Mute();
    EXPECT_TRUE(audio->mute);
    EXPECT_TRUE(menu->muteAnim->GetBool("Mute"));
    // The manager's flag changes within the call, but the source is checked only after a frame has
    // passed it on.
    Frames(1);
    EXPECT_TRUE(Source(0).mute);
    menu->Mute();
    EXPECT_FALSE(audio->mute);
    EXPECT_FALSE(menu->muteAnim->GetBool("Mute"));
    // Not stored: it lasts for the run only.
    EXPECT_TRUE(store().All().empty());
}

TEST_F(MenuManagerTest, LinkAndQuitButtonsClickFirst) {
    BuildMenu();
    Frames(1);
    menu->Instagram();
    menu->PP();
    EXPECT_EQ(engine->app().openedUrls,
              (std::vector<std::string>{links::kSocialProfileUrl, links::kPrivacyPolicyUrl}));
    EXPECT_FALSE(engine->app().quitRequested);
    menu->Quit();
    EXPECT_TRUE(engine->app().quitRequested);
    // One click for each of the three buttons pressed so far: Instagram, PP and Quit.
    EXPECT_EQ(Source(3).timesPlayed(), 3);
    // Clicks play after a game over too.
    GameManager::aMActive = false;
    menu->Click();
    EXPECT_EQ(Source(3).timesPlayed(), 4);
}

}  // namespace
}  // namespace gf::test
