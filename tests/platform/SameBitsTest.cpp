// The change trackers skip work when a value's bits are unchanged: the word-wise comparison must tell apart
// exactly what a byte comparison does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

#include "platform/BitCast.h"
#include "platform/SameBits.h"

namespace gf {
namespace {

TEST(SameBitsTest, MatchesAByteComparison) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float otherNan = BitCast<float>(BitCast<std::uint32_t>(nan) | 1u);
    struct Case {
        glm::vec3 a, b;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}},          {{1, 2, 3}, {1, 2, 3.0000002f}},  // the last word only
        {{1, 2, 3}, {1.0000001f, 2, 3}},                                   // the first word only
        {{0, 0, 0}, {0, 0, -0.0f}},                                        // equal values, different bits
        {{nan, 0, 0}, {nan, 0, 0}},                                        // unequal values, the same bits
        {{nan, 0, 0}, {otherNan, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameBits(c.a, c.b), std::memcmp(&c.a, &c.b, sizeof c.a) == 0)
            << c.a.x << ' ' << c.a.z << " / " << c.b.x << ' ' << c.b.z;
    }
    EXPECT_TRUE(SameBits(glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(SameBits(glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, -0.0f)));
    EXPECT_FALSE(SameBits(0.0f, -0.0f));
}

}  // namespace
}  // namespace gf
