// ThemeSelect: one colour-theme entry of the shop — its price, whether it is owned, and whether it is the
// selected theme.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class Button;
class Label;
class UIManager;

class ThemeSelect : public Component {
public:
    // Set per object.
    /// Owned from the start, no purchase needed.
    bool isUnlocked = false;
    /// The shop, whose coin display is refreshed when the entry becomes owned.
    Ref<UIManager> uIManager;
    /// Price in coins.
    int themeMoney = 0;
    /// Shown while the theme is locked; hidden once owned.
    Ref<GameObject> buyPanel;
    Ref<Button> selectButton;
    /// Shows the price.
    Ref<Label> themeMoneytext;
    /// The select button's caption: "Select" or "Selected".
    Ref<Label> selectText;
    /// The theme index: the entry's position among its sibling theme entries. Assigned at set-up.
    int themeNo = 0;

    /// Set-up (the first time the entry's panel is active): price label, index, ownership, selection.
    void OnCreate() override;

    /// Buys the theme when the stored coins exceed its price (equal is not enough); "Error" otherwise. The
    /// bought theme is not selected.
    void BuyTheme();
    /// Marks the entry selected and stores "Theme". "Select" is always audible.
    void Selected();
    /// Makes the select button usable again.
    void UnSelected();

private:
    void Unlocked();
};

}  // namespace gf
