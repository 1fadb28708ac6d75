// GunSelect: set-up, purchase and selection of a gun entry.
#include "frontend/GunSelect.h"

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

// Sets up one gun entry of the shop, sells the gun and marks it selected, with the settings store
// carrying the choice between entries. OnCreate has to find gunNo first, since the ownership key
// and the selection test both use it. Ownership found at set-up and a purchase both end in
// Unlocked, while Selected changes only its own entry's button and caption.
void GunSelect::OnCreate() {
    Settings& store = settings();
    if (gunMoneytext) gunMoneytext->text = FormatInt(gunMoney);
    gunNo = EntryIndex(*this);
    if (isUnlocked || store.GetInt(keys::GunUnlocked(gunNo)) == 1) Unlocked();
    int selected = store.GetInt(keys::GunNo);
    if (selected < 0 || selected >= EntryCount(*this)) {
        // Each entry repeats this check, so only entry 0 warns; its Selected call then stores 0
        // over the bad index.
        if (gunNo == 0)
            log().Warning("Stored gun " + FormatInt(selected) + " is not in the gun list; selecting gun 0");
        selected = 0;
    }
    if (gunNo == selected) Selected();
}

void GunSelect::Unlocked() {
    if (buyPanel) buyPanel->SetActive(false);
    if (uIManager) uIManager->SetCoin();
}

void GunSelect::BuyGun() {
    Settings& store = settings();
    AudioManager* audio = AudioManager::instance.get();
    const int coins = store.GetInt(keys::TotallCoins);
    // At a price of 100, 100 coins are refused and 101 leave 1.
    if (coins <= gunMoney) {
        if (audio) audio->PlayUninterupted(sounds::Error);
        return;
    }
    if (audio) audio->PlayUninterupted(sounds::Buy);
    store.SetInt(keys::TotallCoins, SatSub(coins, gunMoney));
    store.SetInt(keys::GunUnlocked(gunNo), 1);
    // Comes after both writes, so the coin display is refreshed once the price is taken.
    Unlocked();
}

void GunSelect::Selected() {
    // Play, not PlayUninterupted: after a game over the choice is made in silence.
    sound::Play(sounds::Select);
    if (selectText) selectText->text = "Selected";
    if (selectButton) selectButton->interactable = false;
    settings().SetInt(keys::GunNo, gunNo);
}

void GunSelect::UnSelected() {
    if (selectText) selectText->text = "Select";
    if (selectButton) selectButton->interactable = true;
}

}  // namespace gf
