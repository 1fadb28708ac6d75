// Ground: the floor's reaction to a landing virus, pickup or bomb: a thud, a puff of dust and a small shake.
#pragma once

#include <glm/glm.hpp>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace gf {

class AudioSource;
class OurCamera;

class Ground : public ShotTarget {
public:
    /// Dust effect spawned at each landing (the platform variant may replace it at level start).
    TemplateRef dustParticles;
    /// Added to the ground's position to give the dust spawn point (world units).
    glm::vec3 offset{0.0f, 0.5f, 0.0f};
    /// The dust spawn point; its x follows the last landing.
    glm::vec3 pos{0.0f};
    /// Found at start; receives the small shake.
    Ref<OurCamera> ourCamera;
    /// The landing thud, played directly.
    Ref<AudioSource> landS;

    void OnStart() override;
    void OnContact(const Contact& contact) override;
    Rule ShotRule() const override { return {.order = ShotOrder::Ground, .struck = false}; }
};

}  // namespace gf
