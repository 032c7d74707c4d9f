// The exact fixed-point decimal text of a double, rounded half to even, as
// printf's %.Nf gives it: a small routine of our own, so that no build pulls
// in the large shortest-float tables of std::to_chars.
#pragma once

#include <cstddef>

namespace ohm {

// Longest text: sign, 309 digits, point, 64 decimals.
inline constexpr int kMaxFixedDecimals = 64;
inline constexpr std::size_t kFixedDecimalChars = 400;

// Writes the value with `decimals` digits after the point (0 to 64) into out,
// which holds kFixedDecimalChars; returns the count written. Negative values
// and negative zero start with '-'; infinities are "inf" and "-inf", NaN
// "nan" or "-nan".
std::size_t FormatFixedDecimal(double value, int decimals, char* out);

}  // namespace ohm
