// BallonBob: the balloon bomb, which floats up through the field for 10 s and must not be shot.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "core/ShotTarget.h"
#include "platform/Component.h"
#include "platform/MeshRenderer.h"
#include "platform/Template.h"

namespace gf {

class BallonBob : public ShotTarget {
public:
    /// The balloon's material, recoloured at start (give each copy its own to colour them apart).
    MaterialRef bbMat;
    /// The colours to choose from.
    std::vector<glm::vec4> bbMatColors;
    /// The balloon's current position, moved up each frame tick (world units).
    glm::vec3 increaser{0.0f};
    /// Explosion effect where it bursts.
    TemplateRef bombParticle;
    /// World z of the rise path. The balloon rises at depth 0; a field laid out deeper sets its lane here.
    float riseDepth = 0.0f;

    /// Rise speed, world units per second, and the start height and lifetime.
    static constexpr float kRiseSpeed = 5.0f;
    static constexpr float kStartHeight = -10.0f;
    static constexpr double kLifetime = 10.0;

    /// Bursts the balloon: sound, explosion, removal.
    void Destroy();
    /// The balloon bomb must not be shot: it bursts and the level is lost.
    Rule ShotRule() const override { return {.order = ShotOrder::Balloon, .effectFirst = true}; }
    void Struck(LevelState* level) override;

    void OnStart() override;
    void OnFrame() override;

private:
    bool burst_ = false;
};

}  // namespace gf
