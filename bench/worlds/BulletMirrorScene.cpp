// The bare-Bullet copy of a scene's physics. It is built the way a hand-written game would use Bullet: one
// rigid body per body (a compound only where a body has several shapes or an offset one), static objects
// for the rest, the same collision groups, and only the contact scan the bounce logic needs.
#include "worlds/BulletMirrorScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Body.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/backend/BulletMath.h"
#include "platform/backend/BulletShapes.h"
#include "platform/backend/BulletWorld.h"

namespace gf {

namespace {

// User indices: bouncers are 0..n-1; the rest name what an object is to the bounce logic.
enum Piece : int { kOther = -1, kGround = -2, kLeft = -3, kRight = -4 };
// Bits rather than plain values, so a runner can be on the ground and against a wall in the same
// step, and Step can single out the new contacts with a mask.
enum Touching : unsigned { kTouchGround = 1, kTouchLeft = 2, kTouchRight = 4 };

// A body's triggers never meet the body itself. The owning rigid body rides in the user pointer.
struct OwnerFilter final : btOverlapFilterCallback {
    // Setting a filter callback replaces Bullet's own group and mask test, so that test is done
    // here first: each side's group must be in the other's mask.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        if (!((a->m_collisionFilterGroup | b->m_collisionFilterGroup) & kBodyTrigger)) return true;
        // Rigid bodies carry their own address as user pointer, body triggers their owner's, and
        // static objects null. Equal pointers therefore mean a trigger with its own body, or two
        // triggers of one body; a null owner lets the pair through.
        const void* ownerA = static_cast<const btCollisionObject*>(a->m_clientObject)->getUserPointer();
        const void* ownerB = static_cast<const btCollisionObject*>(b->m_clientObject)->getUserPointer();
        return !ownerA || ownerA != ownerB;
    }
};

// Bullet scales velocity by (1 - d)^step, while the drag wanted here divides it by 1 + drag *
// step. Solving for d gives the line below: drag 1 at step 0.02 gives d = 1 - 1.02^-50, about
// 0.628, and (1 - 0.628)^0.02 is 1 / 1.02 again.
btScalar DampingFor(float drag, float step) {
    // Written as negated comparisons so that NaN also ends here, as does a zero step, which would
    // divide by zero below.
    if (!(drag > 0.0f) || !(step > 0.0f)) return 0;
    const double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * step, -1.0 / step);
    return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

// A factor of 0 makes Bullet drop forces and impulses along that axis; 1 leaves them whole.
btVector3 FactorOf(const glm::bvec3& frozen) {
    return btVector3(frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1);
}

// An object marked as removing counts as gone, even while the scene still lists it.
bool InWorld(const Component& c) {
    const GameObject& o = c.gameObject();
    return o.activeInHierarchy() && !o.removing();
}

int PieceOf(const std::string& tag) {
    if (tag == "Ground") return kGround;
    if (tag == "Left") return kLeft;
    if (tag == "Right") return kRight;
    return kOther;
}

// What a body was made from and what it owns, so it can leave the world again.
struct MirrorEntry {
    // Stays with the body for good, unlike the entry's position in the vector, which RemoveBody
    // changes.
    std::size_t id = 0;
    std::unique_ptr<btRigidBody> body;
    // Solid and trigger shapes, then the compound if one was made. Bullet only points to shapes,
    // so they must live as long as the objects using them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
};

// Copies by value all that AddBody needs. Scale is worked into each shape's size and offset,
// because a Bullet pose holds only position and rotation.
MirrorBody Describe(const Body& body, const std::vector<const Collider*>& parts,
                    const MirrorBouncer* bouncer) {
    const Transform& t = body.transform();
    MirrorBody out;
    out.position = t.position();
    out.rotation = t.rotation();
    out.velocity = body.velocity();
    out.angularVelocity = body.angularVelocity();
    out.mass = body.mass;
    out.kinematic = body.isKinematic;
    out.drag = body.drag;
    out.angularDrag = body.angularDrag;
    out.freezePosition = body.freezePosition;
    out.freezeRotation = body.freezeRotation;
    out.useGravity = body.useGravity();
    const glm::vec3 scale = t.lossyScale();
    const glm::quat toBody = glm::inverse(out.rotation);
    for (const Collider* c : parts) {
        const bool own = &c->gameObject() == &body.gameObject();
        const Transform& ct = c->transform();
        MirrorShape s;
        s.kind = c->kind();
        s.size = ShapeSize(*c, own ? scale : ct.lossyScale());
        // A shape on the body's own object is already in the body's axes and needs only the scale.
        // A child's centre goes to world space and back into the body's frame: with the body at
        // (1,0,0) turned 90 degrees about z, a centre at (1,2,0) is (0,2,0) away and gets the
        // offset (2,0,0).
        s.offset = own ? c->center * scale : toBody * (ct.TransformPoint(c->center) - out.position);
        s.rotation = own ? glm::quat(1, 0, 0, 0) : toBody * ct.rotation();
        s.own = own;
        s.trigger = c->isTrigger();
        s.bounciness = c->bounciness;
        s.friction = c->friction;
        out.shapes.push_back(s);
    }
    if (bouncer) out.bouncer = *bouncer;
    return out;
}

}  // namespace

std::vector<std::pair<const Body*, MirrorBody>> MirrorBodiesOf(const Scene& scene,
                                                               std::span<const MirrorBouncer> bouncers) {
    // Shapes in the world, grouped by the body that owns them.
    std::vector<std::pair<const Body*, std::vector<const Collider*>>> owned;
    // Finds the body's list or appends an empty one, so bodies keep the order in which they were
    // first met. The returned reference holds only until the next call, since appending can move
    // the lists.
    const auto partsOf = [&](const Body* body) -> std::vector<const Collider*>& {
        for (auto& [b, parts] : owned)
            if (b == body) return parts;
        owned.emplace_back(body, std::vector<const Collider*>{});
        return owned.back().second;
    };
    // A body can be met through one of its shapes before its own component comes up; partsOf makes
    // one entry either way. A body without shapes still gets an entry, with an empty list.
    for (const auto& object : scene.objects()) {
        for (const auto& c : object->components()) {
            if (const auto* body = dynamic_cast<const Body*>(c.get());
                body && body->handle() && InWorld(*body))
                partsOf(body);
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || !collider->handle() || !InWorld(*collider)) continue;
            const Body* body = collider->attachedBody();
            if (body && body->handle()) partsOf(body).push_back(collider);
        }
    }
    std::vector<std::pair<const Body*, MirrorBody>> out;
    out.reserve(owned.size());
    for (const auto& [body, parts] : owned) {
        // Stays null for a body nobody named. The loop runs to its end, so if an object is named
        // twice the last entry counts.
        const MirrorBouncer* bouncer = nullptr;
        for (const MirrorBouncer& b : bouncers)
            if (b.object == &body->gameObject()) bouncer = &b;
        out.emplace_back(body, Describe(*body, parts, bouncer));
    }
    return out;
}

// Uses the same shape test as MirrorBodiesOf but keeps the shapes whose body is absent or has no
// handle, so no shape lands in both lists.
std::vector<const Collider*> MirrorStaticsOf(const Scene& scene) {
    std::vector<const Collider*> out;
    for (const auto& object : scene.objects()) {
        for (const auto& c : object->components()) {
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            if (!collider || !collider->handle() || !InWorld(*collider)) continue;
            const Body* body = collider->attachedBody();
            if (!body || !body->handle()) out.push_back(collider);
        }
    }
    return out;
}

// The centre goes through the whole transform, scale included. The shape's own scaling is left to
// its size, which AddStatic works out.
std::pair<glm::vec3, glm::quat> MirrorPoseOf(const Collider& shape) {
    const Transform& t = shape.transform();
    return {t.TransformPoint(shape.center), t.rotation()};
}

// Owns the world and all that is in it. Runners, followers and byId hold plain pointers into the
// heap objects owned by bodies, so entries may move within their vector but must be cleared from
// all three before a body is freed.
struct BulletMirrorScene::Impl {
    OwnerFilter filter;  // outlives the world that calls it
    BulletWorld bt;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;    // static shapes'
    std::vector<std::unique_ptr<btCollisionObject>> objects;  // static shapes and static triggers
    std::vector<MirrorEntry> bodies;
    // Counts up with each AddBody and is never reused, so it equals byId's size between calls.
    std::size_t nextId = 0;
    std::vector<btRigidBody*> byId;  // null once removed
    struct Follower {
        btCollisionObject* object;
        const btRigidBody* body;
        btTransform offset;  // in the body
    };
    std::vector<Follower> followers;
    struct Runner {
        btRigidBody* body;
        float speed;
        int direction;
        btVector3 landingPush, sidePush;
        // The contacts found by the last step; Step compares the new ones with these.
        unsigned touching = 0;
        // Set at the end of one Step, used and cleared at the start of the next.
        bool landed = false, turned = false;
    };
    std::vector<Runner> runners;  // a runner's index is its body's user index
    std::vector<unsigned> now;
    // The step length the damping is worked out for when a body is added. The drag matches exactly
    // only when Step is called with this same length.
    float dampingStep = 0.02f;
    btVector3 gravity{0, 0, 0};

    Impl() { bt.broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }
    // Members are destroyed in reverse order, so bodies and objects go before the world. They are
    // taken out here first, or the world would be left with pointers to freed objects.
    ~Impl() {
        for (auto& o : objects) bt.world.removeCollisionObject(o.get());
        for (MirrorEntry& e : bodies) {
            for (auto& o : e.triggers) bt.world.removeCollisionObject(o.get());
            bt.world.removeRigidBody(e.body.get());
        }
    }

    // Shape, pose and user pointer are set before the object is added: adding works out its
    // bounds, and the overlap filter reads the user pointer for any pair found.
    std::unique_ptr<btCollisionObject> MakeObject(btCollisionShape* shape, const btTransform& pose, int flags,
                                                  int group, const btRigidBody* owner, float bounce,
                                                  float friction, int piece) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setCollisionFlags(flags);
        o->setWorldTransform(pose);
        o->setInterpolationWorldTransform(pose);
        o->setRestitution(bounce);
        o->setFriction(friction);
        o->setUserIndex(piece);
        o->setUserPointer(const_cast<btRigidBody*>(owner));
        bt.world.addCollisionObject(o.get(), group, MaskOf(group));
        // A body's trigger stays awake because it moves with its body. A static object can sleep:
        // Bullet skips a pair only when both sides are inactive, so an awake body still meets it.
        if (owner)
            o->forceActivationState(DISABLE_DEACTIVATION);
        else
            o->setActivationState(ISLAND_SLEEPING);
        return o;
    }

    void AddStatic(const Collider& c) {
        const Transform& t = c.transform();
        const auto [position, rotation] = MirrorPoseOf(c);
        const btTransform pose = Pose(position, rotation);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        shapes.push_back(MakeShape(c.kind(), ShapeSize(c, t.lossyScale())));
        // Contacts are still found for a trigger, but they push nothing.
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        objects.push_back(MakeObject(shapes.back().get(), pose, flags,
                                     c.isTrigger() ? kStaticTrigger : kStatic, nullptr, c.bounciness,
                                     c.friction, PieceOf(c.gameObject().tag)));
    }

    // Builds the shapes, then the rigid body, then its triggers, which need the body's address and
    // pose. The order of the setup calls around addRigidBody matters.
    std::size_t AddBody(const MirrorBody& body) {
        MirrorEntry e;
        e.id = nextId++;
        struct Placed {
            const MirrorShape* s;
            btCollisionShape* shape;
            btTransform offset;
        };
        std::vector<Placed> solids, triggers;
        for (const MirrorShape& s : body.shapes) {
            e.shapes.push_back(MakeShape(s.kind, s.size));
            (s.trigger ? triggers : solids)
                .push_back({&s, e.shapes.back().get(), Pose(s.offset, s.rotation)});
        }

        btCollisionShape* shape = nullptr;
        // A lone shape at the body's origin is used directly, which spares the compound. Own
        // shapes have no rotation of their own, so checking the origin is enough. Without solid
        // shapes the body gets an empty compound, as Bullet needs some shape.
        if (solids.size() == 1 && solids[0].s->own && solids[0].offset.getOrigin().isZero()) {
            shape = solids[0].shape;
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
            for (const Placed& p : solids) compound->addChildShape(p.offset, p.shape);
            shape = compound.get();
            e.shapes.push_back(std::move(compound));
        }

        // Bullet takes mass 0 as immovable. That suits a kinematic body, but a dynamic one with
        // mass 0 or less is raised to a tiny mass so it still moves.
        const float mass = body.kinematic ? 0.0f : std::max(body.mass, 1e-6f);
        // Stands in where there is no solid shape to work inertia out from: a 2 kg body gets 0.2
        // about each axis. Otherwise calculateLocalInertia overwrites it for a dynamic body.
        btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
        if (!body.kinematic &&
            (!shape->isCompound() || static_cast<const btCompoundShape*>(shape)->getNumChildShapes() > 0))
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = Pose(body.position, body.rotation);
        // Bullet keeps one material per body, so with several solid shapes the first one's
        // bounciness and friction count for all.
        if (!solids.empty()) {
            info.m_restitution = solids[0].s->bounciness;
            info.m_friction = solids[0].s->friction;
        }
        info.m_linearDamping = DampingFor(body.drag, dampingStep);
        info.m_angularDamping = DampingFor(body.angularDrag, dampingStep);
        e.body = std::make_unique<btRigidBody>(info);
        btRigidBody& r = *e.body;
        // Must come before addRigidBody, which would otherwise give the body the world's gravity.
        // setGravity below then sets it body by body.
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (body.kinematic)
            r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setLinearFactor(FactorOf(body.freezePosition));
        r.setAngularFactor(FactorOf(body.freezeRotation));
        // Bullet does not apply the factors to a velocity that is set directly, so locked axes are
        // zeroed by hand, here and in Step and SteerBody.
        r.setLinearVelocity(ToBt(body.velocity) * r.getLinearFactor());
        r.setAngularVelocity(ToBt(body.angularVelocity) * r.getAngularFactor());
        // Lets OwnerFilter match the body with its triggers.
        r.setUserPointer(&r);
        r.setUserIndex(kOther);
        const int group = body.kinematic ? kKinematic : kDynamic;
        bt.world.addRigidBody(&r, group, MaskOf(group));
        // A resting body would otherwise fall asleep, and setting its velocity or applying a force
        // does not wake it.
        r.forceActivationState(DISABLE_DEACTIVATION);
        r.setGravity(body.useGravity ? gravity : btVector3(0, 0, 0));
        if (const std::optional<MirrorBouncer>& b = body.bouncer) {
            // Taken before the push, so it is the slot the new runner is about to fill. A
            // direction of 0 counts as +1.
            r.setUserIndex(static_cast<int>(runners.size()));
            runners.push_back(
                {&r, b->speed, b->direction >= 0 ? 1 : -1, ToBt(b->landingPush), ToBt(b->sidePush)});
        }
        for (const Placed& p : triggers) {
            e.triggers.push_back(
                MakeObject(p.shape, r.getWorldTransform() * p.offset,
                           btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                           kBodyTrigger, &r, p.s->bounciness, p.s->friction, kOther));
            followers.push_back({e.triggers.back().get(), &r, p.offset});
        }
        // The position in byId is the id, so each added body needs exactly one push here.
        byId.push_back(&r);
        bodies.push_back(std::move(e));
        return bodies.back().id;
    }

    void RemoveBody(std::size_t id) {
        const auto at =
            std::find_if(bodies.begin(), bodies.end(), [id](const MirrorEntry& e) { return e.id == id; });
        if (at == bodies.end()) return;
        btRigidBody* r = at->body.get();
        byId[id] = nullptr;
        // Followers go before their trigger objects are freed below, or the next Step would write
        // to freed memory.
        std::erase_if(followers, [r](const Follower& f) { return f.body == r; });
        for (auto& o : at->triggers) bt.world.removeCollisionObject(o.get());
        // Runners keep their index in their body's user index: the last one fills the gap.
        if (const int i = r->getUserIndex(); i >= 0 && static_cast<std::size_t>(i) < runners.size()) {
            // With three runners and slot 0 removed, runner 2 moves to slot 0 and its body's user
            // index becomes 0. If the removed runner is the last, it is copied onto itself and
            // popped.
            runners[static_cast<std::size_t>(i)] = runners.back();
            runners[static_cast<std::size_t>(i)].body->setUserIndex(i);
            runners.pop_back();
        }
        bt.world.removeRigidBody(r);
        // The last entry fills the gap, which frees the removed body and its shapes, so this comes
        // after all removals from the world. The check avoids moving an entry onto itself.
        if (at != bodies.end() - 1) *at = std::move(bodies.back());
        bodies.pop_back();
    }
};

BulletMirrorScene::BulletMirrorScene(const Scene& scene, const glm::vec3& gravity,
                                     std::span<const MirrorBouncer> bouncers)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    // Gravity comes before the bodies, since AddBody hands each one its value.
    m.gravity = ToBt(gravity);
    m.bt.world.setGravity(m.gravity);
    for (const Collider* c : MirrorStaticsOf(scene)) m.AddStatic(*c);
    for (const auto& [body, copy] : MirrorBodiesOf(scene, bouncers)) m.AddBody(copy);
    m.now.assign(m.runners.size(), 0);
}

BulletMirrorScene::~BulletMirrorScene() = default;

// Contacts found at the end of one call act at the start of the next: a landing or turn seen now
// gives its push in the following step.
int BulletMirrorScene::Step(float seconds) {
    Impl& m = *impl_;
    for (Impl::Runner& r : m.runners) {
        btRigidBody& b = *r.body;
        const btVector3 v = b.getLinearVelocity();
        // Only x is driven; falling speed is kept and z is held at 0. Speed 3, direction -1 and a
        // fall of -2 give (-3, -2, 0).
        b.setLinearVelocity(btVector3(r.speed * static_cast<float>(r.direction), v.y(), 0) *
                            b.getLinearFactor());
        if (r.landed) b.applyCentralForce(r.landingPush);
        // The direction was already flipped when the wall was met, so a positive x push points
        // away from that wall. Bullet clears forces after the step, so each push lasts one step.
        if (r.turned) b.applyCentralForce(r.sidePush * static_cast<btScalar>(r.direction));
        r.landed = r.turned = false;
    }
    // Bullet finds contacts before it moves the bodies, so triggers placed here line up with their
    // bodies for this step's contacts.
    for (const Impl::Follower& f : m.followers) {
        const btTransform pose = f.body->getWorldTransform() * f.offset;
        f.object->setWorldTransform(pose);
        f.object->setInterpolationWorldTransform(pose);
        m.bt.world.updateSingleAabb(f.object);
    }
    // With 0 substeps Bullet takes one step of exactly this length instead of saving up time for
    // fixed ones.
    m.bt.world.stepSimulation(seconds, 0);

    // Sized anew each step, because AddBody and RemoveBody change the number of runners.
    m.now.assign(m.runners.size(), 0u);
    btDispatcher& dispatcher = m.bt.dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist for a pair whose bounds merely overlap.
        if (!ManifoldTouches(manifold)) continue;
        const int a = manifold.getBody0()->getUserIndex();
        const int b = manifold.getBody1()->getUserIndex();
        const int runner = a >= 0 ? a : b;
        const int other = a >= 0 ? b : a;
        // Ground (-2) against runner 3 gives runner 3 and other -2, which counts. Two runners
        // leave other at 0 or more, and an untagged object leaves -1; both are skipped, so only
        // ground and walls get past.
        if (runner < 0 || other >= kOther) continue;  // nothing the bounce logic reacts to
        m.now[static_cast<std::size_t>(runner)] |= other == kGround ? kTouchGround
                                                   : other == kLeft ? kTouchLeft
                                                                    : kTouchRight;
    }
    int begun = 0;
    for (std::size_t i = 0; i < m.runners.size(); ++i) {
        Impl::Runner& r = m.runners[i];
        // Bits set now but not last step: touching 1 (ground) and now 3 (ground and left wall)
        // give 2. Staying against a wall therefore does not turn a runner again.
        const unsigned fresh = m.now[i] & ~r.touching;
        if (fresh & kTouchGround) r.landed = true;
        if (fresh & (kTouchLeft | kTouchRight)) {
            r.direction = -r.direction;
            r.turned = true;
        }
        // A runner counts once, even if it met the ground and a wall in the same step.
        begun += fresh != 0;
        r.touching = m.now[i];
    }
    return begun;
}

bool BulletMirrorScene::CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxLength) {
    const float length = glm::length(direction);
    // Rejects a zero direction, which could not be normalised, and NaN as well.
    if (!(length > 0.0f) || !(maxLength > 0.0f)) return false;
    const btVector3 from = ToBt(origin);
    // The direction may have any length: (0, 2, 0) with maxLength 10 ends the ray 10 units above
    // the origin.
    const btVector3 to = ToBt(origin + direction / length * maxLength);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    impl_->bt.world.rayTest(from, to, ray);
    return ray.hasHit();
}

std::size_t BulletMirrorScene::AddBody(const MirrorBody& body) {
    return impl_->AddBody(body);
}

void BulletMirrorScene::RemoveBody(std::size_t id) {
    impl_->RemoveBody(id);
}

void BulletMirrorScene::SteerBody(std::size_t id, const glm::vec3& position, const glm::quat& rotation,
                                  const glm::vec3& velocity) {
    Impl& m = *impl_;
    // A removed body's slot is null and ids are not reused, so an old id cannot reach a newer
    // body.
    if (id >= m.byId.size() || !m.byId[id]) return;
    btRigidBody& r = *m.byId[id];
    const btTransform pose = Pose(position, rotation);
    r.setWorldTransform(pose);
    r.setInterpolationWorldTransform(pose);
    // The step refreshes a moving body's bounds itself.
    r.setLinearVelocity(ToBt(velocity) * r.getLinearFactor());
}

// Static objects are not removed while the scene lives, so an index stays good throughout.
void BulletMirrorScene::MoveStatic(std::size_t index, const glm::vec3& position, const glm::quat& rotation) {
    Impl& m = *impl_;
    if (index >= m.objects.size()) return;
    btCollisionObject& o = *m.objects[index];
    const btTransform pose = Pose(position, rotation);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    // Brings the bounds up to date at once, so a ray cast before the next step already finds the
    // object in its new place.
    m.bt.world.updateSingleAabb(&o);
}

// Includes pairs that are near each other without touching, which Step passes over.
std::size_t BulletMirrorScene::ContactPairs() const {
    return static_cast<std::size_t>(impl_->bt.dispatcher.getNumManifolds());
}

std::size_t BulletMirrorScene::BodyCount() const {
    return impl_->bodies.size();
}

std::size_t BulletMirrorScene::ObjectCount() const {
    return static_cast<std::size_t>(impl_->bt.world.getNumCollisionObjects());
}

}  // namespace gf
