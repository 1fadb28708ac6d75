/*
 * Runs a bouncing-ball scene with direct Bullet calls. The constructor puts a static ground, two
 * static walls and the balls into the world; Step then writes velocities and pushes, simulates,
 * reads the contact manifolds and casts one ray. What a step learns from its contacts takes effect
 * in the next one, through each ball's direction multiplier and pending push. The per-ball vectors
 * share the ball's index, which is also its Bullet user index, so a contact leads straight back to
 * its ball.
 */
#include "worlds/BulletReferenceScene.h"

#include <vector>

#include "platform/backend/BulletMath.h"
#include "platform/backend/BulletWorld.h"

namespace gf {

namespace {
// User indices: balls are 0..n-1, the rest name the static pieces.
enum Piece : int { kGround = -1, kLeft = -2, kRight = -3 };
// Separate bits, so a ball in a corner holds both contacts: ground and right wall give 1 | 4 = 5.
enum Touching : unsigned { kTouchGround = 1, kTouchLeft = 2, kTouchRight = 4 };
constexpr btScalar kStep = 0.02f;
}  // namespace

// The shapes are declared before the bodies that point at them, so the bodies are destroyed first;
// the world goes last.
struct BulletReferenceScene::Impl {
    BulletWorld bt;
    btBoxShape groundShape{btVector3(BounceLayout::kGroundHalfWidth, 0.5f, BounceLayout::kDepth / 2)};
    btBoxShape wallShape{btVector3(0.5f, BounceLayout::kWallHeight / 2, BounceLayout::kDepth / 2)};
    btSphereShape ballShape{BounceLayout::kRadius};
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    std::vector<float> multiplier;
    std::vector<unsigned> touching;
    std::vector<unsigned> now;
    std::vector<unsigned char> push;

    ~Impl() {
        // The world holds raw pointers, so the bodies must leave it before their owners free them.
        for (auto& b : balls) bt.world.removeRigidBody(b.get());
        for (auto& s : statics) bt.world.removeRigidBody(s.get());
    }

    void AddStatic(btCollisionShape& shape, const btVector3& at, int piece) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &shape);
        info.m_startWorldTransform.setOrigin(at);
        // Bullet multiplies the two restitutions by default: 0.8 * 0.8 = 0.64 on the ground, 0 at
        // a wall, where the turn comes from the multiplier.
        info.m_restitution = piece == kGround ? BounceLayout::kBounciness : 0.0f;
        info.m_friction = 0.6f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserIndex(piece);
        bt.world.addRigidBody(body.get());
        statics.push_back(std::move(body));
    }
};

BulletReferenceScene::BulletReferenceScene(int count) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.bt.world.setGravity(btVector3(0, -9.81f, 0));
    s.AddStatic(s.groundShape, btVector3(0, -0.5f, 0), kGround);
    // A wall is 1 thick, so its centre is at 13.5 + 0.5 = 14 and its inner face at 13.5.
    const float wallX = BounceLayout::kWallInnerX + 0.5f;
    s.AddStatic(s.wallShape, btVector3(-wallX, BounceLayout::kWallHeight / 2, 0), kLeft);
    s.AddStatic(s.wallShape, btVector3(wallX, BounceLayout::kWallHeight / 2, 0), kRight);
    btVector3 inertia;
    s.ballShape.calculateLocalInertia(1.0f, inertia);
    for (int i = 0; i < count; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &s.ballShape, inertia);
        info.m_startWorldTransform.setOrigin(ToBt(BounceLayout::BallPosition(i)));
        info.m_restitution = BounceLayout::kBounciness;
        info.m_friction = 0.6f;
        info.m_angularDamping = 0.05f;
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserIndex(i);
        // Setting a velocity does not wake a sleeping body, so a ball must not fall asleep.
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setLinearFactor(btVector3(1, 1, 0));
        s.bt.world.addRigidBody(body.get());
        s.balls.push_back(std::move(body));
    }
    s.multiplier.assign(count, 1.0f);
    s.touching.assign(count, 0);
    s.push.assign(count, 0);
}

BulletReferenceScene::~BulletReferenceScene() = default;

bool BulletReferenceScene::Step() {
    Impl& s = *impl_;
    const std::size_t n = s.balls.size();
    for (std::size_t i = 0; i < n; ++i) {
        btRigidBody& b = *s.balls[i];
        const btVector3 v = b.getLinearVelocity();
        // Only x is imposed; y keeps what gravity and bounces made of it.
        b.setLinearVelocity(btVector3(BounceLayout::kSpeed * s.multiplier[i], v.y(), 0));
        if (s.push[i]) {
            // Bullet clears forces after the step, so a push adds 150 * 0.02 = 3 units per second
            // once.
            b.applyCentralForce(btVector3(0, BounceLayout::kPush, 0));
            s.push[i] = 0;
        }
    }
    // With 0 substeps Bullet advances by exactly kStep and carries no remainder over.
    s.bt.world.stepSimulation(kStep, 0);

    // What each ball touches now, against what it touched after the last step.
    std::vector<unsigned>& now = s.now;
    now.assign(n, 0);
    btDispatcher& dispatcher = s.bt.dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        // Bullet keeps manifolds for pairs that are merely close.
        if (!ManifoldTouches(manifold)) continue;
        const int a = manifold.getBody0()->getUserIndex();
        const int b = manifold.getBody1()->getUserIndex();
        // The ball may be either body: indices -1 and 7 give ball 7 and other kGround.
        const int ball = a >= 0 ? a : b;
        const int other = a >= 0 ? b : a;
        if (ball < 0 || other >= 0) continue;  // ball against ball: nothing to do
        now[ball] |= other == kGround ? kTouchGround : other == kLeft ? kTouchLeft : kTouchRight;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Only new contacts count: touching 1 and now 5 leave 4, so a ball lying on the ground is
        // not pushed again.
        const unsigned begun = now[i] & ~s.touching[i];
        if (begun & kTouchLeft) s.multiplier[i] = 1.0f;
        if (begun & kTouchRight) s.multiplier[i] = -1.0f;
        if (begun & kTouchGround) s.push[i] = 1;
        s.touching[i] = now[i];
    }

    const btVector3 from = ToBt(BounceLayout::kRayOrigin);
    // From y = 60 the ray reaches y = -40, well below the ground.
    const btVector3 to = from + ToBt(BounceLayout::kRayDirection) * btScalar(100);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    s.bt.world.rayTest(from, to, ray);
    return ray.hasHit();
}

glm::vec3 BulletReferenceScene::BallPosition(int i) const {
    return ToGlm(impl_->balls.at(static_cast<std::size_t>(i))->getWorldTransform().getOrigin());
}

}  // namespace gf
