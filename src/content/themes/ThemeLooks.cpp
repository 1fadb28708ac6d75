// ThemeLooks: materials and particle templates built from the theme table.
#include "content/themes/ThemeLooks.h"

#include <algorithm>
#include <string>

#include "content/kit/Emitters.h"
#include "content/tuning/Palette.h"
#include "hazards/Virus.h"
#include "platform/GameObject.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "views/RemoveAfter.h"

namespace gf {

namespace {

// Seconds until the last particle of a burst has faded, plus a 0.1 s margin so that removal never
// clips it. Splat's 0.8 gives 0.9, Accent's 1.2 gives 1.3.
float LifeOf(const ParticleSettings& s) {
    return s.lifetimeMax + 0.1f;
}

// The slowest particles get 45% of the style's speed, so a splatSpeed of 6.5 spreads them from
// 2.925 to 6.5 and the burst fills out instead of forming a shell.
ParticleSettings Splat(const themes::BurstStyle& style, glm::vec4 colour) {
    ParticleSettings s;
    s.burst = 26;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 0.45f * style.splatSpeed;
    s.speedMax = style.splatSpeed;
    s.sizeStart = 0.55f;
    s.sizeEnd = 0.05f;
    s.colorStart = colour;
    s.colorEnd = fx::Faded(colour);
    s.gravity = style.splatGravity;
    s.shape = style.splatShape;
    s.radius = 0.3f;
    return s;
}

// Depends on the theme's style alone, not on a virus colour, so one result serves all colours of a
// theme.
ParticleSettings Accent(const themes::BurstStyle& style) {
    ParticleSettings s;
    s.burst = style.accentCount;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.2f;
    s.speedMin = 1.0f;
    s.speedMax = 3.5f;
    s.sizeStart = 0.3f;
    s.sizeEnd = 0.1f;
    s.colorStart = style.accent;
    s.colorEnd = fx::Faded(style.accent);
    s.gravity = style.accentGravity;
    s.shape = style.accentShape;
    s.radius = 0.5f;
    return s;
}

// Splat and accent need an emitter each, as a ParticleEffect holds one settings object; the accent
// hangs under the root. Both settings are captured by value because the builder may run after the
// caller's locals are gone.
TemplateRef BurstTemplate(const ParticleSettings& splat, const ParticleSettings& accent) {
    return MakeTemplate("deadParticle", [splat, accent](GameObject& root) {
        root.AddComponent<ParticleEffect>().settings = splat;
        root.scene().CreateObject("accent", &root.transform()).AddComponent<ParticleEffect>().settings =
            accent;
        // The longer life decides: max(0.9, 1.3) keeps the root for 1.3 s, so the accent isn't cut
        // off when the splat ends.
        root.AddComponent<RemoveAfter>().seconds = std::max(LifeOf(splat), LifeOf(accent));
    });
}

TemplateRef DustTemplate(const ParticleSettings& dust) {
    return MakeTemplate("dustParticles", [dust](GameObject& root) {
        root.AddComponent<ParticleEffect>().settings = dust;
        root.AddComponent<RemoveAfter>().seconds = LifeOf(dust);
    });
}

}  // namespace

ThemeVirusLooks MakeThemeVirusLooks() {
    ThemeVirusLooks looks;
    for (std::size_t t = 0; t < themes::kCount; ++t) {
        const themes::ThemeDef& theme = themes::Table()[t];
        const ParticleSettings accent = Accent(theme.burst);
        for (const glm::vec4& colour : palette::kThemes[t].virus) {
            // Material and burst are appended in the same pass, which keeps one colour index valid
            // for both lists.
            looks.materials[t].push_back(MakeMaterial(std::string(theme.name) + " virus", colour,
                                                      theme.virusSpecular, theme.virusEmission));
            looks.bursts[t].push_back(BurstTemplate(Splat(theme.burst, colour), accent));
        }
    }
    return looks;
}

// Replaces whatever the virus's lists held with copies, so the same looks can fill further
// viruses.
void FillVirusThemeLists(Virus& virus, const ThemeVirusLooks& looks) {
    std::vector<MaterialRef>* materials[] = {&virus.modelMaterialsT1, &virus.modelMaterialsT2,
                                             &virus.modelMaterialsT3, &virus.modelMaterialsT4,
                                             &virus.modelMaterialsT5, &virus.modelMaterialsT6};
    std::vector<TemplateRef>* bursts[] = {&virus.deadParticlesT1, &virus.deadParticlesT2,
                                          &virus.deadParticlesT3, &virus.deadParticlesT4,
                                          &virus.deadParticlesT5, &virus.deadParticlesT6};
    // Both pointer arrays hold six entries; raising kCount needs a matching T list in each, or
    // this loop reads past their end.
    for (std::size_t t = 0; t < themes::kCount; ++t) {
        *materials[t] = looks.materials[t];
        *bursts[t] = looks.bursts[t];
    }
}

PlatformLooks MakePlatformLooks(const themes::ThemeDef& theme) {
    PlatformLooks out;
    // One entry goes into each list per variant, so mats[i] and dust[i] belong together.
    for (const themes::PlatformVariant& v : theme.platforms) {
        out.mats.push_back(
            MakeMaterial(std::string("platform ") + v.name, v.surface, v.specular, v.emission));
        out.dust.push_back(DustTemplate(fx::Dust(v.dust)));
    }
    return out;
}

}  // namespace gf
