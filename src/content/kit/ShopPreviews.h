// ShopPreviews: small drawn pictures for the shop entries — a gun's side view built from its shape, and a
// theme's sky, ground and germ colours — so an entry shows what it sells before it is bought.
#pragma once

#include <glm/glm.hpp>

#include "content/kit/UiKit.h"

namespace gf {

namespace guns {
struct GunDef;
}
namespace palette {
struct Theme;
}

namespace shop_previews {

/// The gun seen from its side, muzzle to the right, scaled to fit `size` (reference pixels).
GameObject& GunPreview(Scene& scene, Transform* parent, const ui::Anchor& anchor, glm::vec2 offset,
                       glm::vec2 size, const guns::GunDef& gun);

/// A little landscape in the theme's colours: sky from top to horizon, the ground, and its germs on it.
GameObject& ThemePreview(Scene& scene, Transform* parent, const ui::Anchor& anchor, glm::vec2 offset,
                         glm::vec2 size, const palette::Theme& theme);

}  // namespace shop_previews
}  // namespace gf
