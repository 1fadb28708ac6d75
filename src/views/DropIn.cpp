// DropIn: a fall, one bounce and a squash, then at rest.
#include "views/DropIn.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

glm::vec2 DropInCurve(float u, float startScale) {
    u = std::clamp(u, 0.0f, 1.0f);
    // Falls over the first 55 %, bounces up a tenth of the rise and lands again at 85 %.
    float height = 0.0f;
    if (u < 0.55f) {
        const float f = u / 0.55f;
        height = 1.0f - f * f;
    } else if (u < 0.85f) {
        const float b = (u - 0.55f) / 0.3f;
        height = 0.1f * 4.0f * b * (1.0f - b);
    }
    const float grow = std::min(1.0f, u / 0.55f);
    float scale = startScale + (1.0f - startScale) * grow;
    // A squash-and-recover after each landing.
    if (u >= 0.55f && u < 0.7f) scale *= 1.0f + 0.08f * std::sin((u - 0.55f) / 0.15f * 3.14159265f);
    return {height, scale};
}

void DropIn::OnStart() {
    rest_ = transform().localPosition;
    restScale_ = transform().localScale;
    Place(0.0f);
}

void DropIn::OnFrame() {
    if (done()) return;
    t_ += time().realFrameTime;
    Place(seconds > 0.0f ? t_ / seconds : 1.0f);
}

void DropIn::Place(float u) {
    const glm::vec2 c = DropInCurve(u, startScale);
    transform().localPosition = rest_ + glm::vec3(0.0f, rise * c.x, 0.0f);
    transform().localScale = restScale_ * c.y;
}

}  // namespace gf
