// Body and shapes: the rigid-body components game code pushes and tests against.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/Component.h"

namespace gf {

class Body;
struct BodyHandle;     // the backend's per-body state
struct ShapeHandle;    // the backend's per-shape state

/// A rigid body. Pushes are continuous forces for one physics step: velocity change = force x step / mass.
class Body : public Component {
public:
    Body();
    ~Body() override;

    /// kg; typical 1.
    float mass = 1.0f;
    /// Linear and angular damping per second (0 none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Moved only by code (MovePosition / transform); pushes others, is not pushed.
    bool isKinematic = false;
    /// Per-axis locks of position and rotation (world axes).
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};

    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);

    /// World velocity in units per second.
    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    /// A force (newtons) applied over the next physics step.
    void AddForce(const glm::vec3& force);
    void AddTorque(const glm::vec3& torque);
    /// Moves to a world position / rotation during the next step (kinematic-friendly).
    void MovePosition(const glm::vec3& world);
    void MoveRotation(const glm::quat& world);

    void OnCreate() override;
    void OnShown() override;
    void OnHidden() override;
    void OnRemove() override;

    BodyHandle* handle() const { return handle_.get(); }

private:
    friend class BulletPhysics;
    std::unique_ptr<BodyHandle> handle_;
    bool useGravity_ = true;
};

enum class ShapeKind { Sphere, Box, Capsule };

/// A contact shape. On an object with a Body, or on a child of one, it belongs to that body; alone it is a
/// static shape (or a static trigger).
class Collider : public Component {
public:
    explicit Collider(ShapeKind kind) : kind_(kind) {}
    ~Collider() override;

    ShapeKind kind() const { return kind_; }
    /// Offset of the shape's centre in its object's local space.
    glm::vec3 center{0.0f};
    /// Restitution 0..1 and friction (typical 0.6).
    float bounciness = 0.0f;
    float friction = 0.6f;

    /// A disabled shape neither collides nor is hit by rays.
    bool shapeEnabled() const { return shapeEnabled_; }
    void SetShapeEnabled(bool on);
    /// Triggers report overlaps and do not collide.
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
