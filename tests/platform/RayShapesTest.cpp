// Ray casts against each shape kind, turned and offset: where the ray enters, the normal there, that a ray
// grazing a shape's rim still hits it and one just past it does not, and that a ray starting inside a shape
// passes out of it. Bullet's convex cast stops within about 0.01 of the surface, hence the tolerances.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "support/PhysicsFixture.h"

namespace gf::test {
namespace {

enum class Kind { Sphere, Box, Capsule };

struct RayCase {
    const char* name;
    Kind kind;
    glm::vec3 size;    // sphere: radius in x; box: edge lengths; capsule: radius, total height
    glm::vec3 turn;    // degrees about x, y, z of the shape's object
    glm::vec3 center;  // the collider's offset in its object
    glm::vec3 from, direction;
    bool hits;
    float distance;
    glm::vec3 normal;
};

// Every shape's object stands at (0, 0, 5).
const RayCase kCases[] = {
    {"sphereHead", Kind::Sphere, {1, 0, 0}, {}, {}, {0, 0, 0}, {0, 0, 1}, true, 4.0f, {0, 0, -1}},
    {"sphereOffCentre",
     Kind::Sphere,
     {1, 0, 0},
     {},
     {},
     {0.6f, 0, 0},
     {0, 0, 1},
     true,
     4.2f,
     {0.6f, 0, -0.8f}},
    {"sphereFromAbove",
     Kind::Sphere,
     {1, 0, 0},
     {},
     {},
     {0.3f, 5, 5},
     {0, -1, 0},
     true,
     4.0461f,
     {0.3f, 0.9539f, 0}},
    {"sphereGrazed",
     Kind::Sphere,
     {1, 0, 0},
     {},
     {},
     {0.97f, 0, 0},
     {0, 0, 1},
     true,
     4.7569f,
     {0.97f, 0, -0.2431f}},
    {"sphereMissed", Kind::Sphere, {1, 0, 0}, {}, {}, {1.05f, 0, 0}, {0, 0, 1}, false, 0, {}},
    {"sphereMissedFromInsideItsBounds",
     Kind::Sphere,
     {1, 0, 0},
     {},
     {},
     {0.8f, 0.8f, 0},
     {0, 0, 1},
     false,
     0,
     {}},
    {"sphereFromInside", Kind::Sphere, {1, 0, 0}, {}, {}, {0, 0, 5}, {0, 0, 1}, false, 0, {}},
    {"sphereBehind", Kind::Sphere, {1, 0, 0}, {}, {}, {0, 0, 8}, {0, 0, 1}, false, 0, {}},
    {"sphereOnOffsetCentre",
     Kind::Sphere,
     {0.5f, 0, 0},
     {},
     {2, 0, 0},
     {2, 0, 0},
     {0, 0, 1},
     true,
     4.5f,
     {0, 0, -1}},
    // 2 x 4 x 6 turned a quarter about y: 6 across x, 2 deep along z.
    {"boxFace", Kind::Box, {2, 4, 6}, {0, 90, 0}, {}, {2.5f, 1.5f, 0}, {0, 0, 1}, true, 4.0f, {0, 0, -1}},
    {"boxSide", Kind::Box, {2, 4, 6}, {0, 90, 0}, {}, {-8, 0.5f, 5.5f}, {1, 0, 0}, true, 5.0f, {-1, 0, 0}},
    {"boxTop", Kind::Box, {2, 4, 6}, {0, 90, 0}, {}, {1, 9, 5}, {0, -1, 0}, true, 7.0f, {0, 1, 0}},
    {"boxSlanted", Kind::Box, {2, 2, 2}, {0, 0, 0}, {}, {0, 0, 0}, {0, 0.1f, 1}, true, 4.0199f, {0, 0, -1}},
    {"boxMissed", Kind::Box, {2, 4, 6}, {0, 90, 0}, {}, {3.2f, 0, 0}, {0, 0, 1}, false, 0, {}},
    {"boxFromInside", Kind::Box, {2, 4, 6}, {0, 90, 0}, {}, {0, 0, 5}, {1, 0, 0}, false, 0, {}},
    {"boxTurnedFortyFive",
     Kind::Box,
     {2, 2, 2},
     {0, 45, 0},
     {},
     {0.2f, 0, 0},
     {0, 0, 1},
     true,
     3.7858f,
     {0.7071f, 0, -0.7071f}},
    // Radius 0.5, 3 tall: cap centres at y = +-1.
    {"capsuleSide", Kind::Capsule, {0.5f, 3, 0}, {}, {}, {0, 0.4f, 0}, {0, 0, 1}, true, 4.5f, {0, 0, -1}},
    {"capsuleCap",
     Kind::Capsule,
     {0.5f, 3, 0},
     {},
     {},
     {0.3f, 5, 5},
     {0, -1, 0},
     true,
     3.6f,
     {0.6f, 0.8f, 0}},
    {"capsuleLowerCap",
     Kind::Capsule,
     {0.5f, 3, 0},
     {},
     {},
     {0, -1.3f, 0},
     {0, 0, 1},
     true,
     4.6f,
     {0, -0.6f, -0.8f}},
    {"capsuleLying",
     Kind::Capsule,
     {0.5f, 3, 0},
     {0, 0, 90},
     {},
     {1.2f, 0, 0},
     {0, 0, 1},
     true,
     4.5417f,
     {0.4f, 0, -0.9165f}},
    {"capsuleGrazed",
     Kind::Capsule,
     {0.5f, 3, 0},
     {},
     {},
     {0.4f, 0, 0},
     {0, 0, 1},
     true,
     4.7f,
     {0.8f, 0, -0.6f}},
    {"capsuleMissed", Kind::Capsule, {0.5f, 3, 0}, {}, {}, {0, 1.6f, 0}, {0, 0, 1}, false, 0, {}},
    {"capsuleFromInside", Kind::Capsule, {0.5f, 3, 0}, {}, {}, {0, 0.9f, 5}, {0, 1, 0}, false, 0, {}},
};

class RayShapesTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayShapesTest, EntersWhereTheGeometrySays) {
    const RayCase& c = GetParam();
    GameObject& o = Make("shape");
    o.transform().localPosition = {0, 0, 5};
    o.transform().localRotation = glm::quat(glm::radians(c.turn));
    Collider* collider = nullptr;
    switch (c.kind) {
        case Kind::Sphere:
            collider = &o.AddComponent<SphereShape>();
            static_cast<SphereShape*>(collider)->radius = c.size.x;
            break;
        case Kind::Box:
            collider = &o.AddComponent<BoxShape>();
            static_cast<BoxShape*>(collider)->size = c.size;
            break;
        case Kind::Capsule:
            collider = &o.AddComponent<CapsuleShape>();
            static_cast<CapsuleShape*>(collider)->radius = c.size.x;
            static_cast<CapsuleShape*>(collider)->height = c.size.y;
            break;
    }
    collider->center = c.center;

    RayHit hit;
    ASSERT_EQ(physics().CastRay(c.from, c.direction, kUnlimitedRay, hit), c.hits);
    if (!c.hits) return;
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.distance, c.distance, 1e-2f);
    const glm::vec3 expected = c.from + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit.point - expected), 0.0f, 1e-2f);
    // Grazing hits meet the surface at a slant, where a small miss in distance turns the normal most.
    EXPECT_NEAR(glm::length(hit.normal - glm::normalize(c.normal)), 0.0f, 0.1f)
        << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
}

INSTANTIATE_TEST_SUITE_P(Shapes, RayShapesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ARayFindsTheNearestChildOfACompoundBodyAndSeesItMovedByCode) {
    // A body made of a ball and a box on children: the ray meets the box first, then the ball.
    GameObject& root = Make("body");
    root.transform().localPosition = {0, 0, 10};
    root.AddComponent<Body>().SetUseGravity(false);
    GameObject& ball = Make("ball");
    ball.transform().SetParent(&root.transform(), false);
    ball.transform().localPosition = {0, 0, 2};
    ball.AddComponent<SphereShape>().radius = 1.0f;
    GameObject& box = Make("box");
    box.transform().SetParent(&root.transform(), false);
    box.transform().localPosition = {0, 0, -2};
    box.AddComponent<BoxShape>().size = glm::vec3(1.0f);

    RayHit hit;
    ASSERT_TRUE(physics().CastRay({0, 0, 0}, {0, 0, 1}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.collider, box.GetComponent<BoxShape>());
    EXPECT_EQ(hit.object, &root);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-2f);
    ASSERT_TRUE(physics().CastRay({0, 0, 20}, {0, 0, -1}, kUnlimitedRay, hit));
    EXPECT_EQ(hit.collider, ball.GetComponent<SphereShape>());
    EXPECT_NEAR(hit.distance, 7.0f, 1e-2f);
    // Moved and resized by code since the last step: the ray sees it as it is now.
    root.transform().localPosition = {3, 0, 10};
    EXPECT_FALSE(physics().CastRay({0, 0, 0}, {0, 0, 1}, kUnlimitedRay, hit));
    box.GetComponent<BoxShape>()->size = glm::vec3(7.0f);
    ASSERT_TRUE(physics().CastRay({0, 0, 0}, {0, 0, 1}, kUnlimitedRay, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
}

TEST_F(PhysicsTest, ARayBetweenStepsSeesABallMovedOrGrownByCode) {
    GameObject& ball = Make("ball");
    ball.transform().localPosition = {0, 0, 5};
    ball.AddComponent<SphereShape>().radius = 0.5f;
    ball.AddComponent<Body>().SetUseGravity(false);
    Steps(1);
    RayHit hit;
    ASSERT_TRUE(physics().CastRay({0, 0, 0}, {0, 0, 1}, kUnlimitedRay, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
    ball.transform().localScale = glm::vec3(2.0f);
    ASSERT_TRUE(physics().CastRay({0, 0, 0}, {0, 0, 1}, kUnlimitedRay, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-2f);
    ball.GetComponent<SphereShape>()->radius = 1.0f;
    ASSERT_TRUE(physics().CastRay({0, 0, 0}, {0, 0, 1}, kUnlimitedRay, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-2f);
    ball.transform().localPosition = {5, 0, 5};
    EXPECT_FALSE(physics().CastRay({0, 0, 0}, {0, 0, 1}, kUnlimitedRay, hit));
}

}  // namespace
}  // namespace gf::test
