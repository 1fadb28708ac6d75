// Effects: the particle and pop-up templates of the game scene, and the in-scene emitters (muzzle flash,
// fireworks) as settings.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "content/kit/Emitters.h"
#include "content/tuning/Palette.h"
#include "platform/ParticleEffect.h"
#include "platform/Template.h"

namespace gf::fx {

/// One burst effect per theme and virus colour (the virus's burst follows its colour).
using ThemeBursts = std::array<std::vector<TemplateRef>, 6>;

struct EffectTemplates {
    ThemeBursts deadParticles;
    /// "+N" rising from a destroyed virus (its WorldText gets the number).
    TemplateRef scoreParticle;
    TemplateRef coinParticle;
    /// "Nice!", "Great!", "Awesome!", ...
    std::vector<TemplateRef> complimentTexts;
    /// A puff where something lands.
    TemplateRef dust;
    /// Sparks where a shot lands, one per gun (in the gun's accent colour).
    std::vector<TemplateRef> impacts;
};

EffectTemplates MakeEffectTemplates();

/// A template of a one-shot burst that removes itself when its particles are gone.
TemplateRef Burst(std::string name, const ParticleSettings& settings);

}  // namespace gf::fx
