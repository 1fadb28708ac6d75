// HazardParts: meshes, parts and bursts of the hazard templates.
#include "content/models/HazardParts.h"

#include <algorithm>

#include "content/kit/Emitters.h"
#include "platform/Scene.h"
#include "views/RemoveAfter.h"

namespace gf::hazard_parts {

// Supplies the shapes and particle bursts that templates are put together from. The burst
// functions return plain settings, scaled by size or speed, and Effect turns a list of them into a
// template whose copies play all emitters at once. LifeOf gives the time each emitter needs, and
// the longest one decides when the copy is removed.
std::shared_ptr<const Meshes> MakeMeshes() {
    auto m = std::make_shared<Meshes>();
    m->sphere = MakeSphere(24, 16);
    m->mine = MakeSpikedSphere(10, 0.18f);
    m->box = MakeBox();
    m->cylinder = MakeCylinder(18);
    m->cone = MakeCone(18);
    m->torus = MakeTorus(28, 10, 0.22f);
    return m;
}

float LifeOf(const ParticleSettings& s) {
    // Only a rate emitter that stops adds its duration: 2 s of emitting with particles of up to
    // 0.5 s gives 2.6 s. A looping one has no end, so it counts like a burst.
    const float emitting = s.rate > 0.0f && !s.loop ? s.duration : 0.0f;
    return emitting + s.lifetimeMax + 0.1f;
}

TemplateRef Effect(std::string name, std::vector<ParticleSettings> emitters) {
    // The list is captured by value because the builder can run after Effect has returned.
    return MakeTemplate(std::move(name), [emitters](GameObject& root) {
        float life = 0.0f;
        for (std::size_t i = 0; i < emitters.size(); ++i) {
            // The first emitter sits on the root itself; the others get child objects, so removing
            // the root takes them along.
            GameObject& holder =
                i == 0 ? root : root.scene().CreateObject("emitter" + std::to_string(i), &root.transform());
            auto& effect = holder.AddComponent<ParticleEffect>();
            effect.settings = emitters[i];
            effect.settings.playOnStart = true;
            life = std::max(life, LifeOf(emitters[i]));
        }
        // For Fireball with Smoke the lives are 0.7 and 1.4 s, so the copy stays 1.4 s.
        root.AddComponent<RemoveAfter>().seconds = life;
    });
}

ParticleSettings Fireball(float size) {
    ParticleSettings s;
    s.burst = 40;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 2.0f * size;
    s.speedMax = 6.0f * size;
    s.sizeStart = 0.9f * size;
    s.sizeEnd = 0.2f * size;
    s.colorStart = {1.0f, 0.85f, 0.35f, 1.0f};
    s.colorEnd = {0.95f, 0.25f, 0.05f, 0.0f};
    s.radius = 0.4f * size;
    return s;
}

ParticleSettings Smoke(float size) {
    ParticleSettings s;
    s.burst = 18;
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 1.3f;
    s.speedMin = 0.5f * size;
    s.speedMax = 1.8f * size;
    s.sizeStart = 0.6f * size;
    s.sizeEnd = 1.4f * size;
    s.colorStart = {0.30f, 0.30f, 0.34f, 0.75f};
    s.colorEnd = {0.45f, 0.45f, 0.48f, 0.0f};
    // Negative: it rises.
    s.gravity = -1.5f;
    s.radius = 0.5f * size;
    return s;
}

// Here speed is the upper limit and the slowest sparks get 0.4 of it; particle size and start
// radius stay fixed.
ParticleSettings Sparks(glm::vec4 colour, int count, float speed) {
    ParticleSettings s;
    s.burst = count;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.75f;
    s.speedMin = 0.4f * speed;
    s.speedMax = speed;
    s.sizeStart = 0.35f;
    s.sizeEnd = 0.0f;
    s.colorStart = colour;
    s.colorEnd = fx::Faded(colour);
    s.shape = 1;
    s.gravity = 6.0f;
    s.radius = 0.3f;
    return s;
}

glm::quat AlongZ() {
    return glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace gf::hazard_parts
