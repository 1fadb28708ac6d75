// Compliments: the cheering pop-ups a destroyed virus leaves — each picks its wording and colour when it
// appears and rises and fades before it is removed.
#pragma once

#include <vector>

#include "platform/Template.h"

namespace gf {

/// A short cheer ("Nice!", "Great!", ...) and a big one ("AWESOME!", ...), both with a TextChanger.
std::vector<TemplateRef> MakeComplimentTexts();

}  // namespace gf
