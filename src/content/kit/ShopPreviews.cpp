// ShopPreviews: flat boxes and discs laid out from the gun table and the palette.
#include "content/kit/ShopPreviews.h"

#include <algorithm>

#include "content/tuning/Guns.h"
#include "content/tuning/Palette.h"

namespace gf::shop_previews {

namespace {

// Draws shop pictures out of flat painted boxes and discs, with no meshes or textures. Each
// builder makes a frame, then hangs pieces under its transform, placed in pixels from the frame's
// bottom-left corner, so moving the frame moves the whole picture. The gun is measured in gun
// units and scaled to the frame, while the landscape uses fractions of the frame's size. The
// returned frame is the root of the picture.
constexpr glm::vec4 kFrame{0.80f, 0.86f, 0.97f, 1.0f};
// What the gun model is built of beside the gun's own colours.
constexpr float kStock = 0.24f;
// The space kept under the receiver, in gun units. Grip, magazine and drum all take their size
// from it, so changing it resizes all three.
constexpr float kGripDrop = 0.24f;

/// A painted piece at a position in the preview measured from its bottom-left corner.
GameObject& Piece(Scene& scene, Transform* preview, const char* name, glm::vec2 at, glm::vec2 size,
                  glm::vec4 colour, float rounding = 0.0f, int shape = 0) {
    GameObject& o = ui::Box(scene, name, preview, ui::kBottomLeft, at, size);
    ui::Paint(o, colour, rounding, shape);
    return o;
}

}  // namespace

GameObject& GunPreview(Scene& scene, Transform* parent, const ui::Anchor& anchor, glm::vec2 offset,
                       glm::vec2 size, const guns::GunDef& gun) {
    GameObject& frame = ui::Box(scene, "gunPreview", parent, anchor, offset, size);
    ui::Paint(frame, kFrame, 8.0f);
    Transform* f = &frame.transform();
    const guns::GunShape& s = gun.shape;

    // Side view in gun units: stock, receiver and barrel along x; grip and magazine hang below.
    const float length = kStock + s.body.z + s.barrelLength;
    // A scope reserves 0.2 units above the receiver, so a scoped gun is drawn slightly smaller
    // when height is the tighter limit.
    const float height = s.body.y + kGripDrop + (s.scope ? 0.2f : 0.0f);
    const float pad = 6.0f;
    // Pixels per gun unit: the tighter axis wins, so proportions hold. For a 120 x 60 frame and a
    // gun 1.2 long and 0.6 high, the choices are 108 / 1.2 = 90 and 48 / 0.6 = 80, so k is 80.
    // Each side of the frame must be longer than 12 pixels, or k is no longer positive.
    const float k = std::min((size.x - 2.0f * pad) / length, (size.y - 2.0f * pad) / height);
    const float x0 = 0.5f * (size.x - k * length);
    // Raised by the grip's drop, so the grip's lower end sits on the bottom of the centred
    // drawing. In the same example this gives 6 + 19.2 = 25.2.
    const float bodyY = 0.5f * (size.y - k * height) + k * kGripDrop;
    const float bodyH = k * s.body.y;
    const float bodyX = x0 + k * kStock;
    const float bodyW = k * s.body.z;

    // The extra 2 pixels reach into the receiver so no gap shows between the pieces; the grip,
    // magazine and barrel overlap it in the same way.
    Piece(scene, f, "stock", {x0, bodyY + 0.25f * bodyH}, {k * kStock + 2.0f, 0.55f * bodyH}, gun.colour,
          2.0f);
    Piece(scene, f, "grip", {bodyX + 0.15f * bodyW, bodyY - k * kGripDrop},
          {0.18f * bodyW + 3.0f, k * kGripDrop + 2.0f}, palette::kGunGrip, 2.0f);
    if (s.magazine)
        Piece(scene, f, "magazine", {bodyX + 0.55f * bodyW, bodyY - 0.8f * k * kGripDrop},
              {0.16f * bodyW + 3.0f, 0.8f * k * kGripDrop + 2.0f}, palette::kGunMetal, 1.0f);
    if (s.drum) {
        // The disc's lower edge is 0.7 d below the receiver, so its top 30% overlaps the body.
        const float d = 0.9f * k * kGripDrop + 4.0f;
        Piece(scene, f, "drum", {bodyX + 0.45f * bodyW, bodyY - 0.7f * d}, {d, d}, gun.accent, 0.0f, 1);
    }
    Piece(scene, f, "receiver", {bodyX, bodyY}, {bodyW, bodyH}, gun.colour, 3.0f);

    // A thin barrel on a small preview keeps at least 3 pixels of thickness.
    const float barrelH = std::max(3.0f, 2.0f * k * s.barrelRadius);
    const float barrelX = bodyX + bodyW - 1.0f;
    const float barrelW = k * s.barrelLength + 1.0f;
    // A barrel count of zero or less still draws one.
    for (int b = 0; b < std::max(1, s.barrels); ++b) {
        // Side by side barrels show one above the other, a little apart.
        const float y = bodyY + 0.62f * bodyH - static_cast<float>(b) * (barrelH + 1.0f);
        Piece(scene, f, "barrel", {barrelX, y - 0.5f * barrelH}, {barrelW, barrelH}, palette::kGunMetal);
        Piece(scene, f, "tip", {barrelX + barrelW - 4.0f, y - 0.5f * barrelH - 1.0f}, {4.0f, barrelH + 2.0f},
              gun.accent);
        if (s.fins)
            for (int i = 1; i <= 3; ++i)
                Piece(scene, f, "fin",
                      {barrelX + barrelW * 0.2f * static_cast<float>(i), y - 0.5f * barrelH - 2.0f},
                      {2.5f, barrelH + 4.0f}, gun.accent);
    }
    if (s.scope) {
        const float h = std::max(4.0f, 0.12f * k);
        Piece(scene, f, "scope", {bodyX + 0.25f * bodyW, bodyY + bodyH + 1.0f}, {0.5f * bodyW, h},
              palette::kGunMetal, 0.5f * h);
        Piece(scene, f, "lens", {bodyX + 0.75f * bodyW - 2.0f, bodyY + bodyH + 1.0f}, {3.0f, h}, gun.accent);
    }
    return frame;
}

GameObject& ThemePreview(Scene& scene, Transform* parent, const ui::Anchor& anchor, glm::vec2 offset,
                         glm::vec2 size, const palette::Theme& theme) {
    GameObject& frame = ui::Box(scene, "themePreview", parent, anchor, offset, size);
    ui::Paint(frame, glm::vec4(theme.skyTop, 1.0f), 4.0f);
    Transform* f = &frame.transform();
    const float ground = 0.34f * size.y;
    Piece(scene, f, "horizon", {0.0f, ground}, {size.x, 0.3f * size.y}, glm::vec4(theme.skyHorizon, 1.0f));
    // Starts 2 pixels below the ground line, so the disc's lower edge dips behind the horizon of
    // the ground.
    Piece(scene, f, "hills", {0.08f * size.x, ground - 2.0f}, {0.5f * size.x, 0.3f * size.y}, theme.hills,
          0.0f, 1);
    Piece(scene, f, "ground", {0.0f, 0.0f}, {size.x, ground}, theme.ground, 8.0f);
    Piece(scene, f, "groundTop", {0.0f, ground - 4.0f}, {size.x, 4.0f}, theme.groundStripe);
    // Three of its germs, bouncing at different heights.
    const float d = 0.3f * size.y;
    // Heights of the germs' centres above the ground line, as fractions of the frame's height. In
    // a frame 100 high the ground is at 34 and a germ is 30 wide, so their lower edges are at 33,
    // 61 and 41, and the highest top is at 91. The third germ stays inside on the right while the
    // width is at least 1.25 times the height.
    const float heights[] = {0.14f, 0.42f, 0.22f};
    for (int i = 0; i < 3; ++i) {
        const float x = (0.16f + 0.3f * static_cast<float>(i)) * size.x;
        Piece(scene, f, "germ", {x, ground + heights[i] * size.y - 0.5f * d}, {d, d},
              theme.virus[static_cast<std::size_t>(i)], 0.0f, 1);
    }
    return frame;
}

}  // namespace gf::shop_previews
