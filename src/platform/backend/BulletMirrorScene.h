// A copy of a scene's physics in a bare Bullet world, stepped by hand-written bounce logic: the limit a
// game frame's physics is measured against. Bullet stays behind this header.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <span>

namespace gf {

class GameObject;
class Scene;

/// A body that runs back and forth along the lane the way viruses and bombs do: each step its horizontal
/// speed is set; after it lands it gets a push up; after it meets a side wall it turns and gets a push.
struct MirrorBouncer {
    const GameObject* object = nullptr;
    /// Horizontal speed, units per second, before the direction is applied.
    float speed = 0.0f;
    /// +1 towards +x, -1 towards -x.
    int direction = 1;
    /// Forces (newtons) for the one step after a landing, and after a turn (the latter times direction).
    glm::vec3 landingPush{0.0f};
    glm::vec3 sidePush{0.0f};
};

class BulletMirrorScene {
public:
    /// Copies every body and shape that is in the scene's physics world now (same shapes, sizes, poses,
    /// masses, materials, locks, gravity and velocities; triggers as contact-free objects that follow their
    /// body). Bodies named in bouncers get the bounce logic; every other body keeps the velocity it has.
    /// Static shapes tagged "Ground", "Left" and "Right" are what bouncers land on and turn at.
    BulletMirrorScene(const Scene& scene, const glm::vec3& gravity, std::span<const MirrorBouncer> bouncers);
    ~BulletMirrorScene();
    BulletMirrorScene(const BulletMirrorScene&) = delete;
    BulletMirrorScene& operator=(const BulletMirrorScene&) = delete;

    /// One step of `seconds`: set the bouncers' speeds and pushes, step, move triggers along with their
    /// bodies, and find which bouncers began touching the ground or a wall. Returns how many did.
    int Step(float seconds);
    /// The nearest hit along the ray within maxLength units, as a game's aiming ray would ask.
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength);

    std::size_t BodyCount() const;
    /// Collision objects in the world: bodies, static shapes and triggers.
    std::size_t ObjectCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gf
