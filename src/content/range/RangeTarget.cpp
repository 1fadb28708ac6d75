// RangeTarget: watches the shootable's health once a frame.
#include "content/range/RangeTarget.h"

#include <cmath>

#include "core/Shootable.h"
#include "platform/Format.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/WorldText.h"
#include "weapons/Target.h"

namespace gf {

namespace {
// Compares the Shootable's health with the last frame's: a drop starts the flash, damages the
// Target and updates the text.
constexpr glm::vec4 kHitTint{1.0f, 0.45f, 0.35f, 1.0f};
constexpr glm::vec4 kNoTint{1.0f};
constexpr float kMostShown = 1e9f;
}  // namespace

// Taking the starting health here keeps the first frame from seeing a false change.
void RangeTarget::OnStart() {
    if (shootable) lastHealth_ = shootable->health;
    ShowHealth(lastHealth_);
}

void RangeTarget::OnFrame() {
    if (!shootable) return;
    const float health = shootable->health;
    if (health < lastHealth_) {
        flashLeft_ = flashTime;
        // Falling from 50 to 35 passes on 15; several shots within one frame arrive as one sum.
        if (target) target->TakeDamage(lastHealth_ - health);
        ShowHealth(health);
    }
    // Stored after a rise too, so the next drop is measured from the new value.
    lastHealth_ = health;
    flashLeft_ -= time().frameTime;
    const glm::vec4 tint = flashLeft_ > 0.0f ? kHitTint : kNoTint;
    for (const Ref<MeshRenderer>& r : flash)
        if (r) r->tint = tint;
}

void RangeTarget::ShowHealth(float health) {
    if (!healthText) return;
    // Whole points, never negative; clamped so any float converts without overflow.
    const float shown = std::fmin(std::fmax(0.0f, health), kMostShown);
    // Rounding up shows 0.2 as 1, so 0 appears only when nothing is left.
    healthText->text = FormatInt(static_cast<std::int64_t>(std::ceil(shown)));
}

}  // namespace gf
