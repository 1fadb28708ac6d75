// AffordTint: a shop price that shows at a glance whether the player can pay it — the buy button and the
// price keep their colours while the stored coins are strictly more than the price (what a purchase needs)
// and turn grey otherwise, the coin beside the price too. The button stays pressable: pressing it still
// answers with the shop's refusal.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class Image;
class Label;

class AffordTint : public Component {
public:
    int price = 0;
    Ref<Image> buttonFace;
    Ref<Label> priceText;
    glm::vec4 buttonColour{1.0f}, priceColour{1.0f};
    glm::vec4 greyButton{0.70f, 0.72f, 0.78f, 1.0f}, greyPrice{0.55f, 0.57f, 0.64f, 1.0f};

    /// A painted part that greys with the price (the coin's disc and ring).
    struct Part {
        Ref<Image> image;
        glm::vec4 colour{1.0f}, grey{0.6f, 0.6f, 0.6f, 1.0f};
    };
    std::vector<Part> parts;

    /// Whether the stored coins pay the price now.
    bool affordable() const;

    void OnStart() override;
    void OnFrame() override;

private:
    void Apply();
};

}  // namespace gf
