// BlobShadow: the disc back under the object, on the ground.
#include "views/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Transform.h"

namespace gf {

namespace {
// Past these heights above the ground the spot stops shrinking and fading.
constexpr float kShrinkHeight = 10.0f;
constexpr float kFadeHeight = 12.0f;
constexpr float kSmallest = 0.45f;
constexpr float kFaintest = 0.3f;
// Just above the ground, so it never flickers into it.
constexpr float kLift = 0.03f;
}  // namespace

float BlobShadow::Diameter(float r, float height) {
    const float h = std::max(0.0f, height);
    return 2.0f * r * std::clamp(1.0f - h / kShrinkHeight, kSmallest, 1.0f);
}

float BlobShadow::Strength(float height) {
    const float h = std::max(0.0f, height);
    return std::clamp(1.0f - h / kFadeHeight, kFaintest, 1.0f);
}

void BlobShadow::OnStart() {
    OnLateFrame();
}

void BlobShadow::OnLateFrame() {
    if (!disc) return;
    Transform& self = transform();
    const glm::vec3 at = self.position();
    const glm::vec3 scale = glm::abs(self.lossyScale());
    const float r = radius * scale.x;
    const float height = at.y - r - groundY;
    const float d = Diameter(r, height);
    Transform& t = disc->transform();
    const glm::vec3 spot{at.x, groundY + kLift, at.z};
    if (t.parent() == &self && !self.parent()) {
        // Under a top-level object the parent's placement is a plain move, turn and scale: undo those
        // directly rather than inverting its matrix (this runs for every germ every frame).
        const glm::quat back = glm::conjugate(self.localRotation);
        const glm::vec3 s = self.localScale;
        const auto safe = [](float v) { return std::abs(v) > 1e-6f ? v : 1e-6f; };
        t.localPosition = (back * (spot - at)) / glm::vec3(safe(s.x), safe(s.y), safe(s.z));
        t.localRotation = glm::normalize(back);
    } else {
        t.SetPosition(spot);
        t.SetRotation({1.0f, 0.0f, 0.0f, 0.0f});
    }
    // The parent's scale would stretch the disc: divide it out.
    const auto safe = [](float s) { return s > 1e-6f ? s : 1e-6f; };
    t.localScale = {d / safe(scale.x), 1.0f / safe(scale.y), d / safe(scale.z)};
    if (!spot_ || spot_.life() != disc.life()) spot_ = disc->GetRef<MeshRenderer>();
    if (MeshRenderer* spot = spot_.get()) spot->tint = {1.0f, 1.0f, 1.0f, alpha * Strength(height)};
}

}  // namespace gf
