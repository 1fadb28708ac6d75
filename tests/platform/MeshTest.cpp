// Procedural meshes: closed, outward-wound surfaces of the promised size, within the triangle budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include "platform/Mesh.h"

namespace gf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The builder is held as a callable, so the mesh is made inside the running test and not while the
// table is initialized. A zero volume turns off only the two size bounds; a closed mesh must still
// enclose a positive volume.
struct MeshCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    bool closed;
    float volume;      // expected, for closed meshes (faceting makes the mesh slightly smaller)
    glm::vec3 extent;  // expected half size of the bounding box; zero: not checked
    std::size_t maxTriangles;
};

// Round shapes have radius 0.5. The capsule of height 2 is a cylinder of length 1 plus a ball: pi
// * 0.25 * (1 + 4/6), about 1.309. The torus with tube 0.4 has a tube radius of 0.2 around a ring
// of radius 0.3, so 2 * pi^2 * 0.3 * 0.2^2 is about 0.237 and its outer edge is at 0.5.
const MeshCase kCases[] = {
    {"sphere", [] { return MakeSphere(24, 16); }, true, 4.0f / 3.0f * kPi * 0.125f, {0.5f, 0.5f, 0.5f}, 800},
    {"low sphere", [] { return MakeSphere(3, 2); }, true, 0.0f, {}, 20},
    {"box", [] { return MakeBox(); }, true, 1.0f, {0.5f, 0.5f, 0.5f}, 12},
    {"cylinder", [] { return MakeCylinder(32); }, true, kPi * 0.25f, {0.5f, 0.5f, 0.5f}, 200},
    {"capsule",
     [] { return MakeCapsule(24, 2.0f); },
     true,
     kPi * 0.25f * (1.0f + 4.0f / 6.0f),
     {0.5f, 1.0f, 0.5f},
     800},
    {"round capsule",
     [] { return MakeCapsule(16, 1.0f); },
     true,
     4.0f / 3.0f * kPi * 0.125f,
     {0.5f, 0.5f, 0.5f},
     400},
    {"cone", [] { return MakeCone(32); }, true, kPi * 0.25f / 3.0f, {0.5f, 0.5f, 0.5f}, 200},
    {"torus",
     [] { return MakeTorus(32, 16, 0.4f); },
     true,
     2.0f * kPi* kPi * 0.3f * 0.2f * 0.2f,
     {0.5f, 0.2f, 0.5f},
     2000},
    {"quad", [] { return MakeQuad(); }, false, 0.0f, {0.5f, 0.5f, 0.0f}, 2},
    {"germ", [] { return MakeSpikedSphere(12, 0.22f); }, false, 0.0f, {}, 600},
    {"spiky germ", [] { return MakeSpikedSphere(14, 0.3f); }, false, 0.0f, {}, 600},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MeshCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshShapes : public testing::TestWithParam<MeshCase> {};

using Key = std::tuple<long, long, long>;
// Rounds to a grid of 0.0001, so that vertices repeated at one place with different normals count
// as the same corner. For example 0.5 and 0.50001 both give 5000.
Key Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(MeshShapes, IsWellFormedAndFacesOutwards) {
    const MeshCase& c = GetParam();
    const auto mesh = c.make();
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    EXPECT_LE(mesh->TriangleCount(), c.maxTriangles);
    // This has to be an ASSERT: the loops below use the indices unchecked, and one out of range
    // would read past the vertex array.
    for (const std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());

    // The bounds start inside out, so the first vertex sets both of them.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : mesh->vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The extent test sits in the loop condition, so a zero extent ends the loop before the first
    // axis.
    for (int a = 0; a < 3 && c.extent != glm::vec3(0.0f); ++a) {
        EXPECT_NEAR(hi[a], c.extent[a], 0.02f) << "axis " << a;
        EXPECT_NEAR(lo[a], -c.extent[a], 0.02f) << "axis " << a;
    }

    // Each triangle's winding (cross(b - a, c - a)) must agree with its vertex normals: the renderer culls
    // by winding and lights by normal.
    double volume = 0.0;
    int degenerate = 0;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        const Vertex& a = mesh->vertices[mesh->indices[t]];
        const Vertex& b = mesh->vertices[mesh->indices[t + 1]];
        const Vertex& v = mesh->vertices[mesh->indices[t + 2]];
        const glm::vec3 n = glm::cross(b.position - a.position, v.position - a.position);
        // A triangle without area has no direction to normalize, so it is counted and skipped
        // here; the count fails the test once after the loop.
        if (glm::length(n) < 1e-9f) {
            ++degenerate;
            continue;
        }
        const glm::vec3 avg = a.normal + b.normal + v.normal;
        // The dot product of unit vectors is a cosine: 0.2 allows about 78 degrees between face
        // and summed normals, which leaves room for coarse faceting but not for a flipped
        // triangle.
        EXPECT_GT(glm::dot(glm::normalize(n), glm::normalize(avg)), 0.2f) << "triangle " << t / 3;
        // Signed volume of the tetrahedron from the origin to this triangle. Over a closed,
        // outward-wound surface the parts add up to the enclosed volume; with the winding reversed
        // the sum is negative.
        volume += glm::dot(a.position, glm::cross(b.position, v.position)) / 6.0;
    }
    EXPECT_EQ(degenerate, 0);

    if (!c.closed) return;
    // Closed: every edge, by position, is matched by the same edge running the other way.
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const Key from = Weld(mesh->vertices[mesh->indices[t + e]].position);
            const Key to = Weld(mesh->vertices[mesh->indices[t + (e + 1) % 3]].position);
            // Edges are counted, not just recorded, because several triangles may run along the
            // same welded edge in the same direction.
            ++edges[{from, to}];
        }
    }
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        ASSERT_TRUE(back != edges.end()) << "open edge";
        EXPECT_EQ(back->second, count);
    }
    EXPECT_GT(volume, 0.0) << "inside out";
    if (c.volume > 0.0f) {
        // The upper bound leaves 0.1% for rounding, the lower one 7% for the volume that flat
        // facets cut off a round shape.
        EXPECT_LT(volume, c.volume * 1.001);
        EXPECT_GT(volume, c.volume * 0.93);
    }
}

INSTANTIATE_TEST_SUITE_P(All, MeshShapes, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest does not accept spaces in parameter names, so "low sphere" becomes "low_sphere".
    for (char& ch : name) {
        if (ch == ' ') ch = '_';
    }
    return name;
});

TEST(Mesh, GermSpikesSpreadAroundTheBall) {
    const auto germ = MakeSpikedSphere(12, 0.25f);
    ASSERT_TRUE(germ);
    // Spike tips: the vertices beyond the ball. They should point every way, not bunch on one side.
    glm::vec3 sum(0.0f);
    int tips = 0;
    for (const Vertex& v : germ->vertices) {
        const float r = glm::length(v.position);
        // The ball's radius 0.5 plus the spike length 0.25 gives the limit 0.75; the 0.7 below
        // picks out just the ends of the spikes.
        EXPECT_LE(r, 0.75f + 1e-4f);
        if (r > 0.7f) {
            sum += v.position / r;
            ++tips;
        }
    }
    EXPECT_GE(tips, 12);
    // The mean of the unit directions has length 1 if all tips point one way and comes near 0 when
    // they balance out.
    EXPECT_LT(glm::length(sum) / static_cast<float>(tips), 0.2f);
    // No spikes: just the ball.
    const auto bald = MakeSpikedSphere(0, 0.25f);
    for (const Vertex& v : bald->vertices) EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
}

TEST(Mesh, GermCarriesACheaperStandInOfTheSameSize) {
    const auto germ = MakeSpikedSphere(12, 0.22f);
    ASSERT_TRUE(germ->lowDetail);
    EXPECT_GT(germ->lowDetailBelow, 0.0f);
    EXPECT_LT(germ->lowDetail->TriangleCount() * 2, germ->TriangleCount());
    EXPECT_NEAR(germ->lowDetail->radius, germ->radius, 0.01f);
    EXPECT_NEAR(germ->radius, 0.72f, 0.01f);
    EXPECT_FALSE(germ->lowDetail->lowDetail);
    EXPECT_FALSE(MakeBox()->lowDetail);
}

TEST(Mesh, TorusCarriesCoarserStandInsOfTheSameShape) {
    // Each stand-in: fewer triangles, the same outer radius and tube, taken only while small on screen.
    const auto ring = MakeTorus(28, 10, 0.22f);
    int found = 0;
    // The raw pointer stays valid because ring keeps the first mesh alive, and each mesh holds the
    // next one.
    for (const Mesh* m = ring.get(); m->lowDetail; m = m->lowDetail.get()) {
        const Mesh& low = *m->lowDetail;
        ++found;
        EXPECT_LT(low.TriangleCount(), m->TriangleCount());
        EXPECT_NEAR(low.radius, m->radius, 0.02f * m->radius);  // fewer sides round the tube a little inwards
        float inner = 1.0f;
        for (const Vertex& v : low.vertices)
            inner = std::min(inner, glm::length(glm::vec2(v.position.x, v.position.z)));
        // The tube is 0.22 thick and its outer side is at 0.5, so the hole has radius 0.5 - 0.22 =
        // 0.28. Distance is taken in the xz plane, as the ring lies around the y axis.
        EXPECT_NEAR(inner, 0.5f - 0.5f * 0.22f * 2.0f, 0.02f);
        EXPECT_GT(m->lowDetailBelow, 5.0f);
        EXPECT_LT(m->lowDetailBelow, 60.0f);
    }
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(MakeTorus(20, 8, 0.25f)->lowDetail);
}

TEST(Mesh, EveryMeshGetsItsOwnId) {
    std::set<std::uint32_t> ids;
    for (int i = 0; i < 5; ++i) {
        for (const auto& mesh : {MakeBox(), MakeSphere(), MakeQuad()}) {
            EXPECT_NE(mesh->id, 0u);
            // insert reports false for an id already in the set. The ids outlive the test's hold
            // on the meshes, so reusing the id of a released mesh fails too.
            EXPECT_TRUE(ids.insert(mesh->id).second);
        }
    }
}

// Three vertices allow the indices 0 to 2. Two indices make no whole triangle, and index 3 is one
// past the end; both give a null mesh.
TEST(Mesh, MakeMeshRejectsBrokenIndexLists) {
    const std::vector<Vertex> three = {
        {{0, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, -1}}};
    EXPECT_TRUE(MakeMesh("ok", three, {0, 1, 2}));
    EXPECT_FALSE(MakeMesh("short", three, {0, 1}));
    EXPECT_FALSE(MakeMesh("out of range", three, {0, 1, 3}));
}

}  // namespace
}  // namespace gf
