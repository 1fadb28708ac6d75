// Transforms: the Euler order, world and local values under a parent.
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "support/EngineFixture.h"

namespace gf::test {
namespace {

// The tolerance is absolute and applies to each component separately. A failure prints both whole
// vectors, not just the component that differs.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol) << glm::to_string(a) << " vs " << glm::to_string(b);
    EXPECT_NEAR(a.y, b.y, tol) << glm::to_string(a) << " vs " << glm::to_string(b);
    EXPECT_NEAR(a.z, b.z, tol) << glm::to_string(a) << " vs " << glm::to_string(b);
}

struct EulerCase {
    glm::vec3 euler;  // pitch, yaw, roll
    glm::vec3 input;
    glm::vec3 expected;
};

// The all-90 case fixes the order: roll takes (0, 1, 0) to (-1, 0, 0), pitch about x leaves that
// alone, and yaw carries it to (0, 0, 1). Another order would end elsewhere.
TEST(EulerTest, RollThenPitchThenYawAboutWorldAxes) {
    const EulerCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // positive yaw turns forward to the right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // positive pitch turns forward down
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},   // roll about z
        {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // pitch leaves x alone, then yaw
        {{90, 90, 90}, {0, 1, 0}, {0, 0, 1}},  // roll, then pitch, then yaw
        {{30, 0, 0}, {0, 0, 1}, {0, -0.5f, 0.8660254f}},
    };
    for (const auto& c : cases) ExpectNear(EulerToQuat(c.euler) * c.input, c.expected);
}

TEST(EulerTest, QuatToEulerRoundTrips) {
    // Every pitch here lies strictly between -90 and 90, where a rotation has one set of angles.
    // At the poles yaw and roll merge, and the direct comparison of angles below could not hold.
    const glm::vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {-30, 50, 0}, {60, -50, 0}, {-80, 170, -20}};
    for (const auto& e : angles) {
        const glm::vec3 back = QuatToEuler(EulerToQuat(e));
        // Roll turns about z first, so it cannot move this forward vector; a wrong roll shows up
        // only in the comparison of angles that follows.
        ExpectNear(EulerToQuat(back) * glm::vec3(0, 0, 1), EulerToQuat(e) * glm::vec3(0, 0, 1));
        ExpectNear(back, e, 1e-3f);
    }
}

using TransformTest = EngineTest;

TEST_F(TransformTest, ChildWorldValuesFollowTheParent) {
    GameObject& parent = Make("p");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = EulerToQuat(0, 90, 0);
    parent.transform().localScale = {2, 2, 2};
    GameObject& child = scene().CreateObject("c", &parent.transform());
    child.transform().localPosition = {0, 0, 1};
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0), then added to the
    // parent's (10, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetPosition({0, 0, 0});
    ExpectNear(child.transform().position(), {0, 0, 0});
    // Detaching must keep the world placement, so the scale inherited from the parent has to end
    // up in the child's own values.
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), {0, 0, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});
    EXPECT_EQ(parent.FindChild("c"), nullptr);
}

TEST_F(TransformTest, AChainsMatrixIsTheFullProductOfItsLinksToTheLastBit) {
    // Seeded physics runs repeat only if placements come out the same: the chain's matrix must equal the
    // plain 4x4 product of translate, rotate and scale per link, number for number.
    Transform* parent = nullptr;
    glm::mat4 expected(1.0f);
    const glm::vec3 links[][3] = {
        {{10.5f, -3.25f, 0.0f}, {30.0f, 47.0f, -12.0f}, {2.0f, 0.5f, 1.25f}},
        {{0.1f, 7.0f, -2.2f}, {-80.0f, 5.0f, 170.0f}, {-1.0f, 3.0f, 0.3f}},
        {{-4.4f, 0.0f, 9.9f}, {0.0f, -135.0f, 33.0f}, {0.7f, 0.7f, 0.7f}},
    };
    for (const auto& [position, euler, scale] : links) {
        Transform& t = scene().CreateObject("link", parent).transform();
        t.localPosition = position;
        t.localRotation = EulerToQuat(euler);
        t.localScale = scale;
        // The parentheses matter: float matrix products are not associative, so each link's own
        // matrix is built first and then multiplied onto the chain. Regrouping could change the
        // last bits and fail the exact comparison below.
        expected = expected * (glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(t.localRotation) *
                               glm::scale(glm::mat4(1.0f), scale));
        const glm::mat4 got = t.localToWorld();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(got[c][r], expected[c][r]) << "column " << c << " row " << r;
        // The next link hangs under this one, so three passes check chains of one, two and three
        // links.
        parent = &t;
    }
}

TEST_F(TransformTest, LookAlongPointsForwardThere) {
    GameObject& o = Make();
    o.transform().LookAlong({0, 0, -1});
    ExpectNear(o.transform().forward(), {0, 0, -1});
    ExpectNear(o.transform().up(), {0, 1, 0});
    // Straight up is parallel to the up vector expected above, which therefore cannot settle the
    // roll; only forward is checked.
    o.transform().LookAlong({0, 1, 0});
    ExpectNear(o.transform().forward(), {0, 1, 0});
}

}  // namespace
}  // namespace gf::test
