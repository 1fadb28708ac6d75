// IconBeside: centres an icon and its number as one group by the number's drawn width.
#include "views/IconBeside.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RenderBackend.h"
#include "platform/Ui.h"

namespace gf {

void IconBeside::OnLateFrame() {
    ScreenRect* iconRect = icon.get();
    const Label* text = label.get();
    if (!iconRect || !text) return;
    ScreenRect* textRect = text->gameObject().GetComponent<ScreenRect>();
    if (!textRect) return;
    // Measured at the font size as drawn, then back in reference pixels, so the rounding of glyph widths at
    // small sizes does not move the group.
    const float scale = iconRect->Scale();
    if (!(scale > 0.0f)) return;
    const float width =
        text->text.empty()
            ? 0.0f
            : engine().renderer().TextWidth(text->text, text->fontSize * scale, text->bold) / scale;
    const float iconWidth = iconRect->sizeDelta.x;
    const float left = centre.x - 0.5f * (iconWidth + gap + width);
    iconRect->anchoredPosition = {left + 0.5f * iconWidth, centre.y};
    textRect->anchoredPosition = {left + iconWidth + gap + 0.5f * textRect->sizeDelta.x, centre.y};
}

}  // namespace gf
