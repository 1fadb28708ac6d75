// Number formatting and saturating int arithmetic.
#include "platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

#include "platform/FloatChars.h"

namespace gf {
namespace {

constexpr double kPow10[] = {1.0, 10.0, 100.0, 1000.0};

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// "-0.00" would read oddly on a label.
std::string DropNegativeZero(std::string text) {
    if (!text.empty() && text.front() == '-' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '0' || c == '.'; })) {
        text.erase(text.begin());
    }
    return text;
}

// True when value lies exactly halfway between two multiples of 10^-decimals, i.e. value * 2 * 10^decimals is
// an odd integer with no rounding in the multiplication.
bool IsExactTie(double value, int decimals) {
    const double scale = 2.0 * kPow10[decimals];
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fma(value, scale, -scaled) != 0.0) return false;
    return scaled == std::trunc(scaled) && std::fmod(scaled, 2.0) != 0.0;
}

template <typename T>
std::string ToChars(T value, std::chars_format format) {
    return ShortestChars(value,
                         format == std::chars_format::fixed ? FloatForm::Fixed : FloatForm::Scientific);
}

std::string ToChars(double value, std::chars_format format, int precision) {
    return format == std::chars_format::general ? GeneralChars(value, precision)
                                                : FixedChars(value, precision);
}

// Decimal exponent of a scientific-notation string such as "1.25e-03".
int ExponentOf(std::string_view scientific) {
    const auto e = scientific.find('e');
    if (e == std::string_view::npos) return 0;
    int exponent = 0;
    std::string_view digits = scientific.substr(e + 1);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
    return exponent;
}

int SignificantDigits(std::string_view scientific) {
    const auto e = scientific.find('e');
    const std::string_view mantissa = scientific.substr(0, e);
    return static_cast<int>(
        std::count_if(mantissa.begin(), mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// Shortest round-trip digits, laid out like the "G" format: fixed while -4 <= exponent < maxExponent.
template <typename T>
std::string ShortestGeneral(T value, int maxExponent) {
    std::string scientific = ToChars(value, std::chars_format::scientific);
    const int exponent = ExponentOf(scientific);
    if (exponent >= -4 && exponent < maxExponent) return ToChars(value, std::chars_format::fixed);
    return scientific;
}

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::string FormatInt(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 3);
    // to_chars rounds an exact tie to even; one step outward makes it round away from zero instead, and no
    // other value lies between the tie and its neighbour.
    if (IsExactTie(value, decimals)) {
        value = std::nextafter(value, value > 0 ? std::numeric_limits<double>::infinity()
                                                : -std::numeric_limits<double>::infinity());
    }
    return DropNegativeZero(ToChars(value, std::chars_format::fixed, decimals));
}

std::string FormatFixed(float value, int decimals) {
    return FormatFixed(static_cast<double>(value), decimals);
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0) return "0";
    return ShortestGeneral(value, 15);
}

std::string FormatGeneral(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0f) return "0";
    constexpr int kMaxDigits = 7;
    if (SignificantDigits(ToChars(value, std::chars_format::scientific)) <= kMaxDigits) {
        return ShortestGeneral(value, kMaxDigits);
    }
    // Like %.7g: seven digits, trailing zeros dropped, exponent form outside -4 <= exponent < 7.
    return ToChars(static_cast<double>(value), std::chars_format::general, kMaxDigits);
}

std::int32_t RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    // value - trunc(value) is exact, so the tie test is too; halving a tie is exact as well.
    double rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    return Clamp32(static_cast<std::int64_t>(rounded));
}

std::string FormatThousands(std::int32_t value, int decimals) {
    if (value < 10001) return FormatInt(value);
    return FormatFixed(static_cast<float>(value) / 1000.0f, decimals) + "K";
}

std::string FormatVirusNumber(std::int32_t n) {
    if (n <= 1000) return FormatInt(n);
    return FormatFixed(static_cast<float>(n) / 1000.0f, 1) + "K";
}

std::int32_t SatAdd(std::int32_t a, std::int32_t b) {
    return Clamp32(std::int64_t{a} + b);
}

std::int32_t SatSub(std::int32_t a, std::int32_t b) {
    return Clamp32(std::int64_t{a} - b);
}

std::int32_t SatMul(std::int32_t a, std::int32_t b) {
    return Clamp32(std::int64_t{a} * b);
}

}  // namespace gf
