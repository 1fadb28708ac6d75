#include "platform/FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace gf {
namespace {

// Holds any double in fixed notation (309 integer digits) with room for decimals.
constexpr int kBufferSize = 400;

std::string Printf(const char* format, int precision, double value) {
    char buffer[kBufferSize];
    const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(std::min(n, kBufferSize - 1)))
                 : std::string();
}

template <typename T>
T ReadBack(const std::string& text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// A decimal d.ddd × 10^exponent, digits without the point.
struct Decimal {
    std::string digits;
    int exponent = 0;

    std::string Scientific() const {
        std::string s(1, digits[0]);
        if (digits.size() > 1) s += '.' + digits.substr(1);
        const int e = exponent < 0 ? -exponent : exponent;
        s += exponent < 0 ? "e-" : "e+";
        if (e < 10) s += '0';
        s += std::to_string(e);
        return s;
    }
    std::string Fixed() const {
        const int n = static_cast<int>(digits.size());
        if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        if (exponent + 1 >= n) return digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
        return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + '.' +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
};

// "d.ddde±xx" as printf's %e writes it.
Decimal FromScientific(const std::string& s) {
    Decimal d;
    const auto e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') d.digits += s[i];
    d.exponent = std::atoi(s.c_str() + e + 1);
    return d;
}

// One unit more or less in the last digit; empty when that changes the digit count (such a neighbour, if it
// read back right, would have been found with fewer digits).
std::string Step(std::string digits, int by) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        const int v = digits[i] - '0' + by;
        if (v >= 0 && v <= 9) {
            digits[i] = static_cast<char>('0' + v);
            return digits[0] == '0' || digits.back() == '0' ? std::string() : digits;
        }
        digits[i] = by > 0 ? '0' : '9';
    }
    return {};
}

// Tries every digit count in turn: the exactly rounded one, then its neighbour on the value's other side
// (the round-trip interval is lopsided at powers of two).
template <typename T>
Decimal ShortestDecimal(T value) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int p = 1;; ++p) {
        Decimal d = FromScientific(Printf("%.*e", p - 1, static_cast<double>(value)));
        const T back = ReadBack<T>(d.Scientific());
        if (back == value) return d;
        if (p == kMaxDigits) return d;
        Decimal other = d;
        other.digits = Step(d.digits, back < value ? 1 : -1);
        if (!other.digits.empty() && ReadBack<T>(other.Scientific()) == value) return other;
    }
}

template <typename T>
std::string CShortest(T value, FloatForm form) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) {
        return sign + (form == FloatForm::Scientific ? "0e+00" : "0");
    }
    const Decimal d = ShortestDecimal(std::fabs(value));
    if (form == FloatForm::Scientific) return sign + d.Scientific();
    // A whole number longer than its shortest digits is written out exactly, as libstdc++ does.
    const bool whole = d.exponent + 1 >= static_cast<int>(d.digits.size());
    const std::string fixed = whole ? Printf("%.*f", 0, std::fabs(static_cast<double>(value))) : d.Fixed();
    if (form == FloatForm::Fixed) return sign + fixed;
    const std::string scientific = d.Scientific();
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsNoCase(std::string_view s, std::string_view word) {
    if (s.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((s[i] | 0x20) != word[i]) return false;
    return true;
}

// Length of the longest prefix from_chars would read (general format), 0 for none.
std::size_t NumberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    const std::string_view rest = s.substr(i);
    if (StartsNoCase(rest, "infinity")) return i + 8;
    if (StartsNoCase(rest, "inf")) return i + 3;
    if (StartsNoCase(rest, "nan")) {
        std::size_t j = i + 3;
        if (j < s.size() && s[j] == '(') {
            std::size_t k = j + 1;
            while (k < s.size() &&
                   (IsDigit(s[k]) || s[k] == '_' || ((s[k] | 0x20) >= 'a' && (s[k] | 0x20) <= 'z')))
                ++k;
            if (k < s.size() && s[k] == ')') j = k + 1;
        }
        return j;
    }
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] | 0x20) == 'e') {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

template <typename T>
std::from_chars_result CParse(const char* first, const char* last, T& value) {
    const std::size_t n = NumberLength(std::string_view(first, static_cast<std::size_t>(last - first)));
    if (n == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, n);
    errno = 0;
    T v;
    if constexpr (sizeof(T) == sizeof(float)) {
        v = std::strtof(text.c_str(), nullptr);
    } else {
        v = std::strtod(text.c_str(), nullptr);
    }
    // Out of range is an overflow to infinity or an underflow to zero; subnormal results are values.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc()};
}

template <typename T>
std::string Shortest(T value, FloatForm form) {
#if defined(__cpp_lib_to_chars)
    char buffer[kBufferSize];
    const auto r = form == FloatForm::Plain
                       ? std::to_chars(buffer, buffer + kBufferSize, value)
                       : std::to_chars(buffer, buffer + kBufferSize, value,
                                       form == FloatForm::Fixed ? std::chars_format::fixed
                                                                : std::chars_format::scientific);
    return std::string(buffer, r.ptr);
#else
    return CShortest(value, form);
#endif
}

std::string WithPrecision(double value, int precision, bool general) {
#if defined(__cpp_lib_to_chars)
    char buffer[kBufferSize];
    const auto r = std::to_chars(buffer, buffer + kBufferSize, value,
                                 general ? std::chars_format::general : std::chars_format::fixed, precision);
    return std::string(buffer, r.ptr);
#else
    return Printf(general ? "%.*g" : "%.*f", precision, value);
#endif
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return CParse(first, last, value);
#endif
}

}  // namespace

std::string ShortestChars(double value, FloatForm form) {
    return Shortest(value, form);
}
std::string ShortestChars(float value, FloatForm form) {
    return Shortest(value, form);
}

std::string FixedChars(double value, int precision) {
    return WithPrecision(value, precision, false);
}
std::string GeneralChars(double value, int precision) {
    return WithPrecision(value, precision, true);
}

std::from_chars_result ParseChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}
std::from_chars_result ParseChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

namespace detail {
std::string CShortestChars(double value, FloatForm form) {
    return CShortest(value, form);
}
std::string CShortestChars(float value, FloatForm form) {
    return CShortest(value, form);
}
std::from_chars_result CParseChars(const char* first, const char* last, double& value) {
    return CParse(first, last, value);
}
std::from_chars_result CParseChars(const char* first, const char* last, float& value) {
    return CParse(first, last, value);
}
}  // namespace detail

}  // namespace gf
