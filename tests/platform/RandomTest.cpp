// Seeded draws: integer draws never reach the upper bound, float draws stay within both ends.
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"

namespace gf {
namespace {

TEST(RandomTest, IntCoversHalfOpenRange) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Int(100, 105));
    EXPECT_EQ(seen, (std::set<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(r.Int(5, 5), 5);
    EXPECT_EQ(r.Int(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Int(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(RandomTest, FloatStaysWithinClosedRange) {
    Random r(3);
    float lo = 10, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Float(0.8f, 1.5f);
        ASSERT_GE(v, 0.8f);
        ASSERT_LE(v, 1.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.801f);
    EXPECT_GT(hi, 1.499f);
    EXPECT_EQ(r.Float(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Int(0, 1000), b.Int(0, 1000));
}

}  // namespace
}  // namespace gf
