// Number formatting for the game's labels, and the saturating int arithmetic used on stored values.
#pragma once

#include <cstdint>
#include <string>

namespace gf {

/// Decimal digits with a leading '-' when negative: -42 -> "-42".
std::string FormatInt(std::int64_t value);

/// Fixed point with decimals digits after the point (clamped to 0..3), rounded from the exact binary value;
/// an exact tie rounds away from zero, as the game's "F" formats do (2.5 -> "3" with 0 decimals, 0.125 ->
/// "0.13" with 2). A result that reads as zero has no minus sign. NaN -> "NaN", infinities -> "Infinity" /
/// "-Infinity".
std::string FormatFixed(double value, int decimals);
/// The same for a float's exact value: FormatFixed(10001 / 1000.0f, 2) -> "10.00", with 3 -> "10.001".
std::string FormatFixed(float value, int decimals);

/// Shortest text that reads back as the same double: 50 -> "50", 0.5 -> "0.5". Exponent form ("1e+15") from
/// 1e15 up and below 1e-4.
std::string FormatGeneral(double value);
/// Shortest text that reads back as the same float, capped at 7 significant digits (then rounded to 7):
/// 50.0f -> "50", 0.1f -> "0.1", 1/3.0f -> "0.3333333". Exponent form from 1e7 up and below 1e-4.
std::string FormatGeneral(float value);

/// Nearest int, ties to even (2.5 -> 2, 7.5 -> 8, -2.5 -> -2); saturates at the int32 range; NaN -> 0.
std::int32_t RoundHalfEven(double value);

/// Score and coin rule: below 10001 a whole number; from 10001 value / 1000 (as a float) fixed with decimals
/// and "K". Score uses 3 decimals (10001 -> "10.001K"), coins 2 (10001 -> "10.00K").
std::string FormatThousands(std::int32_t value, int decimals);
/// Number on a virus: up to 1000 plain; above, n / 1000 (as a float) with one decimal and "K" (1001 ->
/// "1.0K").
std::string FormatVirusNumber(std::int32_t n);

/// a + b, a - b and a * b clamped to the int32 range instead of overflowing.
std::int32_t SatAdd(std::int32_t a, std::int32_t b);
std::int32_t SatSub(std::int32_t a, std::int32_t b);
std::int32_t SatMul(std::int32_t a, std::int32_t b);

}  // namespace gf
