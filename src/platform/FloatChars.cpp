#include "platform/FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/BitCast.h"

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

// A non-negative integer of up to 384 bits, enough for a float's decimal neighbours scaled to integers.
class BigInt {
public:
    explicit BigInt(std::uint32_t v) {
        limbs_[0] = v;
        size_ = v ? 1 : 0;
    }
    // False when the result would not fit.
    bool MulAdd(std::uint32_t factor, std::uint32_t add = 0) {
        std::uint64_t carry = add;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t x = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(x);
            carry = x >> 32;
        }
        return Push(carry);
    }
    bool MulPow10(int n) {
        for (; n >= 9; n -= 9)
            if (!MulAdd(1000000000u)) return false;
        constexpr std::uint32_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        return MulAdd(kPow10[n]);
    }
    bool MulPow2(int n) {
        for (; n >= 31; n -= 31)
            if (!MulAdd(1u << 31)) return false;
        return MulAdd(1u << n);
    }
    friend int Compare(const BigInt& a, const BigInt& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_; i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

private:
    bool Push(std::uint64_t carry) {
        if (carry == 0) return true;
        if (size_ == kLimbs) return false;
        limbs_[size_++] = static_cast<std::uint32_t>(carry);
        return true;
    }
    static constexpr int kLimbs = 12;
    std::uint32_t limbs_[kLimbs] = {};
    int size_ = 0;
};

// Where an exactly rounding strtof puts digits × 10^(exponent + 1 - digit count) against value (finite,
// positive): decided with integers, since the web's strtof works in software 128-bit long double.
// Empty when the numbers outgrow BigInt.
std::optional<detail::ReadBack> ExactReadBack(std::string_view digits, int exponent, float value) {
    const auto bits = BitCast<std::uint32_t>(value);
    const std::uint32_t biased = bits >> 23;
    const std::uint32_t fraction = bits & 0x7fffffu;
    const std::uint32_t mantissa = biased ? fraction | 0x800000u : fraction;
    // value = 4·mantissa × 2^twos; its rounding interval, in the same units, runs from the midpoint below
    // (nearer at a power of two, where the gap below is half the one above) to the one above.
    const int twos = (biased ? static_cast<int>(biased) - 150 : -149) - 2;
    const std::uint32_t below = fraction == 0 && biased > 1 ? 1 : 2;
    const int tens = exponent + 1 - static_cast<int>(digits.size());

    // Both sides scaled by the same powers of two and ten until they are integers.
    BigInt decimal(0);
    for (const char c : digits)
        if (!decimal.MulAdd(10, static_cast<std::uint32_t>(c - '0'))) return std::nullopt;
    if (!decimal.MulPow10(std::max(tens, 0)) || !decimal.MulPow2(std::max(-twos, 0))) return std::nullopt;
    const auto scaled = [&](std::uint32_t units) -> std::optional<BigInt> {
        BigInt b(units);
        if (!b.MulPow2(std::max(twos, 0)) || !b.MulPow10(std::max(-tens, 0))) return std::nullopt;
        return b;
    };
    const auto low = scaled(4 * mantissa - below), mid = scaled(4 * mantissa),
               high = scaled(4 * mantissa + 2);
    if (!low || !mid || !high) return std::nullopt;
    // A tie goes to the even mantissa.
    const bool even = (mantissa & 1) == 0;
    const int toLow = Compare(decimal, *low), toHigh = Compare(decimal, *high);
    if ((toLow > 0 || (toLow == 0 && even)) && (toHigh < 0 || (toHigh == 0 && even)))
        return detail::ReadBack::Same;
    return Compare(decimal, *mid) < 0 ? detail::ReadBack::Below : detail::ReadBack::Above;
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

// Whether d reads back as value, else on which side of it.
template <typename T>
detail::ReadBack Check(const Decimal& d, T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
        if (const auto exact = ExactReadBack(d.digits, d.exponent, value)) return *exact;
    }
    const T back = ReadBack<T>(d.Scientific());
    return back == value  ? detail::ReadBack::Same
           : back < value ? detail::ReadBack::Below
                          : detail::ReadBack::Above;
}

// Tries every digit count in turn: the exactly rounded one, then its neighbour on the value's other side
// (the round-trip interval is lopsided at powers of two).
template <typename T>
Decimal ShortestDecimal(T value) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int p = 1;; ++p) {
        Decimal d = FromScientific(Printf("%.*e", p - 1, static_cast<double>(value)));
        const detail::ReadBack back = Check(d, value);
        if (back == detail::ReadBack::Same) return d;
        if (p == kMaxDigits) return d;
        Decimal other = d;
        other.digits = Step(d.digits, back == detail::ReadBack::Below ? 1 : -1);
        if (!other.digits.empty() && Check(other, value) == detail::ReadBack::Same) return other;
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
std::optional<ReadBack> ExactReadBack(std::string_view digits, int exponent, float value) {
    return gf::ExactReadBack(digits, exponent, value);
}
}  // namespace detail

}  // namespace gf
