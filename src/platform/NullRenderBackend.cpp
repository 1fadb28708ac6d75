/*
 * Keeps a copy of the last drawn frame and estimates text width from the character count.
 */
#include "platform/NullRenderBackend.h"

namespace gf {

void NullRenderBackend::Draw(const RenderFrame& frame) {
    last_ = frame;
    ++frames_;
}

float NullRenderBackend::TextWidth(std::string_view text, float fontSize, bool bold) const {
    long long codePoints = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codePoints;  // skip UTF-8 continuation bytes
    }
    // Three code points at size 20 give 33, or 36 in bold.
    return static_cast<float>(codePoints) * fontSize * (bold ? 0.6f : 0.55f);
}

}  // namespace gf
