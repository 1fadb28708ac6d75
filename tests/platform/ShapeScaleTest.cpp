// Shapes following their objects' scale on the Bullet world: growing, shrinking and mirroring.
#include <gtest/gtest.h>

#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

TEST_F(PhysicsTest, AShapeGrowsAndShrinksWithItsObjectsScale) {
    struct Case {
        const char* name;
        ShapeKind kind;
        bool onBody;
    };
    const Case cases[] = {
        {"static sphere", ShapeKind::Sphere, false},   {"body sphere", ShapeKind::Sphere, true},
        {"static box", ShapeKind::Box, false},         {"body box", ShapeKind::Box, true},
        {"static capsule", ShapeKind::Capsule, false}, {"body capsule", ShapeKind::Capsule, true},
    };
    std::vector<GameObject*> objects;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        GameObject& o = Make(cases[i].name);
        o.transform().localPosition = {10.0f * static_cast<float>(i), 0, 0};
        switch (cases[i].kind) {
            case ShapeKind::Sphere:
                o.AddComponent<SphereShape>().radius = 0.5f;
                break;
            case ShapeKind::Box:
                o.AddComponent<BoxShape>().size = glm::vec3(1.0f);
                break;
            case ShapeKind::Capsule: {
                auto& c = o.AddComponent<CapsuleShape>();
                c.radius = 0.5f;
                c.height = 1.0f;
                break;
            }
        }
        if (cases[i].onBody) o.AddComponent<Body>().SetUseGravity(false);
        objects.push_back(&o);
    }
    // A vertical ray 1.2 from each centre along x.
    const auto hitAt = [&](std::size_t i) {
        RayHit hit;
        const float x = 10.0f * static_cast<float>(i) + 1.2f;
        return physics().CastRay({x, 10, 0}, {0, -1, 0}, kUnlimitedRay, hit) && hit.object == objects[i];
    };
    Steps(1);
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_FALSE(hitAt(i)) << cases[i].name;
    for (GameObject* o : objects) o->transform().localScale = glm::vec3(3.0f);
    Steps(1);
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_TRUE(hitAt(i)) << cases[i].name;
    // Read by a ray in the same frame, before any step.
    for (GameObject* o : objects) o->transform().localScale = glm::vec3(1.0f);
    for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_FALSE(hitAt(i)) << cases[i].name;
}

TEST_F(PhysicsTest, ABodyGrowingEveryFrameStandsOnItsGrownSurface) {
    Ground();
    GameObject& bomb = Ball("bomb", {0, 0.5f, 0});
    struct Grow : Component {
        bool growing = true;
        void OnFrame() override {
            if (growing) transform().localScale *= 1.0f + 0.5f * time().frameTime;
        }
    };
    auto& grow = bomb.AddComponent<Grow>();
    RunFor(2.0);
    const float radius = 0.5f * bomb.transform().localScale.x;
    ASSERT_GT(radius, 1.2f);
    // Pushed up as it grows (the contact catches up within a few steps), never through the ground.
    EXPECT_NEAR(bomb.transform().position().y, radius, 0.1f);
    grow.growing = false;
    RunFor(0.5);
    EXPECT_NEAR(bomb.transform().position().y, radius, 0.02f);
}

TEST_F(PhysicsTest, ANegativeScaleMirrorsTheShapes) {
    GameObject& ground = Ground();
    (void)ground;
    // A robot turned about by scale: its shelf on the local +x side sits at world -x.
    GameObject& robot = Make("robot");
    robot.transform().localPosition = {0, 1, 0};
    robot.transform().localScale = {-1, 1, 1};
    GameObject& shelf = scene().CreateObject("shelf", &robot.transform());
    shelf.transform().localPosition = {3, 0, 0};
    shelf.AddComponent<BoxShape>().size = {2, 0.5f, 2};
    // A mirrored body of its own.
    GameObject& ball = Ball("mirrored", {6, 2, 0});
    ball.transform().localScale = {-2, 2, 2};

    RayHit hit;
    ASSERT_TRUE(physics().CastRay({-3, 10, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.object, &shelf);
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-3f);
    ASSERT_TRUE(physics().CastRay({3, 10, 0}, {0, -1, 0}, kUnlimitedRay, hit));
    EXPECT_NE(hit.object, &shelf);

    GameObject& dropped = Ball("dropped", {-3, 4, 0});
    RunFor(2.0);
    // On the shelf, not on the ground; the mirrored ball rests by its full size.
    EXPECT_NEAR(dropped.transform().position().y, 1.25f + 0.5f, 0.05f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace gf::test
