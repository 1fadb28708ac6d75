// A small death screen for the shop tests: a UI manager with every display field, a weapon with three guns,
// gun and theme entries under a hidden shop panel, and an audio manager with silent clips of the shop's
// sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/SettingKeys.h"
#include "frontend/GunSelect.h"
#include "frontend/ThemeSelect.h"
#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "platform/Ui.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "support/AdsFixture.h"
#include "support/EngineFixture.h"
#include "weapons/Weapon.h"

namespace gf::test {

// Makes one second of silence: 1000 zero samples at 1000 samples a second.
inline std::shared_ptr<const AudioClip> ShopClip() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(1000, 0);
    return clip;
}

// Creates a named object with one component and returns a counted-on handle to that component
// rather than to the object. The template keyword before Self is required because the component's
// type depends on T.
template <class T>
Ref<T> Part(Scene& s, const std::string& name, Transform* parent = nullptr) {
    return s.CreateObject(name, parent).AddComponent<T>().template Self<T>();
}

/// A shop entry's scene parts.
struct EntryRig {
    Ref<GameObject> buyPanel;
    Ref<Button> select;
    Ref<Label> selectText, price;
};

class ShopTest : public EngineTest {
protected:
    // Builds at once, so each test body starts after the first frame, with the death screen hidden
    // and the shop closed.
    ShopTest() { Build(); }

    /// Starts again on an engine whose ad service follows `options`.
    void UseAds(const std::string& options) {
        // Shared values outlive an engine, so they are reset before the new one is made; otherwise
        // the second scene would start from what the first left behind. The old engine goes with
        // its scene here, so a test must not use references it took before this call.
        ResetSharedValues();
        engine = MakeAdsEngine(options);
        Build();
    }

    /// Builds the scene and runs its first frame.
    void Build() {
        // UseAds builds a second time. Without clearing, indices 0 to 2 would still name the
        // entries of the old scene.
        gunEntries.clear();
        themeEntries.clear();
        scene().Build([&](Scene& s) {
            auto& audio = s.CreateObject("AudioManager").AddComponent<AudioManager>();
            // These are the names that tests pass to Played.
            for (const char* name : {"Error", "Upgrade", "Reward", "PUCoin", "Click", "Select", "Buy"}) {
                Sound sound;
                sound.name = name;
                sound.clip = ShopClip();
                audio.sounds.push_back(sound);
            }
            weapon = Part<Weapon>(s, "weapon");
            // The index is the gun number: gun 0 has damage 1 and rate 6, gun 1 has 3 and 3, gun 2
            // has 2 and 8. Tests count upgrades from these numbers, so changing one changes what
            // they expect.
            weapon->damages = {1, 3, 2};
            weapon->fireRates = {6, 3, 8};
            ui = Part<UIManager>(s, "uIManager");
            UIManager& u = *ui;
            u.weapon = weapon;
            u.mainUI = s.CreateObject("mainUI").Self();
            u.deadUI = s.CreateObject("deadUI").Self();
            // Starts hidden, as during play; a test brings it up with ShowDeadUI.
            u.deadUI->SetActive(false);
            u.weaponsPanel = s.CreateObject("weaponsPanel").Self();
            // Has to be off before the first frame, since the entries below it are set up when it
            // is first shown. Left on, the tests could not see the state before set-up.
            u.weaponsPanel->SetActive(false);
            u.levelSlider = Part<Slider>(s, "levelSlider");
            u.deadUILS = Part<Slider>(s, "deadUILS");
            u.levelName = Part<Label>(s, "levelName");
            u.coinText = Part<Label>(s, "coinText");
            u.scoreText = Part<Label>(s, "scoreText");
            u.highScoreText = Part<Label>(s, "highScoreText");
            u.frUpgradeMoney = Part<Label>(s, "frUpgradeMoney");
            u.damageUpgradeMoney = Part<Label>(s, "damageUpgradeMoney");
            u.currDamageText = Part<Label>(s, "currDamageText");
            u.currFRText = Part<Label>(s, "currFRText");
            u.rewardMoneyText = Part<Label>(s, "rewardMoneyText");
            u.rewardButton = s.CreateObject("rewardButton").Self();
            u.rewardButton->SetActive(false);
            u.rewardPanel = s.CreateObject("rewardPanel").Self();
            u.rewardPanel->SetActive(false);
            u.collectButton = Part<Button>(s, "collectButton");
            u.frAlert = s.CreateObject("frAlert").Self();
            u.damageAlert = s.CreateObject("damageAlert").Self();

            // Both lists hang below the hidden panel, so opening that one object reaches all six
            // entries.
            Transform* panel = &u.weaponsPanel->transform();
            GameObject& guns = s.CreateObject("gunList", panel);
            GameObject& themes = s.CreateObject("themeList", panel);
            for (int i = 0; i < 3; ++i) {
                auto& g = s.CreateObject("gunSelects", &guns.transform()).AddComponent<GunSelect>();
                const EntryRig rig = Entry(s, g.gameObject());
                // Only the first entry is owned from the start; the others need a purchase or a
                // stored unlock.
                g.isUnlocked = i == 0;
                g.uIManager = ui;
                g.gunMoney = 100 * (i + 1);
                g.buyPanel = rig.buyPanel;
                g.selectButton = rig.select;
                g.selectText = rig.selectText;
                g.gunMoneytext = rig.price;
                // The same entry goes into two lists: the fixture's, which tests index, and the
                // manager's, which the shop works with. Both keep the order of the gun numbers.
                gunEntries.push_back(g.Self<GunSelect>());
                u.gunSelects.push_back(g.Self<GunSelect>());

                auto& t = s.CreateObject("themeSelects", &themes.transform()).AddComponent<ThemeSelect>();
                const EntryRig trig = Entry(s, t.gameObject());
                t.isUnlocked = i == 0;
                t.uIManager = ui;
                t.themeMoney = 1000 * (i + 1);
                t.buyPanel = trig.buyPanel;
                t.selectButton = trig.select;
                t.selectText = trig.selectText;
                t.themeMoneytext = trig.price;
                themeEntries.push_back(t.Self<ThemeSelect>());
                u.themeSelects.push_back(t.Self<ThemeSelect>());
            }
        });
        Frames(1);
    }

    Settings& store() { return engine->settings(); }
    // Indexing a map adds a zero for a missing key, so a sound that never started reads 0. A
    // misspelt name reads 0 as well, which makes an expectation of 0 easy to satisfy by mistake.
    int Played(const std::string& sound) { return engine->telemetry().soundsStarted[sound]; }
    /// The stored coins.
    void Coins(int coins) { store().SetInt(keys::TotallCoins, coins); }
    /// Opens the shop panel, which sets its entries up the first time.
    void OpenShop() { ui->weaponsPanel->SetActive(true); }

    // These handles are replaced on each Build and belong to the current engine's scene.
    Ref<Weapon> weapon;
    Ref<UIManager> ui;
    std::vector<Ref<GunSelect>> gunEntries;
    std::vector<Ref<ThemeSelect>> themeEntries;

private:
    // Builds the children that gun and theme entries have in common and leaves the wiring to the
    // caller, as the two components name their price fields differently.
    static EntryRig Entry(Scene& s, GameObject& entry) {
        EntryRig rig;
        rig.buyPanel = s.CreateObject("buyPanel", &entry.transform()).Self();
        GameObject& select = s.CreateObject("selectButton", &entry.transform());
        rig.select = select.AddComponent<Button>().Self<Button>();
        // The label sits on the same object as the button, so both are shown and hidden together.
        rig.selectText = select.AddComponent<Label>().Self<Label>();
        rig.selectText->text = "Select";
        // The price label is left without a text, which lets a test tell whether the entry has
        // been set up yet.
        rig.price = Part<Label>(s, "moneyText", &entry.transform());
        return rig;
    }
};

}  // namespace gf::test
