// Body and shapes: the rigid-body components game code pushes and tests against.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/Component.h"

namespace gf {

class Body;
class BulletPhysics;

/// The backend's per-body state. Destroying it takes the body out of the world.
struct BodyHandle {
    virtual ~BodyHandle() = default;
};
/// The backend's per-shape state. Destroying it takes the shape out of the world.
struct ShapeHandle {
    virtual ~ShapeHandle() = default;
};

/// A rigid body. Pushes are continuous forces for one physics step: velocity change = force x step / mass.
/// The body joins the world when created or shown and leaves it when hidden or removed. Without a world
/// (NullPhysics) it keeps what it is told: velocities read back as set, pushes are dropped.
class Body : public Component {
public:
    Body();
    ~Body() override;

    /// kg; typical 1.
    float mass = 1.0f;
    /// Linear and angular damping per second (0 none): each step scales the velocity by 1 / (1 + drag x
    /// step).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Moved only by code (MovePosition / transform); pushes others, is not pushed.
    bool isKinematic = false;
    /// Per-axis locks of position and rotation (world axes).
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);

    /// World velocity in units per second, as of the last physics step or as last set.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    /// A force (newtons) applied over the next physics step: velocity change = force x step / mass.
    void AddForce(const glm::vec3& force);
    /// A torque (newton metres) applied over the next physics step, about the world axes.
    void AddTorque(const glm::vec3& torque);
    /// Moves to a world position / rotation during the next step. A kinematic body sweeps there and pushes
    /// what is in its way; a dynamic one is placed there and keeps its velocity.
    void MovePosition(const glm::vec3& world);
    void MoveRotation(const glm::quat& world);

    void OnCreate() override;
    void OnShown() override;
    void OnHidden() override;
    void OnRemove() override;

    BodyHandle* handle() const { return handle_.get(); }

private:
    friend class BulletPhysics;
    void Enter();
    void Leave();

    std::unique_ptr<BodyHandle> handle_;
    bool useGravity_ = true;
    // What the world reads before the next step and writes back after it.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    bool movePositionSet_ = false;
    bool moveRotationSet_ = false;
};

enum class ShapeKind { Sphere, Box, Capsule };

/// A contact shape. On an object with a Body, or on a child of one, it belongs to that body; alone it is a
/// static shape (or a static trigger). It follows its object's position, rotation and scale (a mirrored
/// axis counts by its size). Several solid shapes of one body share its bounciness and friction: the
/// first one's.
class Collider : public Component {
public:
    explicit Collider(ShapeKind kind) : kind_(kind) {}
    ~Collider() override;

    ShapeKind kind() const { return kind_; }
    /// Offset of the shape's centre in its object's local space.
    glm::vec3 center{0.0f};
    /// Restitution 0..1 and friction (typical 0.6); a contact uses the average of both shapes' values.
    float bounciness = 0.0f;
    float friction = 0.6f;

    /// A disabled shape neither collides nor is hit by rays.
    bool shapeEnabled() const { return shapeEnabled_; }
    void SetShapeEnabled(bool on);
    /// Triggers report overlaps and do not collide. Like a static shape, a trigger without a body reports
    /// only objects that have one.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);

    /// The body this shape belongs to (its own object's or the nearest parent's), or nullptr.
    Body* attachedBody() const;
    /// The object that receives this shape's events: the body's object, or the shape's own.
    GameObject& eventObject() const;

    void OnCreate() override;
    void OnShown() override;
    void OnHidden() override;
    void OnRemove() override;

    ShapeHandle* handle() const { return handle_.get(); }

private:
    friend class BulletPhysics;
    void Enter();

    ShapeKind kind_;
    bool shapeEnabled_ = true;
    bool isTrigger_ = false;
    std::unique_ptr<ShapeHandle> handle_;
};

class SphereShape : public Collider {
public:
    SphereShape() : Collider(ShapeKind::Sphere) {}
    float radius = 0.5f;
};

class BoxShape : public Collider {
public:
    BoxShape() : Collider(ShapeKind::Box) {}
    /// Full edge lengths in local units.
    glm::vec3 size{1.0f};
};

class CapsuleShape : public Collider {
public:
    CapsuleShape() : Collider(ShapeKind::Capsule) {}
    float radius = 0.5f;
    /// Total height including the caps, along the local y axis.
    float height = 2.0f;
};

}  // namespace gf
