// The gun and theme entries of the shop: set-up when their panel first opens, purchases, selection through
// the shop, and what the next level's weapon makes of the choice.
#include <climits>
#include <ostream>
#include <string>

#include "frontend/ShopFixture.h"
#include "support/CaseNames.h"

namespace gf::test {
namespace {

using ShopEntryTest = ShopTest;

TEST_F(ShopEntryTest, AFirstRunOwnsOnlyTheMarkedEntriesAndSelectsTheFirstOfEach) {
    // Nothing is set up before the panel opens (after the game over).
    EXPECT_EQ(gunEntries[1]->gunMoneytext->text, "");
    OpenShop();
    // Entry i costs 100 * (i + 1) as a gun and 1000 * (i + 1) as a theme, so the last pair reads
    // "300" and "3000". The fixture marks only entry 0 as unlocked, which is why its buy panel
    // alone is hidden.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gunEntries[i]->gunNo, i);
        EXPECT_EQ(themeEntries[i]->themeNo, i);
        EXPECT_EQ(gunEntries[i]->gunMoneytext->text, std::to_string(100 * (i + 1)));
        EXPECT_EQ(themeEntries[i]->themeMoneytext->text, std::to_string(1000 * (i + 1)));
        EXPECT_EQ(gunEntries[i]->buyPanel->activeSelf(), i != 0) << i;
        EXPECT_EQ(themeEntries[i]->buyPanel->activeSelf(), i != 0) << i;
    }
    EXPECT_EQ(gunEntries[0]->selectText->text, "Selected");
    // The entry in use cannot be pressed again; its button comes back once another gun is
    // selected.
    EXPECT_FALSE(gunEntries[0]->selectButton->interactable);
    EXPECT_EQ(gunEntries[1]->selectText->text, "Select");
    EXPECT_EQ(themeEntries[0]->selectText->text, "Selected");
    EXPECT_EQ(store().GetInt(keys::GunNo), 0);
    EXPECT_EQ(store().GetInt(keys::Theme), 0);
}

TEST_F(ShopEntryTest, OwnershipAndTheSelectionComeFromTheStore) {
    store().SetInt(keys::GunUnlocked(2), 1);
    store().SetInt(keys::ThemeUnlocked(1), 5);  // only 1 means bought
    // Gun 2 is both bought and selected, while theme 1 is selected without counting as bought, so
    // the two states are seen to be read separately.
    store().SetInt(keys::GunNo, 2);
    store().SetInt(keys::Theme, 1);
    OpenShop();
    EXPECT_FALSE(gunEntries[2]->buyPanel->activeSelf());
    EXPECT_TRUE(themeEntries[1]->buyPanel->activeSelf());
    EXPECT_EQ(gunEntries[2]->selectText->text, "Selected");
    EXPECT_EQ(gunEntries[0]->selectText->text, "Select");
    // Selection does not test ownership.
    EXPECT_EQ(themeEntries[1]->selectText->text, "Selected");
}

TEST_F(ShopEntryTest, AStoredSelectionOutsideTheListFallsBackToTheFirstEntry) {
    // The fixture has three entries of each kind, so 0 to 2 are valid. 7 lies past the end and
    // INT_MIN is negative, which covers both sides of the range check. The store must be corrected
    // as well as the labels, or later readers would meet the bad number again.
    store().SetInt(keys::GunNo, 7);
    store().SetInt(keys::Theme, INT_MIN);
    OpenShop();
    EXPECT_EQ(gunEntries[0]->selectText->text, "Selected");
    EXPECT_EQ(themeEntries[0]->selectText->text, "Selected");
    EXPECT_EQ(store().GetInt(keys::GunNo), 0);
    EXPECT_EQ(store().GetInt(keys::Theme), 0);
    EXPECT_TRUE(engine->log().Contains("Stored gun 7 is not in the gun list; selecting gun 0"));
    EXPECT_TRUE(
        engine->log().Contains("Stored theme -2147483648 is not in the theme list; selecting theme 0"));
}

struct BuyCase {
    bool theme;
    int coins;
    bool bought;
};

// GoogleTest finds this overload through the argument's type and prints a failing case with it,
// for example "Gun Coins199" instead of raw bytes.
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << (c.theme ? "Theme" : "Gun") << " Coins" << c.coins;
}

class BuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, APurchaseNeedsStrictlyMoreCoinsThanThePriceAndLeavesTheSelection) {
    const BuyCase& c = GetParam();
    OpenShop();
    // The coins are stored after the panel has opened, so the purchase must read the balance when
    // it is pressed and not keep one from set-up.
    Coins(c.coins);
    // Both kinds buy entry 1, which the fixture prices at 100 * 2 for the gun and 1000 * 2 for the
    // theme.
    const int price = c.theme ? 2000 : 200;
    if (c.theme)
        themeEntries[1]->BuyTheme();
    else
        gunEntries[1]->BuyGun();
    const std::string key = c.theme ? keys::ThemeUnlocked(1) : keys::GunUnlocked(1);
    GameObject& buyPanel = c.theme ? *themeEntries[1]->buyPanel : *gunEntries[1]->buyPanel;
    if (c.bought) {
        EXPECT_EQ(Played("Buy"), 1);
        EXPECT_EQ(store().GetInt(keys::TotallCoins), c.coins - price);
        EXPECT_EQ(store().GetInt(key), 1);
        EXPECT_FALSE(buyPanel.activeSelf());
        // No frame runs after the purchase, so the coin label has to be refreshed within the call
        // itself.
        EXPECT_EQ(ui->coinText->text, std::to_string(c.coins - price));
    } else {
        EXPECT_EQ(Played("Error"), 1);
        EXPECT_EQ(store().GetInt(keys::TotallCoins), c.coins);
        EXPECT_EQ(store().GetInt(key), 0);
        EXPECT_TRUE(buyPanel.activeSelf());
    }
    // Buying only unlocks. Entry 1 is now owned or still locked, but entry 0 stays selected until
    // the player chooses otherwise.
    EXPECT_EQ(store().GetInt(c.theme ? keys::Theme : keys::GunNo), 0);
    EXPECT_EQ((c.theme ? themeEntries[1]->selectText : gunEntries[1]->selectText)->text, "Select");
}

// The cases sit around the price: 200 coins for a gun of 200 are refused, 201 buy it and leave 1.
// INT_MIN guards the comparison, since subtracting 200 from it before testing the sign would
// overflow.
INSTANTIATE_TEST_SUITE_P(Coins, BuyTest,
                         ::testing::Values(BuyCase{false, 199, false}, BuyCase{false, 200, false},
                                           BuyCase{false, 201, true}, BuyCase{true, 2000, false},
                                           BuyCase{true, 2001, true}, BuyCase{false, INT_MIN, false}),
                         PrintedName());

TEST_F(ShopEntryTest, SelectingAGunAfterAGameOverIsSilentWhileAThemeIsHeard) {
    // The flag is static and this scene has no game manager, so the test sets it by hand. It has
    // to be down before the panel opens, because set-up already selects the stored entries.
    GameManager::aMActive = false;
    OpenShop();
    // At set-up too: only the theme entry of the stored theme is heard.
    const int before = Played("Select");
    EXPECT_EQ(before, 1);
    ui->SelectGun(*gunEntries[1]);
    EXPECT_EQ(Played("Select"), before);
    EXPECT_EQ(store().GetInt(keys::GunNo), 1);
    EXPECT_EQ(gunEntries[1]->selectText->text, "Selected");
    EXPECT_FALSE(gunEntries[1]->selectButton->interactable);
    EXPECT_EQ(gunEntries[0]->selectText->text, "Select");
    EXPECT_TRUE(gunEntries[0]->selectButton->interactable);

    // The count was 1 after set-up and the gun left it there, so this selection alone has to raise
    // it to 2.
    ui->SelectTheme(*themeEntries[2]);
    EXPECT_EQ(Played("Select"), before + 1);
    EXPECT_EQ(store().GetInt(keys::Theme), 2);
    EXPECT_EQ(themeEntries[2]->selectText->text, "Selected");
    EXPECT_EQ(themeEntries[0]->selectText->text, "Select");
}

TEST_F(ShopEntryTest, TheUpgradeDisplayFollowsTheSelectedGunAndEachGunKeepsItsOwn) {
    Coins(1000);
    ui->ShowDeadUI();
    OpenShop();
    ui->SelectGun(*gunEntries[1]);
    // Gun 1 starts from the fixture's damage 3 and fire rate 3.
    EXPECT_EQ(ui->currDamageText->text, "3");
    EXPECT_EQ(ui->currFRText->text, "3");
    ui->IncreaseDamage();
    ui->IncreaseFR();
    // One upgrade of each moves the damage price from 5 to 6 and the fire rate price from 10 to
    // 30.
    EXPECT_EQ(ui->damageUpgradeMoney->text, "6");
    EXPECT_EQ(ui->frUpgradeMoney->text, "30");

    // Gun 2 has no upgrades, so it shows its base values 2 and 8 and the starting prices,
    // untouched by what gun 1 paid.
    ui->SelectGun(*gunEntries[2]);
    EXPECT_EQ(ui->currDamageText->text, "2");
    EXPECT_EQ(ui->currFRText->text, "8");
    EXPECT_EQ(ui->damageUpgradeMoney->text, "5");
    EXPECT_EQ(ui->frUpgradeMoney->text, "10");

    // Going back must show 3 + 1 for both values, so the levels are kept for each gun.
    ui->SelectGun(*gunEntries[1]);
    EXPECT_EQ(ui->currDamageText->text, "4");
    EXPECT_EQ(ui->currFRText->text, "4");
    EXPECT_EQ(ui->damageUpgradeMoney->text, "6");
    EXPECT_EQ(store().GetInt(keys::GunDamage(2)), 0);
}

TEST_F(ShopEntryTest, TheNextLevelsWeaponUsesTheNewSelectionAndItsUpgrades) {
    Coins(1000);
    ui->ShowDeadUI();
    OpenShop();
    ui->SelectGun(*gunEntries[2]);
    // One damage upgrade costs 5 and two of fire rate cost 10 and 30, well within the 1000 coins.
    ui->IncreaseDamage();
    ui->IncreaseFR();
    ui->IncreaseFR();
    // The running level's weapon keeps what it started with.
    EXPECT_EQ(weapon->gunNo, 0);

    Ref<Weapon> next;
    // The lists are filled after the component is added and the results are read without running a
    // frame, so the weapon has to take its values once this callback has returned.
    scene().Build([&](Scene& s) {
        next = Part<Weapon>(s, "nextWeapon");
        next->damages = {1, 3, 2};
        next->fireRates = {6, 3, 8};
    });
    EXPECT_EQ(next->gunNo, 2);
    // Gun 2 gets damage 2 + 1 = 3 and fire rate 8 + 2 = 10. The damage also goes to the store
    // under its own key.
    EXPECT_EQ(next->damage, 3);
    EXPECT_FLOAT_EQ(next->firerate, 10.0f);
    EXPECT_EQ(store().GetInt(keys::Damage), 3);
}

}  // namespace
}  // namespace gf::test
