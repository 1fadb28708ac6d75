// A copy of a scene's physics in a bare Bullet world, stepped by hand-written bounce logic: the limit a
// game frame's physics is measured against. Bullet stays behind this header.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/Body.h"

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

/// One shape of a mirrored body, placed in the body's frame.
struct MirrorShape {
    ShapeKind kind = ShapeKind::Sphere;
    /// World-unit size as the physics makes it (radius; half extents; radius and half the cap distance).
    glm::vec3 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// On the body's own object (not a child's).
    bool own = true;
    bool trigger = false;
    float bounciness = 0.0f;
    float friction = 0.6f;
};

/// Everything the bare world needs to make a body, copied out so it outlives the scene object.
struct MirrorBody {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Units and radians per second.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float mass = 1.0f;  // kilograms
    bool kinematic = false;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};
    bool useGravity = true;
    std::vector<MirrorShape> shapes;
    /// Set for bodies that run the bounce logic (its object pointer is not used again).
    std::optional<MirrorBouncer> bouncer;
};

/// The bodies in the scene's physics world now, each with the Body it was copied from (for telling which
/// come and go between frames), in the order BulletMirrorScene's constructor adds them.
std::vector<std::pair<const Body*, MirrorBody>> MirrorBodiesOf(const Scene& scene,
                                                               std::span<const MirrorBouncer> bouncers);

/// The shapes without a body in the scene's physics world now (ground, walls, a boss's trigger), in the
/// order BulletMirrorScene's constructor adds them: their index there.
std::vector<const Collider*> MirrorStaticsOf(const Scene& scene);

/// Where the bare world places a shape without a body.
std::pair<glm::vec3, glm::quat> MirrorPoseOf(const Collider& shape);

class BulletMirrorScene {
public:
    /// Copies every body and shape that is in the scene's physics world now (same shapes, sizes, poses,
    /// masses, materials, locks, gravity and velocities; triggers as contact-free objects that follow their
    /// body). Bodies named in bouncers get the bounce logic; every other body keeps the velocity it has.
    /// Static shapes tagged "Ground", "Left" and "Right" are what bouncers land on and turn at. The bodies
    /// get ids 0..n-1 in MirrorBodiesOf's order.
    BulletMirrorScene(const Scene& scene, const glm::vec3& gravity, std::span<const MirrorBouncer> bouncers);
    ~BulletMirrorScene();
    BulletMirrorScene(const BulletMirrorScene&) = delete;
    BulletMirrorScene& operator=(const BulletMirrorScene&) = delete;

    /// One step of `seconds`: set the bouncers' speeds and pushes, step, move triggers along with their
    /// bodies, and find which bouncers began touching the ground or a wall. Returns how many did.
    int Step(float seconds);
    /// The nearest hit along the ray within maxLength units, as a game's aiming ray would ask.
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength);

    /// Adds a body between steps, as a game spawns one; returns its id.
    std::size_t AddBody(const MirrorBody& body);
    /// Takes the body with this id and its shapes out of the world; an unknown id does nothing.
    void RemoveBody(std::size_t id);
    /// Before a step: places the body with this id and sets its velocity, as game code steering it does
    /// (the game hands a moved body's pose and a set velocity to Bullet the same way). An unknown id does
    /// nothing.
    void SteerBody(std::size_t id, const glm::vec3& position, const glm::quat& rotation,
                   const glm::vec3& velocity);

    std::size_t BodyCount() const;
    /// Collision objects in the world: bodies, static shapes and triggers.
    std::size_t ObjectCount() const;
    /// Between steps: moves the shape without a body with this index (MirrorStaticsOf's order), as game
    /// code moving one does. An unknown index does nothing.
    void MoveStatic(std::size_t index, const glm::vec3& position, const glm::quat& rotation);
    /// Pairs of shapes Bullet works out contact points for now (its manifolds).
    std::size_t ContactPairs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gf
