// TextChanger: a short-lived world text (compliment pop-up) with a random wording and colour.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class WorldText;

class TextChanger : public Component {
public:
    /// Seconds of game time the text's object lives.
    static constexpr double kLife = 3.0;

    /// The possible wordings.
    std::vector<std::string> allTexts;
    /// The text element to set.
    Ref<WorldText> cText;
    /// The possible colours (drawn independently of the wording).
    std::vector<glm::vec4> allColors;

    /// Picks the wording and the colour and removes the object kLife seconds later.
    void OnCreate() override;
};

}  // namespace gf
