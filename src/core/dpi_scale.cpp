/*
 * Converts sizes between 96 DPI and a display's DPI through one shared rounded division, and picks
 * an image size from the scaled result.
 */
#include "core/dpi_scale.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace ohm {

namespace {

int EffectiveDpi(int dpi) { return dpi > 0 ? dpi : kBaseDpi; }

// numerator / denominator rounded half away from zero, in 64 bits so that no
// product overflows.
int DivideRounded(std::int64_t numerator, std::int64_t denominator) {
  // 5 at 144 DPI is 720 / 96 = 7.5: (1440 + 96) / 192 gives 8, and -5 gives -8.
  const std::int64_t magnitude = (std::llabs(numerator) * 2 + denominator) / (denominator * 2);
  return static_cast<int>(numerator < 0 ? -magnitude : magnitude);
}

}  // namespace

int ScaleForDpi(int value, int dpi) { return DivideRounded(std::int64_t{value} * EffectiveDpi(dpi), kBaseDpi); }

int UnscaleForDpi(int value, int dpi) { return DivideRounded(std::int64_t{value} * kBaseDpi, EffectiveDpi(dpi)); }

int ImageSizeForDpi(int dpi) {
  const int wanted = ScaleForDpi(16, dpi);
  int best = 16;
  for (int size : {24, 32}) {
    // The sizes rise, so <= lets the larger win a tie: at 120 DPI wanted is 20 and 24 replaces 16.
    if (std::abs(size - wanted) <= std::abs(best - wanted)) best = size;
  }
  return best;
}

}  // namespace ohm
