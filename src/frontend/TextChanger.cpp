// TextChanger: wording, colour and the timed removal.
#include "frontend/TextChanger.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/WorldText.h"

namespace gf {

void TextChanger::OnCreate() {
    // The upper bound of Int is exclusive, so size() yields indexes 0 to size() - 1. With an empty
    // list nothing is drawn and the text keeps its wording.
    if (cText && !allTexts.empty())
        cText->text = allTexts[static_cast<std::size_t>(random().Int(0, static_cast<int>(allTexts.size())))];
    if (cText && !allColors.empty())
        cText->color =
            allColors[static_cast<std::size_t>(random().Int(0, static_cast<int>(allColors.size())))];
    Remove(gameObject(), kLife);
}

}  // namespace gf
