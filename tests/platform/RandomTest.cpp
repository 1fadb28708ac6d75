// Seeded draws: integer draws never reach the upper bound, float draws stay within both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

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

// Expected values come from tests/platform/random_reference.py, which implements
// the 64-bit Mersenne Twister and the bounded-integer and float rules on its own.
// Literal values pin the draws so that every standard library (native and web)
// plays the same game for a seed.
TEST(RandomTest, SeedGivesKnownDraws) {
    Random r(12345);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(r.Int(0, 10));
    EXPECT_EQ(ints, (std::vector<int>{3, 4, 6, 5, 5, 2, 0, 6}));
    std::vector<int> signedInts;
    for (int i = 0; i < 4; ++i) signedInts.push_back(r.Int(-100, 100));
    EXPECT_EQ(signedInts, (std::vector<int>{-7, -59, -100, -98}));
    std::vector<int> full;
    for (int i = 0; i < 3; ++i) full.push_back(r.Int(INT32_MIN, INT32_MAX));
    EXPECT_EQ(full, (std::vector<int>{-341783090, 499038477, 1696012198}));
    // Float(0, 1) is step k of 2^24, exact in a float.
    for (const float k : {6889330.0f, 4374973.0f, 448437.0f, 6151936.0f}) {
        EXPECT_EQ(r.Float(0.0f, 1.0f), k / 16777216.0f);
    }
    // A span of 3 * 2^30 rejects about a quarter of the draws: two of these eight
    // come from a redrawn value.
    std::vector<int> rejected;
    for (int i = 0; i < 8; ++i) rejected.push_back(r.Int(INT32_MIN, 1 << 30));
    EXPECT_EQ(rejected, (std::vector<int>{-2134963502, 79271903, 811745257, 442689284, -219158479,
                                          -2136378246, -574501773, 694296408}));
}

TEST(RandomTest, FullSpanReachesBothEnds) {
    Random r(99);
    std::int64_t lo = INT64_MAX, hi = INT64_MIN;
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t v = r.Int(INT32_MIN, INT32_MAX);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // 20000 draws over 2^32 values: the extremes land within 2^32 / 2000 of the ends.
    EXPECT_LT(lo, std::int64_t{INT32_MIN} + (1 << 22));
    EXPECT_GT(hi, std::int64_t{INT32_MAX} - (1 << 22));
    EXPECT_LT(hi, std::int64_t{INT32_MAX});
}

TEST(RandomTest, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Int(0, 1000), b.Int(0, 1000));
}

}  // namespace
}  // namespace gf
