#include "platform/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace gf {

namespace {

// A runaway emitter (a huge rate or burst set by mistake) stops here instead of eating the frame.
constexpr std::size_t kMaxParticles = 1000;
// Longest step a particle takes at once, so a stall does not fling particles through the floor.
constexpr float kMaxStep = 0.1f;

float Finite(float v, float fallback = 0.0f) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

void ParticleEffect::Play() {
    WakeTicks(kTickFrame);
    emitting_ = true;
    emitClock_ = 0.0f;
    emitCarry_ = 0.0f;
    Emit(settings.burst);
    // A burst-only effect has nothing more to release.
    if (!(Finite(settings.rate) > 0.0f)) emitting_ = false;
}

void ParticleEffect::Stop() {
    emitting_ = false;
    emitCarry_ = 0.0f;
}

bool ParticleEffect::playing() const {
    return emitting_ || !particles_.empty();
}

void ParticleEffect::OnCreate() {
    link_.Join(ModelKind::Particles, *this);
}

void ParticleEffect::OnStart() {
    if (settings.playOnStart && !playing()) Play();
}

void ParticleEffect::OnRemove() {
    link_.Reset();
    particles_.clear();
    emitting_ = false;
}

void ParticleEffect::OnFrame() {
    // Nothing left to move or release: no frame calls until played again.
    if (particles_.empty() && !emitting_) {
        SleepTicks(kTickFrame);
        return;
    }
    const float dt = std::clamp(settings.gameTime ? time().frameTime : time().realFrameTime, 0.0f, kMaxStep);
    if (dt <= 0.0f) return;

    const float gravity = Finite(settings.gravity);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (!(p.age < p.life)) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

    if (!emitting_) return;
    emitClock_ += dt;
    const float rate = Finite(settings.rate);
    if (rate > 0.0f) {
        emitCarry_ += rate * dt;
        const float whole = std::floor(emitCarry_);
        emitCarry_ -= whole;
        Emit(static_cast<int>(std::min(whole, static_cast<float>(kMaxParticles))));
    }
    if (!settings.loop && emitClock_ >= settings.duration) emitting_ = false;
}

void ParticleEffect::Emit(int count) {
    if (count <= 0) return;
    const std::size_t room = kMaxParticles - std::min(particles_.size(), kMaxParticles);
    const std::size_t n = std::min(static_cast<std::size_t>(count), room);
    const ParticleSettings& s = settings;
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    const float cone = glm::radians(std::clamp(Finite(s.coneAngle), 0.0f, 180.0f));
    Random& rng = random();
    for (std::size_t i = 0; i < n; ++i) {
        // Uniform over the spherical cap around the object's up axis.
        const float cosTheta = rng.Float(std::cos(cone), 1.0f);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = rng.Float(0.0f, glm::two_pi<float>());
        const glm::vec3 dir =
            rotation * glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        Particle p;
        p.position = origin + dir * Finite(s.radius);
        p.velocity = dir * rng.Float(Finite(s.speedMin), Finite(s.speedMax));
        p.age = 0.0f;
        p.life = rng.Float(Finite(s.lifetimeMin), Finite(s.lifetimeMax));
        p.rotation = rng.Float(0.0f, 360.0f);
        particles_.push_back(p);
    }
}

}  // namespace gf
