// Decimal text of floats and doubles the same on every standard library. Where <charconv> has floating-point
// to_chars / from_chars (libstdc++) these call it; where it has not (libc++ 13 of the web toolchain) they
// build the same text from the C library's exactly rounded printf and strtod.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace gf {

enum class FloatForm { Plain, Fixed, Scientific };

/// The shortest digits that read back as the same value, laid out as std::to_chars(value, form) would:
/// Plain picks the shorter of fixed and scientific (fixed on a tie).
std::string ShortestChars(double value, FloatForm form = FloatForm::Plain);
std::string ShortestChars(float value, FloatForm form = FloatForm::Plain);
/// The exactly rounded digits with a precision, as printf's %.*f (fixed) and %.*g (general) write them.
std::string FixedChars(double value, int precision);
std::string GeneralChars(double value, int precision);

/// std::from_chars for the general format: an optional '-', digits with an optional point and exponent, or
/// inf / infinity / nan; no leading '+' or space. Out of range: errc::result_out_of_range, value untouched.
std::from_chars_result ParseChars(const char* first, const char* last, double& value);
std::from_chars_result ParseChars(const char* first, const char* last, float& value);

namespace detail {
// The C-library forms, used where <charconv> lacks them; public so tests can hold them against it.
std::string CShortestChars(double value, FloatForm form);
std::string CShortestChars(float value, FloatForm form);
std::from_chars_result CParseChars(const char* first, const char* last, double& value);
std::from_chars_result CParseChars(const char* first, const char* last, float& value);
/// Where strtof puts the decimal d.ddd × 10^exponent (digits without the point) against a positive
/// finite value; empty when the numbers are too large to decide with its integers.
enum class ReadBack { Same, Below, Above };
std::optional<ReadBack> ExactReadBack(std::string_view digits, int exponent, float value);
}  // namespace detail

}  // namespace gf
