// The C-library forms of float text, which the web build uses, must write and read exactly what the native
// standard library does: recordings, reports and stored values cross between the builds.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/BitCast.h"
#include "platform/FloatChars.h"

namespace gf {
namespace {

// Gives the reference text. Without a precision, to_chars writes the fewest digits that read back
// to the same value, and the plain form takes the shorter of fixed and scientific.
template <typename T>
std::string StdChars(T value, FloatForm form) {
    // Fixed forms need the room: the largest double has 309 digits, and 5e-324 takes 326
    // characters.
    char buffer[512];
    const auto r = form == FloatForm::Plain
                       ? std::to_chars(buffer, buffer + sizeof buffer, value)
                       : std::to_chars(buffer, buffer + sizeof buffer, value,
                                       form == FloatForm::Fixed ? std::chars_format::fixed
                                                                : std::chars_format::scientific);
    // to_chars writes no terminating zero, so the end has to come from r.ptr.
    return std::string(buffer, r.ptr);
}

// Values at which the form or the digit count tips over. In plain form 100000 becomes 1e+05, one
// character shorter, while 123456 stays fixed; the limits and the smallest subnormal test the ends
// of the range.
template <typename T>
std::vector<T> Edges() {
    using L = std::numeric_limits<T>;
    std::vector<T> v = {T(0),
                        -T(0),
                        T(1),
                        T(-1),
                        T(0.1),
                        T(0.5),
                        T(1) / T(3),
                        T(100),
                        T(1e5),
                        T(123456),
                        T(1e-4),
                        T(9.999e-5),
                        T(1e15),
                        T(1e16),
                        T(1e21),
                        T(1e22),
                        T(1e23),
                        L::min(),
                        L::max(),
                        L::lowest(),
                        L::denorm_min(),
                        L::epsilon(),
                        T(0.3),
                        T(2.5),
                        T(1) / T(60),
                        T(16.5),
                        T(1280),
                        T(720),
                        T(9.5367431640625e-07)};
    // Powers of two, where the round-trip interval is lopsided.
    for (int e = L::min_exponent - 1; e < L::max_exponent; e += 7) v.push_back(std::ldexp(T(1), e));
    return v;
}

// Returns twice `count` values: first random bit patterns, which spread over all exponents, then
// as many from an everyday range.
template <typename T>
std::vector<T> Random(std::size_t count) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 rng(12345);
    std::vector<T> v;
    while (v.size() < count) {
        const Bits bits = static_cast<Bits>(rng());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // Patterns that form an infinity or NaN are drawn again; a NaN would fail the read-back
        // test, as it never equals itself.
        if (std::isfinite(value)) v.push_back(value);
    }
    // Game-sized values too: screen coordinates, time steps, settings.
    std::uniform_real_distribution<double> small(-3000.0, 3000.0);
    for (std::size_t i = 0; i < count; ++i) v.push_back(static_cast<T>(small(rng)));
    return v;
}

// ASSERT leaves only this helper, so the first mismatch ends its list and the calling test goes on
// with the next one.
template <typename T>
void ExpectWritesAsStd(const std::vector<T>& values) {
    for (const T value : values) {
        for (const FloatForm form : {FloatForm::Plain, FloatForm::Fixed, FloatForm::Scientific}) {
            ASSERT_EQ(detail::CShortestChars(value, form), StdChars(value, form))
                << "form " << static_cast<int>(form) << " of " << StdChars(value, FloatForm::Scientific);
        }
    }
}

TEST(FloatCharsTest, ShortestFormsMatchTheStandardLibrary) {
    ExpectWritesAsStd(Edges<double>());
    ExpectWritesAsStd(Edges<float>());
    ExpectWritesAsStd(Random<double>(4000));
    ExpectWritesAsStd(Random<float>(4000));
}

// Texts are compared, not values, because a NaN equals nothing. The negated NaN is there since its
// sign can show in the text.
TEST(FloatCharsTest, NonFiniteFormsMatchTheStandardLibrary) {
    for (const double v :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(detail::CShortestChars(v, FloatForm::Plain), StdChars(v, FloatForm::Plain));
        EXPECT_EQ(detail::CShortestChars(static_cast<float>(v), FloatForm::Plain),
                  StdChars(static_cast<float>(v), FloatForm::Plain));
    }
}

template <typename T>
void ExpectReadsAsStd(const std::string& text) {
    // from_chars leaves its target alone on failure, so both must still hold 42 after a text such
    // as "1e400" or "-".
    T ours = T(42), theirs = T(42);
    const auto a = detail::CParseChars(text.data(), text.data() + text.size(), ours);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
    // The stopping place is part of the contract: "12abc" ends after 2 characters, and "1e" after
    // 1, since an exponent without digits is not consumed.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    } else {
        // Comparing bytes tells -0 from 0, which == would not. NaNs are handled above because
        // their bits may differ.
        EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << '"' << text << '"';
    }
}

TEST(FloatCharsTest, ParsingMatchesTheStandardLibrary) {
    // Several of these are read differently by strtod, which skips the space in " 1", accepts "+1"
    // and takes "0x10" as 16; from_chars refuses the first two and reads the last as 0, stopping
    // at the x.
    const char* const cases[] = {
        "0",
        "-0",
        "1",
        "-1.5",
        "0.1",
        ".5",
        "5.",
        "1e3",
        "1E-3",
        "1e",
        "1e+",
        "1e+x",
        "2.5e-3x",
        "12abc",
        "+1",
        " 1",
        "",
        "-",
        ".",
        "-.",
        "e5",
        "inf",
        "-INF",
        "infinity",
        "infinit",
        "nan",
        "NaN(123)",
        "nan(",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "1e-310",
        "3.4028236e38",
        "1e-46",
        "1.17549435e-38",
        "0x10",
        "00012.5000",
        "123456789012345678901234567890",
        "0.000000000000000000000000000001",
        "1.0000000000000000000000000000000000000000000000001",
    };
    // Both widths run because their ranges differ: "1e-46" is an ordinary double but too small for
    // a float.
    for (const char* c : cases) {
        ExpectReadsAsStd<double>(c);
        ExpectReadsAsStd<float>(c);
    }
}

TEST(FloatCharsTest, EveryShortestFormReadsBackToTheSameValue) {
    for (const double v : Random<double>(2000)) {
        const std::string text = detail::CShortestChars(v, FloatForm::Plain);
        double back = 0;
        detail::CParseChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, v) << text;
    }
    // Floats must be read back as floats: 0.1f is written "0.1", which as a double is a different
    // value.
    for (const float v : Random<float>(2000)) {
        const std::string text = detail::CShortestChars(v, FloatForm::Plain);
        float back = 0;
        detail::CParseChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(back, v) << text;
    }
}

// The web's float writer decides read-backs with integers instead of strtof: it must agree with strtof on
// every decimal it may try, the rounded digits of each length and their neighbours, against the value they
// read as and that value's neighbours (so ties, power-of-two edges and both sides are all met).
TEST(FloatCharsTest, ExactReadBackAgreesWithStrtof) {
    std::vector<float> values = Edges<float>();
    const std::vector<float> random = Random<float>(20000);
    values.insert(values.end(), random.begin(), random.end());
    // Builds floats from their bit fields. Exponent 0 gives zero and the subnormals, 254 the
    // largest finite values, and 255 is left out as infinity or NaN. Fraction 0 is a power of two,
    // where the gap below is usually half the gap above.
    for (std::uint32_t biased = 0; biased < 255; ++biased)
        for (const std::uint32_t fraction : {0u, 1u, 2u, 0x400000u, 0x7ffffeu, 0x7fffffu})
            values.push_back(BitCast<float>(biased << 23 | fraction));
    // The exponent belongs to the first digit, so "125" with 1 stands for 12.5.
    std::vector<std::pair<std::string, int>> decimals;  // digits, exponent
    for (const float v : values) {
        if (!(v > 0) || !std::isfinite(v)) continue;
        // Nine significant digits are enough to tell any two floats apart, so longer texts need no
        // trial.
        for (int p = 1; p <= 9; ++p) {
            char text[64];
            // One digit stands before the point, so p - 1 decimals make p digits.
            std::snprintf(text, sizeof text, "%.*e", p - 1, static_cast<double>(v));
            std::string digits;
            const char* e = std::strchr(text, 'e');
            for (const char* c = text; c < e; ++c)
                if (*c != '.') digits += *c;
            const int exponent = std::atoi(e + 1);
            const unsigned long long n = std::stoull(digits);
            // As v is above zero, n is at least 1 and n - 1 cannot wrap around; the zero it may
            // give is dropped below.
            for (const unsigned long long m : {n - 1, n, n + 1}) {
                // With p = 3 and exponent 2, 999 + 1 gives "1000" with exponent 3, and 100 - 1
                // gives "99" with exponent 1.
                const std::string d = std::to_string(m);
                // A carry or borrow changes the digit count: the exponent moves with it.
                if (m > 0) decimals.emplace_back(d, exponent + static_cast<int>(d.size()) - p);
            }
        }
    }
    // Exact ties between two floats, written with few digits: odd integers past 2^24, and the midpoint
    // above the largest float.
    for (const long long n : {16777217LL, 16777219LL, 33554434LL, 33554438LL, 1LL << 25 | 1, 100000001LL})
        decimals.emplace_back(std::to_string(n), static_cast<int>(std::to_string(n).size()) - 1);
    // Exactly halfway between the largest float and 2^128, so strtof rounds it to infinity; the
    // next entry, one less, still reads as the largest float. With 39 digits they fit no 64-bit
    // integer and stay text.
    decimals.emplace_back("340282356779733661637539395458142568448", 38);
    decimals.emplace_back("340282356779733661637539395458142568447", 38);

    for (const auto& [digits, exponent] : decimals) {
        const std::string text =
            digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
        const float read = std::strtof(text.c_str(), nullptr);
        // The value read and its two neighbours should bring out Same, Below and Above in turn. If
        // the read gives infinity, only the largest float below it passes the filter.
        for (const float v : {read, std::nextafter(read, 0.0f),
                              std::nextafter(read, std::numeric_limits<float>::infinity())}) {
            if (!(v > 0) || !std::isfinite(v)) continue;
            const auto verdict = detail::ExactReadBack(digits, exponent, v);
            // An empty verdict fails here, before it is dereferenced below.
            ASSERT_TRUE(verdict.has_value()) << text;
            // The verdict says where the decimal's float lies as seen from v: Below means it reads
            // as less than v.
            const auto expected = read == v  ? detail::ReadBack::Same
                                  : read < v ? detail::ReadBack::Below
                                             : detail::ReadBack::Above;
            ASSERT_EQ(*verdict, expected) << text << " against " << StdChars(v, FloatForm::Scientific);
        }
    }
}

TEST(FloatCharsTest, PrecisionFormsAreExactlyRounded) {
    struct Case {
        double value;
        int precision;
        const char* fixed;
        const char* general;
    };
    // Precision counts decimals in the fixed form but significant digits in the general one, which
    // also drops trailing zeros. 12345678 has eight digits before the point, more than 7, so its
    // general form turns scientific; -0.0004 keeps its sign even when rounded to zero.
    const Case cases[] = {
        {0.125, 2, "0.12", "0.12"},  // an exact tie goes to even
        {2.5, 0, "2", "2"},
        {0.1, 3, "0.100", "0.1"},
        {1.0 / 3.0, 7, "0.3333333", "0.3333333"},
        {12345678.0, 7, "12345678.0000000", "1.234568e+07"},
        {-0.0004, 3, "-0.000", "-0.0004"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedChars(c.value, c.precision), c.fixed) << c.value;
        EXPECT_EQ(GeneralChars(c.value, c.precision), c.general) << c.value;
    }
}

}  // namespace
}  // namespace gf
