// What the Bullet backend keeps per body and per shape: the handles Body and Collider hold (backend only).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/Body.h"

namespace gf {

class BulletPhysics;
struct BulletShape;

/// What a Bullet collision object's user index says its user pointer is.
enum BulletObjectKind : int { kBulletBodyObject = 1, kBulletShapeObject = 2 };

struct BulletBody final : BodyHandle {
    BulletBody(BulletPhysics& physics, Body& body) : physics(&physics), body(&body) {}
    ~BulletBody() override;
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    BulletPhysics* physics;  // null once the world is gone
    Body* body;
    Transform* transform = nullptr;  // its object's
    std::size_t index = 0;           // in the physics' body list
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;  // unless one plain shape is the body's whole shape
    std::vector<BulletShape*> solids;           // shapes in the body's own collision shape
    std::vector<BulletShape*> triggers;         // triggers that move with the body
    const Collider* firstSolid = nullptr;       // its first solid's collider while built, to fetch ahead
    bool inWorld = false;
    bool rebuild = true;  // solids or their layout changed: rebuild the collision shape and re-add

    // What the world was last given, to notice what game code changed since.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float dampingStep = 0.0f;
    bool kinematic = false;
    bool gravity = true;
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};
    bool moved = false;  // a kinematic move was handed over for this step

    // The last rotation read back from Bullet and the basis it came from: most bodies do not turn between
    // steps, and the read-back (a square root and a branchy matrix walk) then gives the same value.
    btMatrix3x3 pulledBasis;
    glm::quat pulledRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool havePulled = false;
};

/// One shape pair that was touching after a step, stamped with that step.
struct Touch {
    std::uint32_t partner;  // serial of the other shape
    std::uint32_t stamp;
};

struct BulletShape final : ShapeHandle {
    BulletShape(BulletPhysics& physics, Collider& collider) : physics(&physics), collider(&collider) {}
    ~BulletShape() override;
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    BulletPhysics* physics;  // null once the world is gone
    Collider* collider;
    std::uint32_t serial = 0;           // never reused, so a stale contact cannot match a newcomer
    std::uint32_t slot = 0;             // in the physics' slot table, for events that outlive the shape
    BulletBody* owner = nullptr;        // the body it belongs to (solid or trigger)
    bool placed = false;                // owner chosen and the shape is in the world
    bool queued = false;                // waiting to be placed
    std::size_t ownIndex = 0;           // in the physics' list of shapes with their own object
    int childIndex = -1;                // in the owner's compound
    const Transform* parent = nullptr;  // its object's parent when placed
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // its own world object: a static shape or a trigger

    // What the world was last given: size, and the pose in the world (own object) or in the owner.
    glm::vec3 size{0.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float bounciness = 0.0f;
    float friction = 0.0f;

    // An own object's placement as last synced: its object's and every parent's local values, the
    // collider's centre and the scale they made. While all of it is the same bit for bit, so is the pose.
    struct Link {
        const Transform* transform;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    std::vector<Link> chain;  // empty: not taken yet
    glm::vec3 center{0.0f};
    glm::vec3 scale{1.0f};

    /// Shapes with a lower serial it touched lately; the higher serial of a pair keeps the pair.
    std::vector<Touch> touching;
};

/// The shape a contact or ray hit on a collision object names (child index for compound shapes), or null.
inline BulletShape* ShapeOf(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* s = object.getCollisionShape();
    if (!s) return nullptr;
    if (s->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(s);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        s = compound->getChildShape(childIndex);
    }
    return static_cast<BulletShape*>(s->getUserPointer());
}

}  // namespace gf
