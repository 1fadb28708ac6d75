// The ray walk that skips Bullet's cast for shapes a ray passes clear of must report what Bullet's own
// rayTest reports, to the last bit: gameplay follows these hits, and seeded runs must repeat exactly.
// Rays are aimed at points scattered just inside and outside the shapes' surfaces, where a pre-check
// that is too strict (a box taken unturned, its margin forgotten) would drop a hit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/backend/BulletRay.h"
#include "platform/backend/BulletWorld.h"

namespace gf::test {
namespace {

struct Placed {
    std::unique_ptr<btCollisionShape> shape;
    btTransform pose;
    btVector3 halfExtents;  // where ray targets are scattered around
};

class RayPrecheck : public ::testing::Test {
protected:
    ~RayPrecheck() override {
        for (auto& o : objects_) bt_.world.removeCollisionObject(o.get());
    }

    void Add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, const btVector3& spread) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(pose);
        bt_.world.addCollisionObject(o.get());
        objects_.push_back(std::move(o));
        placed_.push_back({std::move(shape), pose, spread});
    }
    void AddBox(const btVector3& half, const btVector3& at,
                const btQuaternion& turn = btQuaternion::getIdentity()) {
        Add(std::make_unique<btBoxShape>(half), btTransform(turn, at), half);
    }

    // Casts rays both ways and compares everything the nearest-hit callback keeps.
    void CompareRays(int count, unsigned seed) {
        bt_.world.updateAabbs();
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::uniform_real_distribution<float> nudge(-0.08f, 0.08f);
        std::uniform_real_distribution<float> stretch(0.7f, 1.6f);
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            const Placed& p = placed_[static_cast<std::size_t>(i) % placed_.size()];
            // A point on the surface of the shape's box, pushed a little in or out.
            btVector3 local(unit(rng), unit(rng), unit(rng));
            const int face = i % 3;
            local[face] = local[face] < 0 ? -1.0f : 1.0f;
            local = local * p.halfExtents + btVector3(nudge(rng), nudge(rng), nudge(rng));
            const btVector3 target = p.pose * local;
            const btVector3 from = target + btVector3(unit(rng), unit(rng), unit(rng)) * 25.0f;
            const btVector3 to = from + (target - from) * stretch(rng);

            btCollisionWorld::ClosestRayResultCallback theirs(from, to), ours(from, to);
            bt_.world.rayTest(from, to, theirs);
            CastNearest(bt_.broadphase, from, to, ours);
            SCOPED_TRACE(::testing::Message() << "ray " << i);
            ASSERT_EQ(ours.hasHit(), theirs.hasHit());
            if (!theirs.hasHit()) continue;
            ++hits;
            EXPECT_EQ(ours.m_collisionObject, theirs.m_collisionObject);
            EXPECT_EQ(
                0, std::memcmp(&ours.m_closestHitFraction, &theirs.m_closestHitFraction, sizeof(btScalar)));
            EXPECT_EQ(0, std::memcmp(&ours.m_hitNormalWorld, &theirs.m_hitNormalWorld, sizeof(btVector3)));
        }
        // Some rays must hit, or the comparison proved nothing.
        EXPECT_GT(hits, count / 10);
    }

    BulletWorld bt_;
    std::vector<std::unique_ptr<btCollisionShape>> parts_;  // compound children
    std::vector<Placed> placed_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

TEST_F(RayPrecheck, GroundWallsAndBallsAsTheLaneHasThem) {
    AddBox({15.0f, 0.5f, 4.0f}, {0.0f, -0.5f, 0.0f});
    AddBox({0.5f, 15.0f, 4.0f}, {-14.0f, 15.0f, 0.0f});
    AddBox({0.5f, 15.0f, 4.0f}, {14.0f, 15.0f, 0.0f});
    AddBox({15.0f, 15.0f, 0.5f}, {0.0f, 15.0f, 4.5f});
    for (int i = 0; i < 6; ++i) {
        const float r = 0.3f + 0.2f * static_cast<float>(i);
        Add(std::make_unique<btSphereShape>(r),
            btTransform(btQuaternion::getIdentity(), btVector3(-10.0f + 4.0f * i, 2.0f + i, 0.0f)),
            btVector3(r, r, r));
    }
    CompareRays(3000, 7);
}

TEST_F(RayPrecheck, TurnedBoxesOfEverySizeThinOnesIncluded) {
    AddBox({2.0f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.0f}, btQuaternion(btVector3(1, 2, 3).normalized(), 0.7f));
    AddBox({0.05f, 0.05f, 0.05f}, {3.0f, 1.0f, -2.0f},
           btQuaternion(btVector3(0, 1, 0), 0.785f));                                            // margin cut
    AddBox({20.0f, 0.02f, 20.0f}, {0.0f, -3.0f, 0.0f}, btQuaternion(btVector3(1, 0, 0), 0.1f));  // a plate
    AddBox({0.5f, 6.0f, 0.5f}, {-4.0f, 2.0f, 1.0f}, btQuaternion(btVector3(0, 0, 1), 1.2f));
    CompareRays(4000, 11);
}

TEST_F(RayPrecheck, BoxesInsideACompoundAndAScaledBox) {
    auto compound = std::make_unique<btCompoundShape>();
    auto childA = std::make_unique<btBoxShape>(btVector3(1.0f, 0.3f, 0.6f));
    auto childB = std::make_unique<btBoxShape>(btVector3(0.4f, 1.5f, 0.4f));
    compound->addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.5f), btVector3(1.0f, 0, 0)),
                            childA.get());
    compound->addChildShape(btTransform(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(-1.0f, 0.5f, 0)),
                            childB.get());
    Add(std::move(compound), btTransform(btQuaternion(btVector3(0, 0, 1), 0.4f), btVector3(0, 1, 0)),
        btVector3(2.0f, 1.5f, 0.6f));
    auto scaled = std::make_unique<btBoxShape>(btVector3(1.0f, 1.0f, 1.0f));
    scaled->setLocalScaling(btVector3(2.0f, 0.5f, 1.0f));
    Add(std::move(scaled), btTransform(btQuaternion::getIdentity(), btVector3(0, -4, 2)),
        btVector3(2.0f, 0.5f, 1.0f));
    parts_.push_back(std::move(childA));
    parts_.push_back(std::move(childB));
    CompareRays(3000, 13);
}

}  // namespace
}  // namespace gf::test
