// The sphere's stand-ins for small copies: coarser, the same size, and only taken while the outline stays
// within about a pixel of the round one.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <ostream>

#include "platform/Mesh.h"
#include "support/CaseNames.h"

namespace gf::test {
namespace {

struct DetailCase {
    int segments, rings;
    int standIns;  // how many coarser versions hang below the full one
};

void PrintTo(const DetailCase& c, std::ostream* os) {
    *os << "Segments" << c.segments << " Rings" << c.rings;
}

class SphereDetailTest : public ::testing::TestWithParam<DetailCase> {};

TEST_P(SphereDetailTest, EachStandInIsCoarserOfTheSameSizeAndTakenOnlyWhenSmall) {
    const DetailCase c = GetParam();
    const auto full = MakeSphere(c.segments, c.rings);
    int found = 0;
    for (const Mesh* m = full.get(); m->lowDetail; m = m->lowDetail.get()) {
        const Mesh& low = *m->lowDetail;
        ++found;
        EXPECT_LT(low.TriangleCount(), m->TriangleCount());
        EXPECT_NEAR(low.radius, m->radius, 1e-4f);
        for (const Vertex& v : low.vertices) EXPECT_NEAR(glm::length(v.position), 0.5f, 1e-4f);
        // Chosen below this many pixels of radius: small enough that the coarser outline (at least eight
        // sides) strays under a pixel and a half, and never for copies a good part of the screen tall.
        EXPECT_GT(m->lowDetailBelow, 5.0f);
        EXPECT_LT(m->lowDetailBelow, 60.0f);
        EXPECT_GE(m->lowDetailBelow, low.lowDetailBelow);
    }
    EXPECT_EQ(found, c.standIns);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SphereDetailTest,
                         ::testing::Values(DetailCase{8, 6, 0}, DetailCase{3, 2, 0}, DetailCase{12, 8, 1},
                                           DetailCase{24, 16, 2}, DetailCase{28, 16, 2}),
                         PrintedName());

}  // namespace
}  // namespace gf::test
