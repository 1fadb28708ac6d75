// MenuManager: the main menu — high score, games played, aiming sensitivity, mute, links and quit.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AnimationController;
class Label;
class Slider;

class MenuManager : public Component {
public:
    Ref<Label> highScoreText;
    Ref<Label> gamePlayedText;
    /// The aiming-sensitivity slider; its range is set in the scene.
    Ref<Slider> sensitivity;
    /// Shows the slider's value with no decimals.
    Ref<Label> sensiText;
    /// The mute button's animation, bool parameter "Mute".
    Ref<AnimationController> muteAnim;

    void OnStart() override;
    void OnFrame() override;

    /// Plays "Click" (whatever the state of the level).
    void Click();
    /// Stores the slider's value as "Sensitivity".
    void SetSensi();
    /// Toggles the audio manager's mute for the rest of the run.
    void Mute();
    /// Click, then close the application.
    void Quit();
    /// Click, then open the studio's social-media page.
    void Instagram();
    /// Click, then open the privacy policy.
    void PP();

private:
    void ShowSensitivity();
};

}  // namespace gf
