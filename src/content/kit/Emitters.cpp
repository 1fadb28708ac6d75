// Emitters: the particle settings of the emitters that live in a scene, shared by models, themes and scenes.
#include "content/kit/Emitters.h"

#include "content/tuning/Palette.h"

namespace gf::fx {

// Builds particle settings by value: each preset starts from a default ParticleSettings, overrides
// the fields that shape its look and returns the copy, so a caller can adjust the result without
// touching other emitters. Fields left unset keep the defaults of ParticleSettings. Presets that
// take a colour end on the same red, green and blue with alpha 0, so the particles fade without
// changing hue.
glm::vec4 Faded(glm::vec4 c) {
    return {c.r, c.g, c.b, 0.0f};
}

ParticleSettings MuzzleFlash(glm::vec4 colour) {
    ParticleSettings s;
    s.burst = 7;
    s.playOnStart = false;
    s.lifetimeMin = 0.05f;
    s.lifetimeMax = 0.1f;
    s.speedMin = 1.5f;
    s.speedMax = 5.0f;
    s.coneAngle = 22.0f;
    s.sizeStart = 0.32f;
    s.sizeEnd = 0.05f;
    s.colorStart = colour;
    s.colorEnd = Faded(colour);
    s.shape = 1;
    return s;
}

ParticleSettings Fireworks() {
    ParticleSettings s;
    s.burst = 110;
    s.rate = 80.0f;
    s.duration = 3.5f;
    s.playOnStart = false;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.5f;
    s.speedMin = 4.0f;
    s.speedMax = 9.0f;
    s.sizeStart = 0.9f;
    s.sizeEnd = 0.2f;
    s.colorStart = palette::kFirework;
    s.colorEnd = palette::kFireworkEnd;
    s.shape = 1;
    s.gravity = 3.0f;
    s.radius = 4.0f;
    // Real time: they look right under any pause.
    s.gameTime = false;
    return s;
}

ParticleSettings Confetti() {
    ParticleSettings s;
    s.burst = 40;
    s.playOnStart = false;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.6f;
    s.speedMin = 2.0f;
    s.speedMax = 5.0f;
    s.coneAngle = 60.0f;
    s.sizeStart = 0.3f;
    s.sizeEnd = 0.15f;
    s.colorStart = palette::kGold;
    // The end colour is written out instead of using Faded: the pieces turn from gold to light
    // blue as they fade to alpha 0.
    s.colorEnd = {0.3f, 0.9f, 1.0f, 0.0f};
    s.shape = 2;
    s.gravity = 3.0f;
    s.radius = 2.0f;
    return s;
}

ParticleSettings Dust(glm::vec4 colour) {
    ParticleSettings s;
    s.burst = 12;
    s.lifetimeMin = 0.45f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 0.8f;
    s.speedMax = 2.4f;
    s.coneAngle = 80.0f;
    s.sizeStart = 0.45f;
    // The puff doubles in size, 0.45 to 0.9, while its alpha falls to zero, so it thins out
    // instead of shrinking.
    s.sizeEnd = 0.9f;
    s.colorStart = colour;
    s.colorEnd = Faded(colour);
    s.gravity = 1.5f;
    s.radius = 0.4f;
    return s;
}

ParticleSettings Sparkle(glm::vec4 colour) {
    ParticleSettings s;
    s.burst = 10;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 1.5f;
    s.speedMax = 3.5f;
    s.coneAngle = 45.0f;
    s.sizeStart = 0.35f;
    // Sparkles shrink to nothing as well as fading.
    s.sizeEnd = 0.0f;
    s.colorStart = colour;
    s.colorEnd = Faded(colour);
    s.shape = 1;
    s.gravity = 4.0f;
    return s;
}

}  // namespace gf::fx
