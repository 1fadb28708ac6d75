// Compliments: wordings, colours and the rise of the pop-ups.
#include "content/templates/Compliments.h"

#include <glm/glm.hpp>
#include <string>

#include "views/FloatUp.h"
#include "content/tuning/Palette.h"
#include "frontend/TextChanger.h"
#include "platform/GameObject.h"
#include "platform/WorldText.h"

namespace gf {

namespace {

std::vector<glm::vec4> CheerColours() {
    return {{0.45f, 1.00f, 0.45f, 1.0f}, {0.40f, 0.85f, 1.00f, 1.0f}, palette::kGold,
            {1.00f, 0.50f, 0.80f, 1.0f}, {1.00f, 0.62f, 0.25f, 1.0f}, {0.75f, 0.60f, 1.00f, 1.0f}};
}

TemplateRef Cheer(std::vector<std::string> wordings, float height) {
    return MakeTemplate("complimentText",
                        [wordings = std::move(wordings), height, colours = CheerColours()](GameObject& root) {
                            auto& text = root.AddComponent<WorldText>();
                            text.height = height;
                            text.outline = true;
                            // Small, quick and rising away, so it never hides a virus's number for long; gone
                            // from sight well before the changer removes the object at 3 s.
                            auto& rise = root.AddComponent<FloatUp>();
                            rise.lane = FloatLane::Compliment;
                            rise.speed = 2.0f;
                            rise.holdTime = 0.3f;
                            rise.fadeTime = 0.4f;
                            auto& changer = root.AddComponent<TextChanger>();
                            changer.allTexts = wordings;
                            changer.cText = text.Self<WorldText>();
                            changer.allColors = colours;
                        });
}

}  // namespace

std::vector<TemplateRef> MakeComplimentTexts() {
    return {
        Cheer({"Nice!", "Great!", "Splat!", "Good shot!", "Pop!", "Sweet!", "Boom!"}, 0.42f),
        Cheer({"AWESOME!", "AMAZING!", "PERFECT!", "SUPERB!", "WOW!"}, 0.5f),
    };
}

}  // namespace gf
