// AffordTint: the stored coins against the price, every frame the entry is shown.
#include "views/AffordTint.h"

#include "core/SettingKeys.h"
#include "platform/Settings.h"
#include "platform/Ui.h"

namespace gf {

bool AffordTint::affordable() const {
    return settings().GetInt(keys::TotallCoins) > price;
}

void AffordTint::OnStart() {
    Apply();
}

void AffordTint::OnFrame() {
    Apply();
}

void AffordTint::Apply() {
    const bool can = affordable();
    if (buttonFace) buttonFace->color = can ? buttonColour : greyButton;
    if (priceText) priceText->color = can ? priceColour : greyPrice;
    for (const Part& part : parts)
        if (part.image) part.image->color = can ? part.colour : part.grey;
}

}  // namespace gf
