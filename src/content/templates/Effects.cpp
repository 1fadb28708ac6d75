// Effects: particle settings and the one-shot templates built from them.
#include "content/templates/Effects.h"

#include <algorithm>
#include <string>

#include "content/kit/Emitters.h"
#include "content/templates/Compliments.h"
#include "content/tuning/Guns.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/WorldText.h"
#include "views/FloatUp.h"
#include "views/RemoveAfter.h"

namespace gf::fx {

namespace {

// The short lifetimes matter beyond looks: lifetimeMax is what LifeOf turns into the removal time
// of the whole effect, so a longer splat also keeps its object in the scene longer.
ParticleSettings VirusBurst(glm::vec4 colour) {
    ParticleSettings s;
    s.burst = 28;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 3.0f;
    s.speedMax = 7.5f;
    s.coneAngle = 180.0f;
    s.sizeStart = 0.55f;
    s.sizeEnd = 0.05f;
    s.colorStart = colour;
    s.colorEnd = Faded(colour);
    s.gravity = 7.0f;
    s.radius = 0.3f;
    return s;
}

ParticleSettings Flash() {
    ParticleSettings s;
    s.burst = 6;
    s.lifetimeMin = 0.12f;
    s.lifetimeMax = 0.2f;
    s.speedMin = 0.2f;
    s.speedMax = 1.0f;
    s.sizeStart = 2.2f;
    s.sizeEnd = 0.6f;
    s.colorStart = {1.0f, 1.0f, 1.0f, 0.7f};
    s.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    return s;
}

ParticleSettings Impact(glm::vec4 colour) {
    ParticleSettings s;
    s.burst = 9;
    s.lifetimeMin = 0.12f;
    s.lifetimeMax = 0.3f;
    s.speedMin = 2.5f;
    s.speedMax = 6.0f;
    s.coneAngle = 70.0f;
    s.sizeStart = 0.22f;
    s.sizeEnd = 0.0f;
    s.colorStart = colour;
    s.colorEnd = Faded(colour);
    s.shape = 1;
    s.gravity = 5.0f;
    return s;
}

/// Seconds a burst needs before its last particle is gone.
float LifeOf(const ParticleSettings& s) {
    // Only a rate that stops by itself adds its duration; a pure burst emits at once. With no rate
    // and lifetimeMax 0.8 the result is 0 + 0.8 + 0.1 = 0.9 s. A looping effect has no last
    // particle, so the result means nothing for one.
    const float emitting = s.rate > 0.0f && !s.loop ? s.duration : 0.0f;
    return emitting + s.lifetimeMax + 0.1f;
}

// Hold and fade are fractions of life that add up to 0.8, so the label has faded before
// RemoveAfter takes the object. With life 1.4 that is 0.49 s + 0.63 s = 1.12 s, leaving 0.28 s to
// spare.
TemplateRef Popup(std::string name, std::string text, float height, glm::vec4 colour, float life,
                  FloatLane lane) {
    return MakeTemplate(std::move(name), [text, height, colour, life, lane](GameObject& root) {
        auto& label = root.AddComponent<WorldText>();
        label.text = text;
        label.height = height;
        label.color = colour;
        label.outline = true;
        auto& rise = root.AddComponent<FloatUp>();
        rise.lane = lane;
        rise.speed = 1.4f;
        rise.holdTime = 0.35f * life;
        rise.fadeTime = 0.45f * life;
        root.AddComponent<RemoveAfter>().seconds = life;
    });
}

}  // namespace

TemplateRef Burst(std::string name, const ParticleSettings& settings) {
    // The settings are captured by value because the builder runs later, when the caller's object
    // may be gone.
    return MakeTemplate(std::move(name), [settings](GameObject& root) {
        auto& effect = root.AddComponent<ParticleEffect>();
        effect.settings = settings;
        // Forced on the component's own copy, so a caller cannot pass settings that leave the
        // burst silent until it is removed.
        effect.settings.playOnStart = true;
        root.AddComponent<RemoveAfter>().seconds = LifeOf(settings);
    });
}

EffectTemplates MakeEffectTemplates() {
    EffectTemplates t;
    // ThemeBursts has six slots and is indexed unchecked, so kThemes must not grow past six
    // without it. Within a theme the bursts keep the order of the virus colours, so one index
    // serves both lists.
    for (std::size_t theme = 0; theme < palette::kThemes.size(); ++theme) {
        for (const glm::vec4& colour : palette::kThemes[theme].virus) {
            const ParticleSettings splat = VirusBurst(colour);
            const ParticleSettings flash = Flash();
            t.deadParticles[theme].push_back(MakeTemplate("deadParticle", [splat, flash](GameObject& root) {
                auto& effect = root.AddComponent<ParticleEffect>();
                effect.settings = splat;
                // The flash sits on a child object because it needs a second ParticleEffect with
                // settings of its own.
                auto& pop =
                    root.scene().CreateObject("flash", &root.transform()).AddComponent<ParticleEffect>();
                pop.settings = flash;
                // The root carries the splat and is the flash's parent, so it has to last as long
                // as the slower of the two.
                root.AddComponent<RemoveAfter>().seconds = std::max(LifeOf(splat), LifeOf(flash));
            }));
        }
    }
    t.scoreParticle = Popup("scoreParticle", "+0", 0.6f, palette::kScorePopup, 1.4f, FloatLane::Score);
    t.coinParticle = Burst("coinParticle", Sparkle(palette::kCoin));
    t.complimentTexts = MakeComplimentTexts();
    t.dust = Burst("dustParticles", Dust(palette::kDust));
    // Pushed in the order of kGuns, so a gun's index there also finds its impact effect.
    for (const guns::GunDef& gun : guns::kGuns)
        t.impacts.push_back(Burst("impactEffect", Impact(gun.accent)));
    return t;
}

}  // namespace gf::fx
