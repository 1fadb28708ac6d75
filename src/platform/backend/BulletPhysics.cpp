// Physics on Bullet: keeps the world in step with the scene's bodies and shapes, steps it, reports begun
// contacts and overlaps, and casts rays.
//
// Each step: place shapes that joined or changed owner, push what game code changed (transforms moved by
// code, sizes from scale, settings, velocities, pushes, moves), step once, write dynamic poses and all
// velocities back, and collect the pairs that began touching. Events wait for DispatchEvents.
#include "platform/backend/BulletPhysics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/Body.h"
#include "platform/GameObject.h"
#include "platform/SameBits.h"
#include "platform/Scene.h"
#include "platform/backend/BulletContacts.h"
#include "platform/backend/BulletMath.h"
#include "platform/backend/BulletRay.h"
#include "platform/backend/BulletRecords.h"
#include "platform/backend/BulletShapes.h"
#include "platform/backend/BulletWorld.h"

namespace gf {

namespace {

const BulletBody* OwnerOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    switch (object->getUserIndex()) {
        case kBulletBodyObject:
            return static_cast<const BulletBody*>(object->getUserPointer());
        case kBulletShapeObject:
            return static_cast<const BulletShape*>(object->getUserPointer())->owner;
        default:
            return nullptr;
    }
}

// The group masks, and a body's triggers never meet the body itself.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        if (!((a->m_collisionFilterGroup | b->m_collisionFilterGroup) & kBodyTrigger)) return true;
        const BulletBody* owner = OwnerOf(a);
        return !owner || owner != OwnerOf(b);
    }
};

constexpr float kMinMass = 1e-6f;
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Bullet scales velocity by (1 - d)^step; this d makes that 1 / (1 + drag * step).
btScalar DampingFor(float drag, float step) {
    if (!(drag > 0.0f) || !(step > 0.0f)) return 0;
    const double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * step, -1.0 / step);
    return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

btVector3 FactorOf(const glm::bvec3& frozen) {
    return btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1);
}

// Child poses are recomputed through two world poses each step: ignore rounding noise.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-5f)));
}
bool Near(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - 1e-7f;
}

// World pose of a shape's centre.
void CentreOf(const Collider& c, glm::vec3& position, glm::quat& rotation) {
    const Transform& t = c.transform();
    if (!t.parent()) {
        position = t.localPosition + t.localRotation * (c.center * t.localScale);
        rotation = t.localRotation;
    } else {
        position = t.TransformPoint(c.center);
        rotation = t.rotation();
    }
}

void WritePose(Transform& t, const glm::vec3& position, const glm::quat& rotation, glm::vec3& readPosition,
               glm::quat& readRotation) {
    if (!t.parent()) {
        t.localPosition = readPosition = position;
        t.localRotation = readRotation = rotation;
    } else {
        t.SetPosition(position);
        t.SetRotation(rotation);
        // Read back what the parent's inverse made of it, so the next sync sees no change.
        readPosition = t.position();
        readRotation = t.rotation();
    }
}

// Whether a transform and its parents hold the local values of the snapshot, bit for bit.
bool SameChain(const std::vector<BulletShape::Link>& chain, const Transform& t) {
    const Transform* at = &t;
    for (const BulletShape::Link& link : chain) {
        if (at != link.transform || !SameBits(at->localPosition, link.position) ||
            !SameBits(at->localRotation, link.rotation) || !SameBits(at->localScale, link.scale))
            return false;
        at = at->parent();
    }
    return !chain.empty() && !at;
}

void TakeChain(std::vector<BulletShape::Link>& chain, const Transform& t) {
    chain.clear();
    for (const Transform* at = &t; at; at = at->parent())
        chain.push_back({at, at->localPosition, at->localRotation, at->localScale});
}

bool SameBasis(const btMatrix3x3& a, const btMatrix3x3& b) {
    // The three used floats of each row as one value, so a native build compares them at once.
    for (int row = 0; row < 3; ++row) {
        std::array<btScalar, 3> x, y;
        std::memcpy(x.data(), a[row].m_floats, sizeof x);
        std::memcpy(y.data(), b[row].m_floats, sizeof y);
        if (!SameBits(x, y)) return false;
    }
    return true;
}

// The rotation of a pulled pose, remembered per body: the same basis gives the same rotation.
glm::quat PulledRotation(BulletBody& b, const btMatrix3x3& basis) {
    if (!b.havePulled || !SameBasis(basis, b.pulledBasis)) {
        btQuaternion q;
        basis.getRotation(q);
        b.pulledBasis = basis;
        b.pulledRotation = ToGlm(q);
        b.havePulled = true;
    }
    return b.pulledRotation;
}

// The per-body loops read records, objects and Bullet bodies spread over the heap, most of them out of the
// cache after a step or a frame of game code: ask for the next ones a few bodies early.
void FetchAhead(const std::vector<BulletBody*>& bodies, std::size_t i) {
    constexpr std::size_t kRecord = 8;
    constexpr std::size_t kParts = 4;
    if (i + kRecord < bodies.size()) __builtin_prefetch(bodies[i + kRecord]);
    if (i + kParts < bodies.size()) {
        const BulletBody& b = *bodies[i + kParts];
        __builtin_prefetch(b.transform);
        __builtin_prefetch(b.body);
        if (b.firstSolid) __builtin_prefetch(b.firstSolid);
        if (const btRigidBody* r = b.rigid.get()) {
            __builtin_prefetch(&r->getWorldTransform());
            __builtin_prefetch(&r->getLinearVelocity());
        }
    }
}

// Bullet works out a gyroscopic push for every body each step (a Newton step on its inertia). For a body
// that is not turning as the step begins the push is zero (nothing before the solver turns a body), so the
// work is skipped there: the results are the same. Most bodies never turn (germs and bombs lock rotation).
void SetGyroscopic(btRigidBody& r) {
    const int flags = r.getFlags();
    const int want = r.getAngularVelocity().isZero() ? flags & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                                                     : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    if (want != flags) r.setFlags(want);
}

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

class BulletPhysics final : public Physics {
public:
    BulletPhysics();
    ~BulletPhysics() override;

    void Step(float seconds) override;
    void DispatchEvents() override;
    bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength, RayHit& hit,
                 std::uint32_t layers) override;
    void Join(Body& body) override;
    void Join(Collider& collider) override;
    std::size_t ContactPairs() const override {
        return static_cast<std::size_t>(bt_->dispatcher.getNumManifolds());
    }

    // From the handles' destructors.
    void Drop(BulletBody& b);
    void Drop(BulletShape& s);

private:
    struct Measure {
        glm::vec3 size;
        glm::vec3 position;  // in the owner body
        glm::quat rotation;
    };

    void Sync();
    /// What a query needs: new shapes placed, and bodies moved, resized or reshaped by code brought up to
    /// date (the rest waits for the step).
    void SyncForQuery();
    bool NeedsSync(const BulletBody& b) const;
    void Queue(BulletShape& s);
    void PlaceQueued();
    BulletBody* OwnerFor(const Collider& c) const;
    void Place(BulletShape& s, BulletBody* owner);
    void Unplace(BulletShape& s);
    void Unbuild(BulletBody& b);
    void Rebuild(BulletBody& b, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    Measure MeasureSolid(const BulletBody& b, const BulletShape& s, const glm::vec3& bodyPosition,
                         const glm::quat& bodyRotation, const glm::vec3& bodyScale) const;
    void SyncBody(BulletBody& b);
    bool FitSolid(BulletBody& b, BulletShape& s, const Measure& m, bool& massChanged);
    void ApplyMass(BulletBody& b);
    void ApplyDamping(BulletBody& b);
    void ApplyGravity(BulletBody& b);
    void ApplyMaterial(BulletBody& b);
    void HandOver(BulletBody& b);
    void SyncOwnObject(BulletShape& s);
    void PullBodies();
    BulletShape* Live(std::uint32_t slot, std::uint32_t serial) const;
    static GameObject& EventObject(const BulletShape& s);

    PairFilter filter_;  // outlives the world that calls it
    std::unique_ptr<BulletWorld> bt_;
    ContactTracker tracker_;
    std::vector<BulletBody*> bodies_;
    std::vector<BulletShape*> own_;  // shapes with their own world object
    std::vector<BulletShape*> toPlace_;
    std::vector<BulletShape*> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Collider*> scratch_;
    std::vector<BegunContact> begun_;
    std::vector<BegunContact> dispatching_;
    std::uint32_t nextSerial_ = 1;
    glm::vec3 worldGravity_{0.0f};
    float step_ = 0.02f;
    bool gravityChanged_ = true;
};

BulletBody::~BulletBody() {
    if (physics) physics->Drop(*this);
}

BulletShape::~BulletShape() {
    if (physics) physics->Drop(*this);
}

std::unique_ptr<Physics> MakeBulletPhysics() {
    return std::make_unique<BulletPhysics>();
}

BulletPhysics::BulletPhysics() : bt_(std::make_unique<BulletWorld>()) {
    bt_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

BulletPhysics::~BulletPhysics() {
    // Handles kept past the world (no engine clears its scene first) must not reach back into it.
    for (BulletBody* b : bodies_) {
        if (b->inWorld) bt_->world.removeRigidBody(b->rigid.get());
        b->inWorld = false;
        b->rigid.reset();
        b->compound.reset();
        b->solids.clear();
        b->triggers.clear();
        b->physics = nullptr;
    }
    for (BulletShape* s : slots_) {
        if (!s) continue;
        if (s->object) bt_->world.removeCollisionObject(s->object.get());
        s->object.reset();
        s->owner = nullptr;
        s->physics = nullptr;
    }
}

// --- Joining and leaving -------------------------------------------------------------------------------

void BulletPhysics::Join(Body& body) {
    auto rec = std::make_unique<BulletBody>(*this, body);
    rec->transform = &body.gameObject().transform();
    rec->index = bodies_.size();
    bodies_.push_back(rec.get());
    body.handle_ = std::move(rec);
    // Shapes at or below it may belong to it now.
    scratch_.clear();
    body.gameObject().GetComponentsInChildren(scratch_, false);
    for (Collider* c : scratch_)
        if (c->handle_) Queue(static_cast<BulletShape&>(*c->handle_));
}

void BulletPhysics::Join(Collider& collider) {
    auto rec = std::make_unique<BulletShape>(*this, collider);
    rec->serial = nextSerial_++;
    if (freeSlots_.empty()) {
        rec->slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(rec.get());
    } else {
        rec->slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[rec->slot] = rec.get();
    }
    Queue(*rec);
    collider.handle_ = std::move(rec);
}

void BulletPhysics::Drop(BulletBody& b) {
    Unbuild(b);
    // Its shapes stay; they are placed again (on an outer body, or as static shapes) at the next sync.
    for (BulletShape* s : b.solids) {
        s->owner = nullptr;
        s->placed = false;
        s->childIndex = -1;
        Queue(*s);
    }
    b.solids.clear();
    while (!b.triggers.empty()) {
        BulletShape* s = b.triggers.back();
        Unplace(*s);
        Queue(*s);
    }
    BulletBody* last = bodies_.back();
    bodies_[b.index] = last;
    last->index = b.index;
    bodies_.pop_back();
}

void BulletPhysics::Drop(BulletShape& s) {
    Unplace(s);
    if (s.queued) EraseValue(toPlace_, &s);
    slots_[s.slot] = nullptr;
    freeSlots_.push_back(s.slot);
}

void BulletPhysics::Queue(BulletShape& s) {
    if (s.queued) return;
    s.queued = true;
    toPlace_.push_back(&s);
}

BulletBody* BulletPhysics::OwnerFor(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (const Body* body = t->gameObject().GetComponent<Body>())
            return body->handle_ ? static_cast<BulletBody*>(body->handle_.get()) : nullptr;
    return nullptr;
}

void BulletPhysics::PlaceQueued() {
    for (BulletShape* s : toPlace_) {
        s->queued = false;
        BulletBody* owner = OwnerFor(*s->collider);
        s->parent = s->collider->transform().parent();
        if (s->placed && owner == s->owner) continue;
        Unplace(*s);
        Place(*s, owner);
    }
    toPlace_.clear();
}

void BulletPhysics::Place(BulletShape& s, BulletBody* owner) {
    const Collider& c = *s.collider;
    s.owner = owner;
    s.placed = true;
    if (owner && !c.isTrigger()) {
        // Sized and laid out when the body is rebuilt.
        owner->solids.push_back(&s);
        Unbuild(*owner);
        return;
    }
    const glm::vec3 size = ShapeSize(c, c.transform().lossyScale());
    if (!s.shape || (size != s.size && !ResizeShape(*s.shape, c.kind(), size))) {
        s.shape = MakeShape(c.kind(), size);
        s.shape->setUserPointer(&s);
    }
    s.size = size;
    CentreOf(c, s.position, s.rotation);
    s.chain.clear();  // the next sync measures it afresh

    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    o.setUserPointer(&s);
    o.setUserIndex(kBulletShapeObject);
    int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    const btTransform pose = Pose(s.position, s.rotation);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    s.bounciness = c.bounciness;
    s.friction = c.friction;
    o.setRestitution(c.bounciness);
    o.setFriction(c.friction);
    const int group = !c.isTrigger() ? kStatic : owner ? kBodyTrigger : kStaticTrigger;
    bt_->world.addCollisionObject(&o, group, MaskOf(group));
    // A body's trigger moves every step; a static shape rests and its bounds are refreshed when moved.
    if (owner)
        o.forceActivationState(DISABLE_DEACTIVATION);
    else
        o.setActivationState(ISLAND_SLEEPING);
    s.ownIndex = own_.size();
    own_.push_back(&s);
    if (owner) owner->triggers.push_back(&s);
}

void BulletPhysics::Unplace(BulletShape& s) {
    if (!s.placed) return;
    if (s.object) {
        bt_->world.removeCollisionObject(s.object.get());
        s.object.reset();
        BulletShape* last = own_.back();
        own_[s.ownIndex] = last;
        last->ownIndex = s.ownIndex;
        own_.pop_back();
        if (s.owner) EraseValue(s.owner->triggers, &s);
    } else if (s.owner) {
        EraseValue(s.owner->solids, &s);
        Unbuild(*s.owner);
    }
    s.owner = nullptr;
    s.placed = false;
    s.childIndex = -1;
}

// --- Bodies ------------------------------------------------------------------------------------------

void BulletPhysics::Unbuild(BulletBody& b) {
    // Out of the world at once: its collision shape may name a shape about to be destroyed.
    if (b.inWorld) bt_->world.removeRigidBody(b.rigid.get());
    b.inWorld = false;
    b.compound.reset();
    b.rebuild = true;
    b.firstSolid = nullptr;
}

BulletPhysics::Measure BulletPhysics::MeasureSolid(const BulletBody& b, const BulletShape& s,
                                                   const glm::vec3& bodyPosition,
                                                   const glm::quat& bodyRotation,
                                                   const glm::vec3& bodyScale) const {
    const Collider& c = *s.collider;
    if (&c.gameObject() == &b.body->gameObject())
        return {ShapeSize(c, bodyScale), c.center * bodyScale, kIdentity};
    const Transform& t = c.transform();
    const glm::quat toBody = glm::inverse(bodyRotation);
    return {ShapeSize(c, t.lossyScale()), toBody * (t.TransformPoint(c.center) - bodyPosition),
            glm::normalize(toBody * t.rotation())};
}

void BulletPhysics::Rebuild(BulletBody& b, const glm::vec3& position, const glm::quat& rotation,
                            const glm::vec3& scale) {
    Unbuild(b);
    Body& body = *b.body;
    for (BulletShape* s : b.solids) {
        const Measure m = MeasureSolid(b, *s, position, rotation, scale);
        const ShapeKind kind = s->collider->kind();
        if (!s->shape || (m.size != s->size && !ResizeShape(*s->shape, kind, m.size))) {
            s->shape = MakeShape(kind, m.size);
            s->shape->setUserPointer(s);
        }
        s->size = m.size;
        s->position = m.position;
        s->rotation = m.rotation;
    }
    btCollisionShape* shape;
    const BulletShape* first = b.solids.empty() ? nullptr : b.solids.front();
    if (b.solids.size() == 1 && &first->collider->gameObject() == &body.gameObject() &&
        first->position == glm::vec3(0.0f)) {
        // One plain shape: no compound, so Bullet uses its direct sphere and box algorithms.
        shape = first->shape.get();
        b.solids.front()->childIndex = -1;
    } else {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            BulletShape& s = *b.solids[i];
            b.compound->addChildShape(Pose(s.position, s.rotation), s.shape.get());
            s.childIndex = static_cast<int>(i);
        }
        shape = b.compound.get();
    }
    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setUserPointer(&b);
        b.rigid->setUserIndex(kBulletBodyObject);
        // Its own gravity, on or off, whatever the world's.
        b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.rigid->setLinearVelocity(ToBt(body.velocity_));
        b.rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    } else {
        b.rigid->setCollisionShape(shape);
    }
    btRigidBody& r = *b.rigid;
    b.kinematic = body.isKinematic;
    ApplyMass(b);
    ApplyDamping(b);
    b.freezePosition = body.freezePosition;
    b.freezeRotation = body.freezeRotation;
    r.setLinearFactor(FactorOf(b.freezePosition));
    r.setAngularFactor(FactorOf(b.freezeRotation));
    ApplyMaterial(b);
    const btTransform pose = Pose(position, rotation);
    r.setWorldTransform(pose);
    r.setInterpolationWorldTransform(pose);
    b.position = position;
    b.rotation = rotation;
    b.scale = scale;
    const int group = b.kinematic ? kKinematic : kDynamic;
    bt_->world.addRigidBody(&r, group, MaskOf(group));
    // Never asleep: game code sets velocities every step and expects them to act.
    r.forceActivationState(DISABLE_DEACTIVATION);
    ApplyGravity(b);
    b.inWorld = true;
    b.rebuild = false;
    b.firstSolid = b.solids.empty() ? nullptr : b.solids.front()->collider;
}

void BulletPhysics::ApplyMass(BulletBody& b) {
    btRigidBody& r = *b.rigid;
    const Body& body = *b.body;
    b.mass = body.mass;
    const int flags = r.getCollisionFlags() &
                      ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        r.setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 marks it static; kinematic is what it is.
        r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = body.mass > kMinMass ? body.mass : kMinMass;
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        const btCollisionShape* shape = r.getCollisionShape();
        if (!shape->isCompound() || static_cast<const btCompoundShape*>(shape)->getNumChildShapes() > 0)
            shape->calculateLocalInertia(mass, inertia);
        r.setCollisionFlags(flags);
        r.setMassProps(mass, inertia);
    }
    r.updateInertiaTensor();
}

void BulletPhysics::ApplyDamping(BulletBody& b) {
    const Body& body = *b.body;
    b.drag = body.drag;
    b.angularDrag = body.angularDrag;
    b.dampingStep = step_;
    b.rigid->setDamping(DampingFor(body.drag, step_), DampingFor(body.angularDrag, step_));
}

void BulletPhysics::ApplyGravity(BulletBody& b) {
    b.gravity = b.body->useGravity_;
    if (!b.kinematic) b.rigid->setGravity(b.gravity ? ToBt(gravity) : btVector3(0, 0, 0));
}

void BulletPhysics::ApplyMaterial(BulletBody& b) {
    if (b.solids.empty()) return;
    BulletShape& s = *b.solids.front();
    s.bounciness = s.collider->bounciness;
    s.friction = s.collider->friction;
    b.rigid->setRestitution(s.bounciness);
    b.rigid->setFriction(s.friction);
}

bool BulletPhysics::FitSolid(BulletBody& b, BulletShape& s, const Measure& m, bool& massChanged) {
    if (m.size != s.size) {
        if (!ResizeShape(*s.shape, s.collider->kind(), m.size)) return false;
        s.size = m.size;
        massChanged = true;
        if (b.compound) b.compound->updateChildTransform(s.childIndex, Pose(s.position, s.rotation), true);
        bt_->world.updateSingleAabb(b.rigid.get());
    }
    if (!Near(m.position, s.position) || !Near(m.rotation, s.rotation)) {
        // A single plain shape has no child pose to move.
        if (!b.compound) return false;
        s.position = m.position;
        s.rotation = m.rotation;
        b.compound->updateChildTransform(s.childIndex, Pose(s.position, s.rotation), true);
        bt_->world.updateSingleAabb(b.rigid.get());
    }
    return true;
}

void BulletPhysics::SyncBody(BulletBody& b) {
    Body& body = *b.body;
    const Transform& t = *b.transform;
    glm::vec3 position = t.localPosition;
    glm::quat rotation = t.localRotation;
    glm::vec3 scale = t.localScale;
    if (t.parent()) {
        position = t.position();
        rotation = t.rotation();
        scale = t.lossyScale();
    }
    if (body.isKinematic != b.kinematic) Unbuild(b);  // another group and other flags: re-add
    bool massChanged = false;
    if (!b.rebuild) {
        for (BulletShape* s : b.solids) {
            const Collider& c = *s->collider;
            if (c.transform().parent() != s->parent) Queue(*s);
            // The usual case, a shape on the body's own object as it was: nothing to fit.
            if (&c.gameObject() == &body.gameObject() && ShapeSize(c, scale) == s->size &&
                c.center * scale == s->position)
                continue;
            if (!FitSolid(b, *s, MeasureSolid(b, *s, position, rotation, scale), massChanged)) {
                Unbuild(b);
                break;
            }
        }
    }
    if (b.rebuild) {
        Rebuild(b, position, rotation, scale);
    } else {
        btRigidBody& r = *b.rigid;
        if (massChanged || body.mass != b.mass) ApplyMass(b);
        if (body.drag != b.drag || body.angularDrag != b.angularDrag || step_ != b.dampingStep)
            ApplyDamping(b);
        if (body.freezePosition != b.freezePosition) {
            b.freezePosition = body.freezePosition;
            r.setLinearFactor(FactorOf(b.freezePosition));
        }
        if (body.freezeRotation != b.freezeRotation) {
            b.freezeRotation = body.freezeRotation;
            r.setAngularFactor(FactorOf(b.freezeRotation));
        }
        if (body.useGravity_ != b.gravity || gravityChanged_) ApplyGravity(b);
        if (!b.solids.empty()) {
            const BulletShape& s = *b.solids.front();
            if (s.collider->bounciness != s.bounciness || s.collider->friction != s.friction)
                ApplyMaterial(b);
        }
        if (position != b.position || rotation != b.rotation) {
            // Moved by code: place it there; a kinematic body jumps rather than sweeps.
            const btTransform pose = Pose(position, rotation);
            r.setWorldTransform(pose);
            r.setInterpolationWorldTransform(pose);
            b.position = position;
            b.rotation = rotation;
            bt_->world.updateSingleAabb(&r);
        }
    }
    b.scale = scale;
    HandOver(b);
}

void BulletPhysics::HandOver(BulletBody& b) {
    Body& body = *b.body;
    btRigidBody& r = *b.rigid;
    if (body.movePositionSet_ || body.moveRotationSet_) {
        const glm::vec3 p = body.movePositionSet_ ? body.movePosition_ : b.position;
        const glm::quat q = body.moveRotationSet_ ? body.moveRotation_ : b.rotation;
        body.movePositionSet_ = body.moveRotationSet_ = false;
        // The object shows the target at once; a kinematic body sweeps there during the step (its old
        // pose stays as the start) and so pushes what is in the way.
        WritePose(*b.transform, p, q, b.position, b.rotation);
        const btTransform pose = Pose(b.position, b.rotation);
        r.setWorldTransform(pose);
        if (!b.kinematic) r.setInterpolationWorldTransform(pose);
        bt_->world.updateSingleAabb(&r);
    }
    if (b.kinematic) {
        // Nothing pushes a kinematic body.
        body.velocitySet_ = body.angularVelocitySet_ = false;
        body.force_ = body.torque_ = glm::vec3(0.0f);
        return;
    }
    if (body.velocitySet_) {
        r.setLinearVelocity(ToBt(body.velocity_) * r.getLinearFactor());
        body.velocitySet_ = false;
    }
    if (body.angularVelocitySet_) {
        r.setAngularVelocity(ToBt(body.angularVelocity_) * r.getAngularFactor());
        body.angularVelocitySet_ = false;
    }
    // Bullet integrates the summed force over the step: velocity change = force x step / mass.
    if (body.force_ != glm::vec3(0.0f)) {
        r.applyCentralForce(ToBt(body.force_));
        body.force_ = glm::vec3(0.0f);
    }
    if (body.torque_ != glm::vec3(0.0f)) {
        r.applyTorque(ToBt(body.torque_));
        body.torque_ = glm::vec3(0.0f);
    }
    SetGyroscopic(r);
}

// --- Shapes with their own object ----------------------------------------------------------------------

void BulletPhysics::SyncOwnObject(BulletShape& s) {
    const Collider& c = *s.collider;
    const Transform& t = c.transform();
    if (t.parent() != s.parent) Queue(s);
    btCollisionObject& o = *s.object;
    bool moved = false;
    // Most own objects are the level's resting shapes, synced before every step and ray: an unchanged
    // placement chain gives the same pose and scale, so they are not worked out again.
    const bool still = SameChain(s.chain, t) && SameBits(c.center, s.center);
    const glm::vec3 scale = still ? s.scale : t.lossyScale();
    const glm::vec3 size = ShapeSize(c, scale);
    if (size != s.size) {
        if (!ResizeShape(*s.shape, c.kind(), size)) {
            auto fresh = MakeShape(c.kind(), size);
            fresh->setUserPointer(&s);
            o.setCollisionShape(fresh.get());
            // Cached pair algorithms may hold the old shape.
            bt_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(),
                                                                           &bt_->dispatcher);
            s.shape = std::move(fresh);
        }
        s.size = size;
        moved = true;
    }
    if (!still) {
        glm::vec3 position;
        glm::quat rotation;
        CentreOf(c, position, rotation);
        if (position != s.position || rotation != s.rotation) {
            const btTransform pose = Pose(position, rotation);
            o.setWorldTransform(pose);
            o.setInterpolationWorldTransform(pose);
            s.position = position;
            s.rotation = rotation;
            moved = true;
        }
        TakeChain(s.chain, t);
        s.center = c.center;
        s.scale = scale;
    }
    if (moved) bt_->world.updateSingleAabb(&o);
    if (c.bounciness != s.bounciness || c.friction != s.friction) {
        s.bounciness = c.bounciness;
        s.friction = c.friction;
        o.setRestitution(s.bounciness);
        o.setFriction(s.friction);
    }
}

// --- Stepping ------------------------------------------------------------------------------------------

void BulletPhysics::Sync() {
    if (gravity != worldGravity_) {
        worldGravity_ = gravity;
        gravityChanged_ = true;
    }
    if (!toPlace_.empty()) PlaceQueued();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        FetchAhead(bodies_, i);
        SyncBody(*bodies_[i]);
    }
    for (std::size_t i = 0; i < own_.size(); ++i) SyncOwnObject(*own_[i]);
    gravityChanged_ = false;
}

bool BulletPhysics::NeedsSync(const BulletBody& b) const {
    const Body& body = *b.body;
    if (b.rebuild || body.isKinematic != b.kinematic || body.movePositionSet_ || body.moveRotationSet_)
        return true;
    const Transform& t = *b.transform;
    if (t.parent()) return true;  // its pose goes through its parents'
    if (!SameBits(t.localPosition, b.position) || !SameBits(t.localRotation, b.rotation) ||
        !SameBits(t.localScale, b.scale))
        return true;
    for (const BulletShape* s : b.solids) {
        const Collider& c = *s->collider;
        // A shape on a child object may have moved inside the body: SyncBody measures it.
        if (&c.gameObject() != &body.gameObject()) return true;
        if (ShapeSize(c, b.scale) != s->size || c.center * b.scale != s->position) return true;
    }
    return false;
}

void BulletPhysics::SyncForQuery() {
    if (!toPlace_.empty()) PlaceQueued();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        FetchAhead(bodies_, i);
        if (NeedsSync(*bodies_[i])) SyncBody(*bodies_[i]);
    }
    for (std::size_t i = 0; i < own_.size(); ++i) SyncOwnObject(*own_[i]);
}

void BulletPhysics::PullBodies() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        FetchAhead(bodies_, i);
        BulletBody* b = bodies_[i];
        if (!b->inWorld) continue;
        btRigidBody& r = *b->rigid;
        Body& body = *b->body;
        if (!b->kinematic) {
            const btTransform& pose = r.getWorldTransform();
            WritePose(*b->transform, ToGlm(pose.getOrigin()), PulledRotation(*b, pose.getBasis()),
                      b->position, b->rotation);
            // Bullet fitted the broadphase bounds (padded, and stretched along the free flight) before the
            // solver moved the bodies. One the solver turned back (a bounce) may have left them, and rays
            // would miss it until the next step: refresh just those.
            btVector3 lo, hi;
            r.getCollisionShape()->getAabb(pose, lo, hi);
            const auto* proxy = static_cast<const btDbvtProxy*>(r.getBroadphaseHandle());
            if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) bt_->world.updateSingleAabb(&r);
        }
        body.velocity_ = ToGlm(r.getLinearVelocity());
        body.angularVelocity_ = ToGlm(r.getAngularVelocity());
    }
}

void BulletPhysics::Step(float seconds) {
    if (!(seconds > 0.0f)) return;
    step_ = seconds;
    Sync();
    bt_->world.stepSimulation(seconds, 0);
    PullBodies();
    tracker_.Collect(bt_->dispatcher, begun_);
}

BulletShape* BulletPhysics::Live(std::uint32_t slot, std::uint32_t serial) const {
    if (slot >= slots_.size()) return nullptr;
    BulletShape* s = slots_[slot];
    return s && s->serial == serial ? s : nullptr;
}

GameObject& BulletPhysics::EventObject(const BulletShape& s) {
    return s.owner ? s.owner->body->gameObject() : s.collider->gameObject();
}

void BulletPhysics::DispatchEvents() {
    if (begun_.empty()) return;
    dispatching_.swap(begun_);
    // Handlers may remove objects, disable shapes and spawn: every event is checked when its turn comes.
    for (const BegunContact& e : dispatching_) {
        BulletShape* a = Live(e.slotA, e.serialA);
        BulletShape* b = Live(e.slotB, e.serialB);
        if (!a || !b) continue;
        Collider& ca = *a->collider;
        Collider& cb = *b->collider;
        GameObject& oa = EventObject(*a);
        GameObject& ob = EventObject(*b);
        if (oa.removing() || ob.removing()) continue;
        Scene& scene = oa.scene();
        if (ca.isTrigger() || cb.isTrigger()) {
            scene.SendTriggerEntry(oa, cb);
            scene.SendTriggerEntry(ob, ca);
        } else {
            scene.SendContact(oa, Contact{&ob, &cb, &ca, e.point, e.normalToA});
            scene.SendContact(ob, Contact{&oa, &ca, &cb, e.point, -e.normalToA});
        }
    }
    dispatching_.clear();
}

// --- Rays ----------------------------------------------------------------------------------------------

bool BulletPhysics::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength, RayHit& hit,
                            std::uint32_t layers) {
    hit = RayHit{};
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxLength > 0.0f)) return false;
    if (glm::any(glm::isnan(origin)) || glm::any(glm::isinf(origin))) return false;
    SyncForQuery();
    const glm::vec3 dir = direction / length;
    // Bullet casts segments: end an unlimited (or overlong) ray just past the world's bounds.
    btVector3 lo, hi;
    bt_->broadphase.getBroadphaseAabb(lo, hi);
    const glm::vec3 far = glm::max(glm::abs(origin - ToGlm(lo)), glm::abs(origin - ToGlm(hi)));
    const float toBounds = glm::length(far) + 1.0f;
    const float reach = maxLength < toBounds ? maxLength : toBounds;
    NearestRayHit result(layers, queriesHitTriggers);
    CastNearest(bt_->broadphase, ToBt(origin), ToBt(origin + dir * reach), result);
    if (!result.hasHit() || !result.shape) return false;
    const BulletShape& s = *result.shape;
    hit.distance = result.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    const glm::vec3 n = ToGlm(result.normal);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -dir;
    hit.collider = s.collider;
    hit.body = s.owner ? s.owner->body : nullptr;
    hit.object = &EventObject(s);
    return true;
}

}  // namespace gf
