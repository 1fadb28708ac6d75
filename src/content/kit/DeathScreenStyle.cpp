// DeathScreenStyle: shared builders of the death screen and the shop.
#include "content/kit/DeathScreenStyle.h"

#include "content/tuning/Palette.h"

namespace gf::death_style {

// Builds small widgets on top of the ui helpers: plain text, a coin and a marker. Each builder
// hangs its widget on the given parent and returns a reference to it, so the caller can go on
// adjusting it. Inner pieces are children of the widget's own root and are placed relative to it.
Label& Ink(Scene& scene, std::string name, Transform* parent, const ui::Anchor& anchor, glm::vec2 offset,
           glm::vec2 size, std::string text, float fontSize, glm::vec4 colour, TextAlign align) {
    Label& label = ui::TextBox(scene, std::move(name), parent, anchor, offset, size, std::move(text),
                               fontSize, colour, align, true);
    label.shadow = false;
    return label;
}

GameObject& CoinIcon(Scene& scene, Transform* parent, const ui::Anchor& anchor, glm::vec2 at, float size) {
    GameObject& coin = ui::Box(scene, "coinIcon", parent, anchor, at, {size, size});
    ui::Paint(coin, palette::kGold, 0.0f, 1);
    // The ring scales with the coin: a size of 50 gives a ring of 31.
    GameObject& ring = ui::Box(scene, "coinRing", &coin.transform(), ui::kCentre, {0.0f, 0.0f},
                               {size * 0.62f, size * 0.62f});
    ui::Paint(ring, {0.85f, 0.58f, 0.05f, 1.0f}, 0.0f, 2);
    return coin;
}

GameObject& AlertMarker(Scene& scene, std::string name, Transform* parent) {
    GameObject& marker =
        ui::Box(scene, std::move(name), parent, ui::kTopRight, {10.0f, 10.0f}, {34.0f, 34.0f}, 3);
    ui::Paint(marker, kAlert, 0.0f, 1);
    ui::TextBox(scene, "alertPlus", &marker.transform(), ui::kCentre, {0.0f, 1.0f}, {30.0f, 30.0f}, "+",
                28.0f, palette::kText, TextAlign::Center, true);
    // Starts hidden, together with its plus sign; the caller must activate it to show it.
    marker.SetActive(false);
    return marker;
}

}  // namespace gf::death_style
