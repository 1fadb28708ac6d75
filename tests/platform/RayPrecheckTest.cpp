// The ray walk meets spheres and boxes exactly and skips the shapes a ray passes clear of: it must find
// the nearest shape, where and with what normal, as plain geometry in double precision says, over every
// shape. Rays are aimed at points scattered just inside and outside the shapes' surfaces and edges, where
// a walk that is wrong (a box taken unturned, its margin or scaling forgotten, the wrong face's normal, a
// compound's child misplaced, a cull too tight) would drop or misplace a hit. A ray that starts inside a
// shape or within 0.01 of it does not hit it, as with Bullet's own cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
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

    struct Reference {
        const btCollisionObject* object = nullptr;
        double distance = 0.0;
        glm::dvec3 normal{0.0};
    };

    static glm::dvec3 D(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

    // Distance along the unit ray to where it enters the shape, and the normal there, by the book.
    static std::optional<std::pair<double, glm::dvec3>> Enter(const btCollisionShape& shape,
                                                              const btTransform& pose, glm::dvec3 from,
                                                              glm::dvec3 dir, double length) {
        const glm::dmat3 basis(D(pose.getBasis().getColumn(0)), D(pose.getBasis().getColumn(1)),
                               D(pose.getBasis().getColumn(2)));
        const glm::dvec3 start = glm::transpose(basis) * (from - D(pose.getOrigin()));
        const glm::dvec3 along = glm::transpose(basis) * dir;
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            const double r = static_cast<const btSphereShape&>(shape).getRadius();
            if (glm::length(start) <= r + 0.01) return std::nullopt;
            const double t = -glm::dot(start, along);
            const double miss2 = glm::dot(start + along * t, start + along * t);
            if (t < 0.0 || miss2 > r * r) return std::nullopt;
            const double d = t - std::sqrt(r * r - miss2);
            if (d > length) return std::nullopt;
            return std::pair{d, basis * ((start + along * d) / r)};
        }
        const glm::dvec3 half = D(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        if (glm::length(glm::max(glm::abs(start) - half, glm::dvec3(0.0))) <= 0.01) return std::nullopt;
        double enter = -1e30, leave = 1e30;
        int face = 0;
        for (int i = 0; i < 3; ++i) {
            if (along[i] == 0.0) {
                if (std::abs(start[i]) > half[i]) return std::nullopt;
                continue;
            }
            const double t0 = std::min((-half[i] - start[i]) / along[i], (half[i] - start[i]) / along[i]);
            const double t1 = std::max((-half[i] - start[i]) / along[i], (half[i] - start[i]) / along[i]);
            if (t0 > enter) enter = t0, face = i;
            leave = std::min(leave, t1);
        }
        if (enter > leave || enter < 0.0 || enter > length) return std::nullopt;
        glm::dvec3 n(0.0);
        n[face] = along[face] > 0.0 ? -1.0 : 1.0;
        return std::pair{enter, basis * n};
    }

    Reference Nearest(const btVector3& from, const btVector3& to) const {
        const glm::dvec3 f = D(from);
        const double length = glm::length(D(to) - f);
        const glm::dvec3 dir = (D(to) - f) / length;
        Reference best;
        best.distance = 1e30;
        const auto consider = [&](const btCollisionObject* o, const btCollisionShape& shape,
                                  const btTransform& pose) {
            const auto hit = Enter(shape, pose, f, dir, length);
            if (hit && hit->first < best.distance) best = {o, hit->first, hit->second};
        };
        for (const auto& o : objects_) {
            const btCollisionShape& shape = *o->getCollisionShape();
            if (!shape.isCompound()) {
                consider(o.get(), shape, o->getWorldTransform());
                continue;
            }
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                consider(o.get(), *compound.getChildShape(i),
                         o->getWorldTransform() * compound.getChildTransform(i));
        }
        return best;
    }

    // Casts rays through the walk and by the book, and compares what the nearest-hit callback keeps.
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

            btCollisionWorld::ClosestRayResultCallback ours(from, to);
            CastNearest(bt_.broadphase, from, to, ours);
            const Reference book = Nearest(from, to);
            SCOPED_TRACE(::testing::Message() << "ray " << i);
            ASSERT_EQ(ours.hasHit(), book.object != nullptr);
            if (!book.object) continue;
            ++hits;
            EXPECT_EQ(ours.m_collisionObject, book.object);
            EXPECT_NEAR(ours.m_closestHitFraction * (to - from).length(), book.distance, 2e-3);
            EXPECT_NEAR(glm::length(D(ours.m_hitNormalWorld) - book.normal), 0.0, 1e-3);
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
