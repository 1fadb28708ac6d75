// FontAdjuster: keeps a 3D text's font size at d x m x w^2 / 1000 (the designer's size rule).
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class TextMesh;

class FontAdjuster : public Component {
public:
    /// The text whose font size is set.
    Ref<TextMesh> textMesh;
    /// Size input w.
    int textWritten = 0;
    /// Factor d.
    float divider = 0.0f;
    /// Factor m.
    int multiplier = 0;

    /// The font size for the fields: d / w x w / 10 x m x w / 10 x w / 10 in single precision, left to right,
    /// rounded to the nearest integer with halves to even (0 when the value is not a number).
    int FontSize() const;

    void OnFrame() override;
};

}  // namespace gf
