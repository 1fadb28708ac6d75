// ShopLists: the shop panel of the death screen — the gun list and the theme list, one entry per gun and
// theme, each with its price, buy panel and select button.
#pragma once

#include <array>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gf {

class UIManager;

namespace shop {
/// Coins per theme, by theme index (the order of the theme list); theme 0 is owned from the start.
inline constexpr std::array<int, 6> kThemePrices = {0, 1200, 2500, 5000, 9000, 15000};
}  // namespace shop

/// Builds the shop panel "weaponsPanel" (hidden, drawn at `order` among its siblings) under `parent`: the
/// guns of the gun list and the themes in list order, gun 0 and theme 0 owned from the start. Fills
/// gunSelects, themeSelects and weaponsPanel of the UI manager and binds the entries' buttons.
GameObject& BuildShopPanel(Scene& scene, Transform* parent, int order, UIManager& uim);

}  // namespace gf
