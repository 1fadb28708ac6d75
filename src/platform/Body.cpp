// Body and Collider: the state game code sets, handed to the world through Physics::Join.
#include "platform/Body.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace gf {

Body::Body() = default;
Body::~Body() = default;

void Body::SetUseGravity(bool on) {
    useGravity_ = on;
}

glm::vec3 Body::velocity() const {
    return velocity_;
}

void Body::SetVelocity(const glm::vec3& v) {
    velocity_ = v;
    // Tells a velocity set by code apart from one that merely stands in the field.
    velocitySet_ = true;
}

glm::vec3 Body::angularVelocity() const {
    return angularVelocity_;
}

void Body::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    angularVelocitySet_ = true;
}

void Body::AddForce(const glm::vec3& force) {
    // Pushes add up until the step: (3, 0, 0) then (-1, 0, 0) leaves (2, 0, 0).
    force_ += force;
}
void Body::AddTorque(const glm::vec3& torque) {
    torque_ += torque;
}

void Body::MovePosition(const glm::vec3& world) {
    // Overwrites, unlike AddForce, so the last target set before a step wins.
    movePosition_ = world;
    movePositionSet_ = true;
}

void Body::MoveRotation(const glm::quat& world) {
    moveRotation_ = world;
    moveRotationSet_ = true;
}

void Body::OnCreate() {
    Enter();
}
void Body::OnShown() {
    Enter();
}
void Body::OnHidden() {
    Leave();
}
void Body::OnRemove() {
    handle_.reset();
}

void Body::Enter() {
    // Reached from both OnCreate and OnShown; a body that already holds a handle does not join
    // twice.
    if (!handle_) engine().physics().Join(*this);
}

void Body::Leave() {
    handle_.reset();
    // Shown again it starts at rest, as a fresh body would.
    velocity_ = angularVelocity_ = force_ = torque_ = glm::vec3(0.0f);
    // The move targets keep their old values; clearing the flags is what drops a pending move.
    velocitySet_ = angularVelocitySet_ = movePositionSet_ = moveRotationSet_ = false;
}

Collider::~Collider() = default;

void Collider::SetShapeEnabled(bool on) {
    if (on == shapeEnabled_) return;
    shapeEnabled_ = on;
    if (on)
        Enter();
    else
        handle_.reset();
}

void Collider::SetTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // A trigger lives apart from its body's solid shapes: re-enter as the other kind.
    if (handle_) {
        // Must go first, since Enter returns early while a handle is held. A shape without one
        // just keeps the new flag for its next Enter.
        handle_.reset();
        Enter();
    }
}

Body* Collider::attachedBody() const {
    // Starts at the shape's own object, so its own body wins over a parent's. Nothing is cached:
    // each call walks up again.
    for (const Transform* t = &gameObject().transform(); t; t = t->parent())
        if (Body* b = t->gameObject().GetComponent<Body>()) return b;
    return nullptr;
}

GameObject& Collider::eventObject() const {
    Body* b = attachedBody();
    return b ? b->gameObject() : gameObject();
}

void Collider::OnCreate() {
    Enter();
}
void Collider::OnShown() {
    Enter();
}
void Collider::OnHidden() {
    handle_.reset();
}
void Collider::OnRemove() {
    handle_.reset();
}

void Collider::Enter() {
    // SetShapeEnabled may call this before creation or while hidden; OnCreate or OnShown then
    // enters the shape later.
    if (handle_ || !shapeEnabled_ || !created() || !gameObject().activeInHierarchy()) return;
    engine().physics().Join(*this);
}

}  // namespace gf
