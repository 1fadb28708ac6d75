// ThemeSelect: set-up, purchase and selection of a theme entry.
#include "frontend/ThemeSelect.h"

#include "content/sound/SoundNames.h"
#include "core/SettingKeys.h"
#include "frontend/ShopEntry.h"
#include "frontend/UIManager.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "services/AudioManager.h"

namespace gf {

void ThemeSelect::OnCreate() {
    Settings& store = settings();
    if (themeMoneytext) themeMoneytext->text = FormatInt(themeMoney);
    // The index comes first: the ownership key and the comparison with the stored theme below both
    // depend on it.
    themeNo = EntryIndex(*this);
    if (isUnlocked || store.GetInt(keys::ThemeUnlocked(themeNo)) == 1) Unlocked();
    int selected = store.GetInt(keys::Theme);
    // Each entry corrects an out-of-range number for itself, but only entry 0 logs it, so the
    // warning is not repeated per entry. Entry 0 then stores 0 through Selected().
    if (selected < 0 || selected >= EntryCount(*this)) {
        if (themeNo == 0)
            log().Warning("Stored theme " + FormatInt(selected) +
                          " is not in the theme list; selecting theme 0");
        selected = 0;
    }
    if (themeNo == selected) Selected();
}

void ThemeSelect::Unlocked() {
    if (buyPanel) buyPanel->SetActive(false);
    if (uIManager) uIManager->SetCoin();
}

void ThemeSelect::BuyTheme() {
    Settings& store = settings();
    AudioManager* audio = AudioManager::instance.get();
    const int coins = store.GetInt(keys::TotallCoins);
    // At a price of 100, 100 coins are refused and 101 buy the theme, leaving 1.
    if (coins <= themeMoney) {
        if (audio) audio->PlayUninterupted(sounds::Error);
        return;
    }
    if (audio) audio->PlayUninterupted(sounds::Buy);
    store.SetInt(keys::TotallCoins, SatSub(coins, themeMoney));
    store.SetInt(keys::ThemeUnlocked(themeNo), 1);
    // Runs after the new balance is stored, because SetCoin reads the coins back from the
    // settings.
    Unlocked();
}

// Changes this entry only; UIManager::SelectTheme first calls UnSelected on its listed entries, so
// that one stays marked.
void ThemeSelect::Selected() {
    // Unlike the gun entry, always audible.
    sound::PlayUninterupted(sounds::Select);
    if (selectText) selectText->text = "Selected";
    if (selectButton) selectButton->interactable = false;
    settings().SetInt(keys::Theme, themeNo);
}

void ThemeSelect::UnSelected() {
    if (selectText) selectText->text = "Select";
    if (selectButton) selectButton->interactable = true;
}

}  // namespace gf
