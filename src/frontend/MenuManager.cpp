// MenuManager: menu set-up, the sensitivity slider, mute and the link and quit buttons.
#include "frontend/MenuManager.h"

#include "content/sound/SoundNames.h"
#include "core/AnimatorParams.h"
#include "core/SettingKeys.h"
#include "frontend/Links.h"
#include "platform/AnimationController.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"

namespace gf {

namespace {
constexpr int kTargetFrameRate = 60;
}  // namespace

void MenuManager::OnStart() {
    time().targetFrameRate = kTargetFrameRate;
    if (AudioManager* audio = AudioManager::instance.get()) {
        // Coming back from a level: the next level starts its loop afresh, and the menu music from the top.
        audio->loop2Playing = false;
        audio->loop1Playing = false;
        audio->Stop(sounds::Loop1);
        audio->Stop(sounds::Loop2);
        audio->PlayUninterupted(sounds::MainMenu);
    }
    if (highScoreText) highScoreText->text = FormatInt(settings().GetInt(keys::HighScore));
    if (gamePlayedText) gamePlayedText->text = FormatInt(settings().GetInt(keys::GamesPlayed));
    // Without notifying: placing the slider is no choice of the player's and stores nothing.
    if (sensitivity)
        sensitivity->SetValueWithoutNotify(
            keys::UsableSensitivity(settings().GetFloat(keys::Sensitivity, keys::kSensitivityDefault)));
}

void MenuManager::OnFrame() {
    ShowSensitivity();
}

void MenuManager::ShowSensitivity() {
    if (sensitivity && sensiText) sensiText->text = FormatFixed(sensitivity->value(), 0);
}

void MenuManager::Click() {
    sound::PlayUninterupted(sounds::Click);
}

void MenuManager::SetSensi() {
    if (!sensitivity) return;
    settings().SetFloat(keys::Sensitivity, sensitivity->value());
    ShowSensitivity();
}

void MenuManager::Mute() {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    audio->mute = !audio->mute;
    if (muteAnim) muteAnim->SetBool(params::Mute, audio->mute);
}

void MenuManager::Quit() {
    Click();
    engine().app().Quit();
}

void MenuManager::Instagram() {
    Click();
    engine().app().OpenUrl(links::kSocialProfileUrl);
}

void MenuManager::PP() {
    Click();
    engine().app().OpenUrl(links::kPrivacyPolicyUrl);
}

}  // namespace gf
