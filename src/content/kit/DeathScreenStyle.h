// DeathScreenStyle: the look the death screen and the shop share — bright cards, dark ink, gold coins —
// and the small builders they both use.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "content/kit/UiKit.h"

namespace gf::death_style {

inline constexpr glm::vec4 kCard{0.97f, 0.98f, 1.0f, 1.0f};
inline constexpr glm::vec4 kRow{0.89f, 0.93f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.13f, 0.16f, 0.30f, 1.0f};
inline constexpr glm::vec4 kInkSoft{0.40f, 0.46f, 0.62f, 1.0f};
/// Gold that reads on a white card.
inline constexpr glm::vec4 kCoinInk{0.84f, 0.52f, 0.0f, 1.0f};
inline constexpr glm::vec4 kBuyPanel{1.0f, 0.93f, 0.80f, 1.0f};
inline constexpr glm::vec4 kAlert{0.20f, 0.80f, 0.35f, 1.0f};
inline constexpr float kCardRounding = 28.0f;
/// The coin balance pill; in portrait it sits centred under the title, this far below the safe top.
inline constexpr glm::vec2 kCoinPill{240.0f, 64.0f};
inline constexpr float kPortraitCoinTop = 100.0f;

/// Dark text without a shadow, for the white cards.
Label& Ink(Scene& scene, std::string name, Transform* parent, const ui::Anchor& anchor, glm::vec2 offset,
           glm::vec2 size, std::string text, float fontSize, glm::vec4 colour = kInk,
           TextAlign align = TextAlign::Center);

/// A gold coin of `size` reference pixels: the disc, with its inner ring as the child "coinRing".
GameObject& CoinIcon(Scene& scene, Transform* parent, const ui::Anchor& anchor, glm::vec2 at, float size);

/// A round green "+" marker of the kind shown beside an affordable upgrade.
GameObject& AlertMarker(Scene& scene, std::string name, Transform* parent);

}  // namespace gf::death_style
