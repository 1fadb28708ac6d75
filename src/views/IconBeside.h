// IconBeside: an icon and the number after it kept centred together on their card, whatever the number's
// width ("837" or "4999"), instead of the icon standing at a fixed place with the number trailing off.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Label;
class ScreenRect;

class IconBeside : public Component {
public:
    /// Both anchored at their parent's centre; the label left-aligned in its box.
    Ref<ScreenRect> icon;
    Ref<Label> label;
    /// Space between the icon and the text, reference pixels.
    float gap = 14.0f;
    /// Where the pair's centre sits, reference pixels from the parent's centre.
    glm::vec2 centre{0.0f};

    void OnLateFrame() override;
};

}  // namespace gf
