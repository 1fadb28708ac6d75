// Number formatting for labels and saturating arithmetic, as tables of cases.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "platform/Format.h"

namespace gf {
namespace {

// Checks number-to-text functions and clamped 32-bit arithmetic, mostly through tables that pair
// an input with its exact result. The tables sit on the edges: ties, the points where the notation
// changes, the ends of the integer range, NaN and infinities. Two tests add random values from
// fixed seeds and read the text back to see that it gives the same number. The tests share only
// the constants below and can run in any order.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The smallest int64 has no positive counterpart, so code that negates first and then writes
// digits would overflow on it.
TEST(FormatTest, Int) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-42), "-42");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Rounding must look at the full stored value, not at a shorter decimal form of it. 0.125 is
// stored exactly, so it is a true tie and goes up to 0.13, where rounding half to even would give
// 0.12. 9.9996 shows a carry that runs through every digit and adds one in front.
TEST(FormatTest, FixedRoundsTheExactBinaryValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2500 / 1000.0, 1, "2.5"},
        {2.5, 0, "3"},  // exact ties round away from zero
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {0.375, 2, "0.38"},
        {1.005, 2, "1.00"},  // 1.005 is stored as 1.00499999999999989...
        {0.1, 3, "0.100"},
        {9.9996, 3, "10.000"},
        {-0.0001, 2, "0.00"},  // no "-0.00" on a label
        {-0.0, 0, "0"},
        {123456789.0, 0, "123456789"},
        {1e20, 0, "100000000000000000000"},
        {1.23456, 7, "1.235"},  // decimals clamp to 0..3
        {1.5, -1, "2"},
        {kNaN, 2, "NaN"},
        {kInf, 1, "Infinity"},
        {-kInf, 1, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    // The largest double has 309 digits before the point; the point and three decimals add 4. A
    // fixed buffer sized for ordinary labels would be too short.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 3).size(), 309u + 4u);
}

// Widening a float to double is exact, so ties are decided by what the float holds. 10.125 is held
// exactly and rounds up to 10.13, while 1.05 is held slightly low and rounds down.
TEST(FormatTest, FixedOfAFloatUsesTheFloatsOwnValue) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {10001 / 1000.0f, 3, "10.001"},
        {10001 / 1000.0f, 2, "10.00"},
        {0.1f, 3, "0.100"},
        {1.05f, 1, "1.0"},              // 1.0499999523...; rounding a 7-digit decimal first would give 1.1
        {10125 / 1000.0f, 2, "10.13"},  // an exact tie
        {5.0f, 0, "5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// The notation changes at both ends: 123456789012345 is written out but 1e15 gets an exponent, and
// 0.0001 is written out but 0.00001 is not. Negative zero loses its sign.
TEST(FormatTest, GeneralIsTheShortestTextThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {50, "50"},
        {0.5, "0.5"},
        {2.25, "2.25"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-0.0, "0"},
        {kNaN, "NaN"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral(value), text) << value;

    // A fixed seed makes a failure repeat with the same standard library.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int n = 0; n < 2000; ++n) {
        // Drawing the exponent rather than the value spreads the numbers evenly over 60 powers of
        // ten; the sign alternates.
        const double value = std::pow(10.0, exponent(rng)) * (n % 2 ? -1 : 1);
        const std::string text = FormatGeneral(value);
        // The value is never 0, so if parsing fails and leaves this 0 in place, the comparison
        // below fails as well.
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, value) << text;
    }
}

// The limit of seven digits outranks reading back: 16777216 becomes 1.677722e+07, which is
// 16777220. Plain notation ends between 9999999 and 1e7.
TEST(FormatTest, GeneralOfAFloatReadsBackWithAtMostSevenDigits) {
    const std::pair<float, const char*> cases[] = {
        {50.0f, "50"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {123.456f, "123.456"},
        {9999999.0f, "9999999"},
        {1.0f / 3, "0.3333333"},   // shortest would need 8 digits
        {100.0f / 3, "33.33333"},  // a loading percentage
        {16777216.0f, "1.677722e+07"},
        {1e7f, "1e+07"},
        {0.00001f, "1e-05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatGeneral(value), text) << value;

    std::mt19937 rng(11);
    // Integers below 2^24 = 16777216 and powers of ten up to 10^6 are exact in a float, so the
    // single division below gives the float nearest to the typed decimal.
    std::uniform_int_distribution<int> mantissa(1, 9999999);
    std::uniform_int_distribution<int> scale(0, 6);
    for (int n = 0; n < 2000; ++n) {
        // Values typed with 7 digits or fewer come back exactly.
        const float value = static_cast<float>(mantissa(rng)) / static_cast<float>(std::pow(10, scale(rng)));
        const std::string text = FormatGeneral(value);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, value) << text;
    }
}

// Ties go to the even neighbour: 2.5 to 2, but 7.5 to 8. 0.49999999999999994 is the double just
// below 0.5; adding 0.5 and flooring would wrongly give 1. Results outside int32 clamp to its
// ends, and NaN gives 0.
TEST(FormatTest, RoundHalfEven) {
    const std::pair<double, std::int32_t> cases[] = {
        {2.5, 2},
        {7.5, 8},
        {-2.5, -2},
        {3.5, 4},
        {-0.5, 0},
        {2.4999999, 2},
        {2.5000001, 3},
        {0.49999999999999994, 0},
        {-7.6, -8},
        {2147483646.5, 2147483646},
        {2147483647.4, kMax},
        {-2147483647.5, kMin},
        {1e10, kMax},
        {-1e10, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {kNaN, 0},
    };
    for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// The suffix starts just above 10000, which itself stays plain. There is no larger unit, so
// 1500000 is 1500.00K.
TEST(FormatTest, ThousandsRuleForScoreAndCoins) {
    struct Case {
        std::int32_t value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, "0"},           {-5, 2, "-5"},
        {10000, 3, "10000"},   {10000, 2, "10000"},
        {10001, 3, "10.001K"}, {10001, 2, "10.00K"},
        {10125, 2, "10.13K"},  {12345, 2, "12.35K"},  // 12.3450002... as a float
        {99999, 3, "99.999K"}, {1500000, 2, "1500.00K"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.value, c.decimals), c.text) << c.value;
    // Divided as a float, as the game does: int32 max becomes 2147483648 / 1000 in float steps.
    EXPECT_EQ(FormatThousands(kMax, 3), FormatFixed(static_cast<float>(kMax) / 1000.0f, 3) + "K");
}

// Here the suffix starts above 1000, with one decimal. 1250 is an exact tie at 1.25 and gives
// 1.3K, but 1050 as a float lies just under 1.05 and gives 1.0K. 999999 rounds up to 1000.0K, and
// -3000 stays plain.
TEST(FormatTest, VirusNumber) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},       {1, "1"},       {1000, "1000"}, {1001, "1.0K"},      {2500, "2.5K"},
        {1050, "1.0K"}, {1250, "1.3K"}, {1999, "2.0K"}, {999999, "1000.0K"}, {-3000, "-3000"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(FormatVirusNumber(n), text) << n;
}

TEST(FormatTest, SaturatingArithmetic) {
    struct Case {
        // A plain function pointer lets the three operations share one table.
        std::int32_t (*op)(std::int32_t, std::int32_t);
        std::int32_t a, b, result;
    };
    // Clamping applies to the true result only: kMax + kMin is -1 and fits. 0 - kMin and kMin * -1
    // are both 2147483648, one too many, so they give kMax. 65536 * 65536 is 2^32, which would
    // wrap to 0 in 32 bits.
    const Case cases[] = {
        {SatAdd, 2, 3, 5},
        {SatAdd, kMax, 1, kMax},
        {SatAdd, kMin, -1, kMin},
        {SatAdd, kMax, kMin, -1},
        {SatSub, 2, 5, -3},
        {SatSub, kMin, 1, kMin},
        {SatSub, 0, kMin, kMax},
        {SatSub, kMax, -1, kMax},
        {SatMul, -3, 4, -12},
        {SatMul, 65536, 65536, kMax},
        {SatMul, -65536, 65536, kMin},
        {SatMul, kMin, -1, kMax},
        {SatMul, kMin, 1, kMin},
        {SatMul, 0, kMin, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.op(c.a, c.b), c.result) << c.a << ", " << c.b;
}

}  // namespace
}  // namespace gf
