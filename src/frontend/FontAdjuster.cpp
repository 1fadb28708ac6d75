// FontAdjuster: the font-size rule.
#include "frontend/FontAdjuster.h"

#include "platform/Format.h"
#include "platform/WorldText.h"

namespace gf {

int FontAdjuster::FontSize() const {
    const float w = static_cast<float>(textWritten);
    const float m = static_cast<float>(multiplier);
    const float d = divider;
    // Each step is rounded to float as it goes, so keep the exact order: the result can differ from
    // d * m * w * w / 1000 in the last bit, which decides ties such as 2.5 and 7.5.
    float v = d / w;
    v = v * w;
    v = v / 10.0f;
    v = v * m;
    v = v * w;
    v = v / 10.0f;
    v = v * w;
    v = v / 10.0f;
    // w = 0 gives NaN or infinity; RoundHalfEven maps NaN to 0 and saturates the rest.
    return RoundHalfEven(static_cast<double>(v));
}

void FontAdjuster::OnFrame() {
    if (textMesh) textMesh->fontSize = FontSize();
}

}  // namespace gf
