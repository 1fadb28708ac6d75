// ParticleEffect: bursts and continuous emitters of camera-facing billboards.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/ModelLink.h"

namespace gf {

struct ParticleSettings {
    /// Particles released at once when played.
    int burst = 20;
    /// Particles per second while playing (continuous emitters); 0 for bursts only.
    float rate = 0.0f;
    /// Seconds the emitter plays (rate > 0); ignored when looping.
    float duration = 1.0f;
    bool loop = false;
    bool playOnStart = true;
    /// Seconds each particle lives (drawn in [min, max]).
    float lifetimeMin = 0.4f, lifetimeMax = 0.9f;
    /// Initial speed, units per second, in a random direction within the cone (degrees from +y of the
    /// object; 180 = all directions).
    float speedMin = 2.0f, speedMax = 5.0f;
    float coneAngle = 180.0f;
    float sizeStart = 0.3f, sizeEnd = 0.0f;
    glm::vec4 colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    /// Units per second squared along -y.
    float gravity = 0.0f;
    /// 0 soft disc, 1 spark/star, 2 square.
    int shape = 0;
    /// Emit around this radius from the origin.
    float radius = 0.0f;
    /// Game time (false: real time, e.g. for fireworks under a paused game).
    bool gameTime = true;
};

class ParticleEffect : public Component {
public:
    ParticleSettings settings;
    /// Drawn only while true. A hidden effect emits all the same, so the draws it takes from the shared
    /// random numbers do not depend on what is on screen.
    bool visible = true;

    void Play();
    void Stop();
    /// Emitting or with live particles.
    bool playing() const;
    /// Done and skipped by the scene's frame calls until played again.
    bool resting() const { return ticksAsleep(kTickFrame); }
    int liveParticles() const { return static_cast<int>(particles_.size()); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnRemove() override;

    struct Particle {
        glm::vec3 position, velocity;
        float age, life, rotation;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitClock_ = 0.0f;
    float emitCarry_ = 0.0f;
    ModelLink link_;
};

}  // namespace gf
