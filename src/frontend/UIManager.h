// UIManager: the death screen of a lost level. Interim: shows the level, the score and the high score; the
// shop and the reward panel are filled by the death-screen work.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class Label;

class UIManager : public Component {
public:
    /// The level's heads-up display; hidden by the death screen and at level complete.
    Ref<GameObject> mainUI;
    /// The death screen panel.
    Ref<GameObject> deadPanel;
    Ref<Label> levelText;
    Ref<Label> scoreText;
    Ref<Label> highScoreText;

    /// Hides the heads-up display and shows the death screen with "Level n", "SCORE s" and the high score.
    void ShowDeadUI();
    /// Loads the game scene "FPS" afresh: a new attempt.
    void RestartScene();
    /// The coin reward panel after a watched rewarded video. Filled by the death-screen work.
    void ShowRewardPanel();
    /// Plays "Click" (whatever the state of the level).
    void Click();
};

}  // namespace gf
