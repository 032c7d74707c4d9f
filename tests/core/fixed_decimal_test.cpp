/*
 * Holds FormatFixedDecimal to the C library: Fixed and Reference write the same value with the
 * same number of decimals, and the two texts must be equal. Hand-picked edges come first, then
 * random bit patterns and everyday quotients. Infinities and NaN are compared with spelled-out
 * text instead, since printf leaves part of the spelling of a NaN to the library.
 */
#include "core/fixed_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace ohm {
namespace {

std::string Fixed(double value, int decimals) {
  // The returned length bounds the string, so the result does not depend on a terminating zero.
  char out[kFixedDecimalChars];
  return std::string(out, FormatFixedDecimal(value, decimals, out));
}

// The C library's %.*f is exact and rounds ties to even: the reference.
std::string Reference(double value, int decimals) {
  // snprintf cuts silently, so the buffer must hold the longest result: the lowest double to 64
  // places takes 1 + 309 + 1 + 64 = 375 characters and a zero.
  char out[kFixedDecimalChars + 8];
  std::snprintf(out, sizeof out, "%.*f", decimals, value);
  return out;
}

TEST(FixedDecimal, EdgesMatchTheCLibrary) {
  // Exact ties must go to the even digit: 0.125 to two places is 0.12 and 0.375 is 0.38. A carry
  // may lengthen the number, as 999999.5 to no places becomes 1000000.
  const double values[] = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 2.345, 1e-5, 0.05, 0.15, 0.25,
                           9.9999995, 99.95, 999999.5, 4294967295.5, 9007199254740993.0, 1e22, 1e23,
                           std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                           5e-65, 5.000000000000001e-65, 1.0 / 3};
  for (double value : values) {
    for (int decimals : {0, 1, 2, 3, 6, 17, 30, 64}) {
      EXPECT_EQ(Fixed(value, decimals), Reference(value, decimals)) << value << " to " << decimals;
    }
  }
}

TEST(FixedDecimal, RandomDoublesOfEveryMagnitudeMatchTheCLibrary) {
  std::mt19937_64 bits(20261213);
  for (int i = 0; i < 20000; ++i) {
    // Raw bits spread the values over all exponents, where a uniform range would give hardly any
    // tiny ones. The fixed seed makes a failure repeat.
    std::uint64_t pattern = bits();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) continue;
    const int decimals = static_cast<int>(bits() % 65);
    ASSERT_EQ(Fixed(value, decimals), Reference(value, decimals)) << std::hexfloat << value << " to " << decimals;
    // and the magnitudes a battery shows, where ties are common
    const double everyday = static_cast<double>(bits() % 100000000) / static_cast<double>(1 + bits() % 1000);
    // Divisors such as 8 produce exact ties, for example 1 / 8 = 0.125.
    ASSERT_EQ(Fixed(everyday, decimals % 8), Reference(everyday, decimals % 8)) << std::hexfloat << everyday;
  }
}

TEST(FixedDecimal, NotANumberAndInfinitiesAreNamed) {
  EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 0), "-inf");
  EXPECT_EQ(Fixed(std::numeric_limits<double>::quiet_NaN(), 3), "nan");
}

}  // namespace
}  // namespace ohm
