// FloatUp: rise, pop and fade of a world text.
#include "views/FloatUp.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/WorldText.h"

namespace gf {

void FloatUp::OnStart() {
    transform().localScale = glm::vec3(popScale);
    if (WorldText* text = gameObject().GetComponentInChildren<WorldText>()) alpha_ = text->color.a;
}

void FloatUp::OnFrame() {
    const float dt = time().frameTime;
    age_ += dt;
    transform().localPosition.y += speed * dt;
    const float grow = popTime > 0.0f ? std::min(1.0f, age_ / popTime) : 1.0f;
    // A small overshoot makes the pop read as a pop.
    const float overshoot = 1.0f + 0.25f * std::sin(3.14159265f * grow);
    transform().localScale = glm::vec3((popScale + (1.0f - popScale) * grow) * overshoot);
    const float fade =
        fadeTime > 0.0f ? std::clamp((age_ - popTime - holdTime) / fadeTime, 0.0f, 1.0f) : 0.0f;
    if (WorldText* text = gameObject().GetComponentInChildren<WorldText>())
        text->color.a = alpha_ * (1.0f - fade);
}

}  // namespace gf
