// UIManager: the interim death screen.
#include "frontend/UIManager.h"

#include <cstdint>

#include "level/SettingKeys.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"

namespace gf {

void UIManager::ShowDeadUI() {
    const Settings& store = settings();
    if (mainUI) mainUI->SetActive(false);
    if (levelText) levelText->text = "Level " + FormatInt(std::int64_t{store.GetInt(keys::LevelNo)} + 1);
    if (scoreText) scoreText->text = "SCORE " + FormatInt(store.GetInt(keys::LastScore));
    if (highScoreText) highScoreText->text = FormatThousands(store.GetInt(keys::HighScore), 3);
    if (deadPanel) deadPanel->SetActive(true);
}

void UIManager::RestartScene() {
    engine().scenes().Load("FPS");
}

// Filled by the death-screen work.
void UIManager::ShowRewardPanel() {}

void UIManager::Click() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayUninterupted("Click");
}

}  // namespace gf
