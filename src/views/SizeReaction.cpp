// SizeReaction: flash on shrink, chomp on growth.
#include "views/SizeReaction.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/GameObject.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

namespace {
// Smaller changes are float noise.
constexpr float kNoise = 1e-4f;
// Peak of the swell: x and z reach 1.12 while y sinks to 0.94, half as far.
constexpr float kGulp = 0.12f;
}  // namespace

void SizeReaction::OnStart() {
    // Taken from the placed scale; left at 0, the first frame would read as growth and start a
    // chomp.
    lastSize_ = std::abs(transform().localScale.x);
}

void SizeReaction::OnFrame() {
    const float size = std::abs(transform().localScale.x);
    if (size < lastSize_ - kNoise) flashLeft_ = flashSeconds;
    if (size > lastSize_ + kNoise) chompLeft_ = chompSeconds;
    lastSize_ = size;

    const float dt = time().frameTime;
    if (flashLeft_ > 0.0f) flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    const bool lit = flashLeft_ > 0.0f && flashMaterial;
    // A non-empty own_ marks the swap as done. A second hit during a flash only refills the timer;
    // saving again would record flashMaterial as the renderers' own.
    if (lit && own_.empty()) {
        for (const Ref<MeshRenderer>& r : flash) {
            // An unset renderer still gets an entry, which keeps own_ in step with flash by index.
            own_.push_back(r ? r->material : nullptr);
            if (r) r->material = flashMaterial;
        }
    } else if (!lit && !own_.empty()) {
        // A renderer given another material during the flash keeps it.
        for (std::size_t i = 0; i < flash.size() && i < own_.size(); ++i)
            if (flash[i] && flash[i]->material == flashMaterial) flash[i]->material = own_[i];
        own_.clear();
    }

    if (chompLeft_ > 0.0f) chompLeft_ = std::max(0.0f, chompLeft_ - dt);
    // 0 at rest, up to 1 wide open: open fast, snap shut, then the gulp.
    const float u = chompSeconds > 0.0f ? 1.0f - chompLeft_ / chompSeconds : 1.0f;
    // With 0.45 s the jaw is widest at u = 0.3 (0.135 s) and shut from u = 0.6 (0.27 s), where min
    // holds the sine at its zero.
    const float open = chompLeft_ > 0.0f ? std::sin(std::min(1.0f, u / 0.6f) * 3.14159265f) : 0.0f;
    if (jaw)
        jaw->transform().localRotation =
            glm::angleAxis(glm::radians(jawOpenDegrees * open), glm::vec3(1, 0, 0));
    if (model) {
        const float gulp =
            chompLeft_ > 0.0f && u > 0.5f ? kGulp * std::sin((u - 0.5f) / 0.5f * 3.14159265f) : 0.0f;
        model->transform().localScale = glm::vec3(1.0f + gulp, 1.0f - 0.5f * gulp, 1.0f + gulp);
    }
}

}  // namespace gf
