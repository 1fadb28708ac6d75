// ShopLists: two columns of entries on a bright card; a locked entry's buy panel covers its select button.
#include "content/scenes/ShopLists.h"

#include <algorithm>
#include <functional>
#include <string>

#include "content/kit/DeathScreenStyle.h"
#include "content/kit/ShopPreviews.h"
#include "content/tuning/Guns.h"
#include "content/tuning/Layout.h"
#include "content/tuning/Palette.h"
#include "frontend/GunSelect.h"
#include "frontend/ThemeSelect.h"
#include "frontend/UIManager.h"
#include "platform/Format.h"
#include "views/AffordTint.h"

namespace gf {

namespace {

using namespace death_style;

// Builds the shop: a dimmed full-screen panel with a card holding a list of guns and a list of
// themes. BuildGuns and BuildThemes walk their tables and let BuildEntry draw each row, then add
// the selecting component, fill its fields and connect the buttons. Selecting goes through the
// UIManager, buying goes to the entry itself, and the manager's lists receive the entries in table
// order. Themes and their prices share an index, which is why the two tables must have equal
// length.
static_assert(shop::kThemePrices.size() == palette::kThemes.size(), "one price per theme");

constexpr glm::vec2 kEntry{560.0f, 68.0f};
// A row of 68 plus a gap of 8.
constexpr float kEntryStep = 76.0f;
/// The drawn gun or theme at the left of an entry.
constexpr glm::vec2 kPreview{78.0f, 54.0f};
// Must cover the select button fully: measured from the row's right edge the panel spans 8 to 234
// and the button 14 to 174, and its height of 60 exceeds the button's 52.
constexpr glm::vec2 kBuyPanelSize{226.0f, 60.0f};
// Short enough that, lifted off a home bar, the card still starts under the coin balance.
constexpr glm::vec2 kCardSize{1200.0f, 584.0f};

/// What one entry shows and the parts the entry component needs.
struct EntryParts {
    GameObject* entry = nullptr;
    GameObject* buyPanel = nullptr;
    Label* price = nullptr;
    Button* buy = nullptr;
    Button* select = nullptr;
};

/// Draws the entry's preview into the row, at its left.
using PreviewBuilder =
    std::function<void(Transform* row, const ui::Anchor& at, glm::vec2 offset, glm::vec2 size)>;

// Draws a row that is the same for guns and themes and returns its parts, because the component
// that reacts to the buttons differs and is added by the caller.
EntryParts BuildEntry(Scene& scene, const char* name, Transform* list, int index, const std::string& title,
                      const std::string& detail, const PreviewBuilder& preview, int price) {
    EntryParts parts;
    // Rows hang from the list's top; index 3, for example, starts 3 * 76 = 228 down.
    GameObject& row =
        ui::Box(scene, name, list, ui::kTop, {0.0f, -kEntryStep * static_cast<float>(index)}, kEntry);
    ui::Paint(row, kRow, 18.0f);
    Transform* r = &row.transform();
    parts.entry = &row;

    preview(r, ui::kLeft, {10.0f, 0.0f}, kPreview);
    // The preview starts at 10 and is 78 wide, so the text at 98 leaves a gap of 10.
    const float textX = 20.0f + kPreview.x;
    Ink(scene, "entryName", r, ui::kLeft, {textX, 12.0f}, {250.0f, 32.0f}, title, layout::kSmallFont, kInk,
        TextAlign::Left);
    Ink(scene, "entryDetail", r, ui::kLeft, {textX, -16.0f}, {250.0f, 24.0f}, detail, 18.0f, kInkSoft,
        TextAlign::Left);

    // Made without a handler, since the handler needs the entry component, which does not exist
    // yet.
    parts.select = &ui::MakeButton(scene, "selectButton", r, ui::kRight, {-14.0f, 0.0f}, {160.0f, 52.0f},
                                   "Select", layout::kSmallFont, palette::kButton, nullptr);

    // Over the select button while the entry is locked, and swallowing presses meant for it.
    GameObject& buy = ui::Box(scene, "buyPanel", r, ui::kRight, {-8.0f, 0.0f}, kBuyPanelSize, 2);
    ui::Blocker(buy, kBuyPanel, 30.0f);
    GameObject& coin = CoinIcon(scene, &buy.transform(), ui::kLeft, {10.0f, 0.0f}, 28.0f);
    // The coin ends at 10 + 28 = 38 and the BUY button starts at 226 - 6 - 90 = 130, so the price
    // has to fit between 42 and 128.
    parts.price = &Ink(scene, "moneyText", &buy.transform(), ui::kLeft, {42.0f, 0.0f}, {86.0f, 40.0f},
                       FormatInt(price), layout::kSmallFont, kCoinInk, TextAlign::Left);
    parts.buy = &ui::MakeButton(scene, "buyButton", &buy.transform(), ui::kRight, {-6.0f, 0.0f},
                                {90.0f, 48.0f}, "BUY", layout::kSmallFont, palette::kButtonWarm, nullptr);
    parts.buyPanel = &buy;

    // Greyed while the coins cannot pay for it.
    auto& tint = buy.AddComponent<AffordTint>();
    // The same price appears in the label, here and in the entry component; all three come from
    // one table value and must stay equal, or the tint would disagree with the cost.
    tint.price = price;
    tint.buttonFace = parts.buy->gameObject().GetComponent<Image>()->Self<Image>();
    tint.buttonColour = palette::kButtonWarm;
    tint.priceText = parts.price->Self<Label>();
    tint.priceColour = kCoinInk;
    // The coin greys with the price, a shade lighter so it still reads as a coin.
    for (GameObject* part : {&coin, coin.FindChild("coinRing")}) {
        // A missing ring or a part without an image is skipped, so the price and button still grey
        // without it.
        Image* image = part ? part->GetComponent<Image>() : nullptr;
        if (!image) continue;
        // The disc becomes (0.74, 0.75, 0.79) and the ring (0.62, 0.63, 0.67), which keeps the
        // ring darker than the disc.
        const float shade = part == &coin ? 0.74f : 0.62f;
        // The image's present colour is recorded as its normal one, so the coin must have its
        // final colour before this point.
        tint.parts.push_back(
            {image->Self<Image>(), image->color, {shade, shade + 0.01f, shade + 0.05f, 1.0f}});
    }
    return parts;
}

void BuildGuns(Scene& scene, Transform* list, UIManager& uim) {
    const Ref<UIManager> u = uim.Self<UIManager>();
    for (std::size_t i = 0; i < guns::kGuns.size(); ++i) {
        const guns::GunDef& gun = guns::kGuns[i];
        const std::string detail = "DAMAGE " + FormatInt(gun.damage) + "   RATE " + FormatInt(gun.fireRate);
        // Capturing by reference is enough: BuildEntry calls the preview before it returns, and
        // gun refers to the constant table.
        const auto preview = [&scene, &gun](Transform* row, const ui::Anchor& at, glm::vec2 offset,
                                            glm::vec2 size) {
            shop_previews::GunPreview(scene, row, at, offset, size, gun);
        };
        const EntryParts p =
            BuildEntry(scene, "gunSelects", list, static_cast<int>(i), gun.name, detail, preview, gun.price);
        auto& entry = p.entry->AddComponent<GunSelect>();
        // Only the first gun starts unlocked, so there is one to select before anything is bought.
        entry.isUnlocked = i == 0;
        entry.uIManager = u;
        entry.gunMoney = gun.price;
        entry.buyPanel = p.buyPanel->Self();
        entry.selectButton = p.select->Self<Button>();
        entry.gunMoneytext = p.price->Self<Label>();
        entry.selectText = p.select->gameObject().GetComponent<Label>()->Self<Label>();
        const Ref<GunSelect> e = entry.Self<GunSelect>();
        // Selecting involves the whole list, so it goes to the manager with the entry as argument;
        // both handles must be valid. Buying concerns this entry alone.
        p.select->onPress.push_back([u, e] {
            if (u && e) u->SelectGun(*e);
        });
        p.buy->onPress.push_back([e] {
            if (e) e->BuyGun();
        });
        // Added in table order, so a position in the manager's list matches the gun's position in
        // kGuns.
        uim.gunSelects.push_back(e);
    }
}

// Mirrors BuildGuns with the theme component; a change to the wiring of one usually belongs in the
// other.
void BuildThemes(Scene& scene, Transform* list, UIManager& uim) {
    const Ref<UIManager> u = uim.Self<UIManager>();
    for (std::size_t i = 0; i < palette::kThemes.size(); ++i) {
        const palette::Theme& theme = palette::kThemes[i];
        const auto preview = [&scene, &theme](Transform* row, const ui::Anchor& at, glm::vec2 offset,
                                              glm::vec2 size) {
            shop_previews::ThemePreview(scene, row, at, offset, size, theme);
        };
        const EntryParts p = BuildEntry(scene, "themeSelects", list, static_cast<int>(i), theme.name,
                                        "Colour theme", preview, shop::kThemePrices[i]);
        auto& entry = p.entry->AddComponent<ThemeSelect>();
        entry.isUnlocked = i == 0;
        entry.uIManager = u;
        // The same element that BuildEntry received as the price, so the shown and the charged
        // amounts agree.
        entry.themeMoney = shop::kThemePrices[i];
        entry.buyPanel = p.buyPanel->Self();
        entry.selectButton = p.select->Self<Button>();
        entry.themeMoneytext = p.price->Self<Label>();
        entry.selectText = p.select->gameObject().GetComponent<Label>()->Self<Label>();
        const Ref<ThemeSelect> e = entry.Self<ThemeSelect>();
        p.select->onPress.push_back([u, e] {
            if (u && e) u->SelectTheme(*e);
        });
        p.buy->onPress.push_back([e] {
            if (e) e->BuyTheme();
        });
        uim.themeSelects.push_back(e);
    }
}

}  // namespace

// Returns the panel already hidden, with its handle stored in the manager, so the caller need not
// switch it off.
GameObject& BuildShopPanel(Scene& scene, Transform* parent, int order, UIManager& uim) {
    GameObject& panel = ui::FullScreen(scene, "weaponsPanel", parent, order);
    // Dims what lies behind and takes the presses, so controls under the shop cannot be hit while
    // it is open.
    ui::Blocker(panel, palette::kDim);
    GameObject& card = ui::Box(scene, "shopCard", &panel.transform(), ui::kCentre, {0.0f, -36.0f}, kCardSize);
    ui::InsideSafeArea(card);
    ui::Paint(card, kCard, kCardRounding);
    Transform* c = &card.transform();
    Ink(scene, "shopTitle", c, ui::kTopLeft, {28.0f, -18.0f}, {400.0f, 50.0f}, "SHOP", layout::kBigFont, kInk,
        TextAlign::Left);
    const Ref<UIManager> u = uim.Self<UIManager>();
    const Ref<GameObject> self = panel.Self();
    // BACK only hides the panel; the entries and their state stay for the next opening.
    ui::MakeButton(scene, "closeShopButton", c, ui::kTopRight, {-24.0f, -16.0f}, {180.0f, 56.0f}, "BACK",
                   layout::kSmallFont, palette::kButton, [u, self] {
                       if (u) u->Click();
                       if (self) self->SetActive(false);
                   });

    Ink(scene, "gunsCaption", c, ui::kTopLeft, {40.0f, -80.0f}, {400.0f, 36.0f}, "GUNS", layout::kSmallFont,
        kInkSoft, TextAlign::Left);
    Label& themesCaption = Ink(scene, "themesCaption", c, ui::kTopLeft, {640.0f, -80.0f}, {400.0f, 36.0f},
                               "THEMES", layout::kSmallFont, kInkSoft, TextAlign::Left);
    // The longer table sets the height of both lists, so they match and the upright sums below
    // need just one size.
    const float rows = static_cast<float>(std::max(guns::kGuns.size(), palette::kThemes.size()));
    const glm::vec2 listSize{kEntry.x, kEntryStep * rows};
    // The columns run from 20 to 580 and from 620 to 1180 on the 1200-wide card. Six rows end at
    // 120 + 6 * 76 - 8 = 568 of its 584, so a seventh would not fit in landscape.
    GameObject& gunList = ui::Box(scene, "gunList", c, ui::kTopLeft, {20.0f, -120.0f}, listSize);
    GameObject& themeList = ui::Box(scene, "themeList", c, ui::kTopLeft, {620.0f, -120.0f}, listSize);
    // Portrait: one column, the themes under the guns, in a card as tall as both lists, hung under the coin
    // balance so the balance stays in sight while shopping (on a 9:16 screen too, with little to spare).
    const float themesTop = -120.0f - listSize.y - 8.0f;
    // With six rows a list is 456 high, themesTop is -(120 + 456 + 8) = -584, and the card becomes
    // 584 + 40 + 456 + 12 = 1092 high. The 40 is the room for the themes caption, used again for
    // the theme list below.
    ui::InPortrait(card, ui::kTop, {0.0f, -(kPortraitCoinTop + kCoinPill.y + 10.0f)},
                   {kEntry.x + 40.0f, -themesTop + 40.0f + listSize.y + 12.0f});
    ui::InPortrait(gunList, ui::kTopLeft, {20.0f, -120.0f});
    ui::InPortrait(themesCaption.gameObject(), ui::kTopLeft, {40.0f, themesTop});
    ui::InPortrait(themeList, ui::kTopLeft, {20.0f, themesTop - 40.0f});
    BuildGuns(scene, &gunList.transform(), uim);
    BuildThemes(scene, &themeList.transform(), uim);

    // The entries set themselves up the first time the panel opens, after the game over.
    panel.SetActive(false);
    uim.weaponsPanel = panel.Self();
    return panel;
}

}  // namespace gf
