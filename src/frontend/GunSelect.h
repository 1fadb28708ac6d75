// GunSelect: one gun entry of the shop — its price, whether it is owned, and whether it is the selected gun.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gf {

class Button;
class Label;
class UIManager;

class GunSelect : public Component {
public:
    // Set per object.
    /// Owned from the start, no purchase needed.
    bool isUnlocked = false;
    /// The shop, whose coin display is refreshed when the entry becomes owned.
    Ref<UIManager> uIManager;
    /// Price in coins.
    int gunMoney = 0;
    /// Shown while the gun is locked; hidden once owned.
    Ref<GameObject> buyPanel;
    Ref<Button> selectButton;
    /// Shows the price.
    Ref<Label> gunMoneytext;
    /// The select button's caption: "Select" or "Selected".
    Ref<Label> selectText;
    /// The gun index: the entry's position among its sibling gun entries. Assigned at set-up.
    int gunNo = 0;

    /// Set-up (the first time the entry's panel is active): price label, index, ownership, selection.
    void OnCreate() override;

    /// Buys the gun when the stored coins exceed its price (equal is not enough); "Error" otherwise. The
    /// bought gun is not selected.
    void BuyGun();
    /// Marks the entry selected and stores "GunNo". "Select" goes through Play: silent after a game over.
    void Selected();
    /// Makes the select button usable again.
    void UnSelected();

private:
    void Unlocked();
};

}  // namespace gf
