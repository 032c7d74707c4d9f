// Pixel sizes at a display's DPI. Sizes are designed, and stored, at 96 DPI
// (100 %); they are scaled when applied to a window and unscaled when read back.
#pragma once

namespace ohm {

inline constexpr int kBaseDpi = 96;

// value × dpi / 96, rounded to the nearest pixel, halves away from zero. A DPI
// of 0 or less (a failed query) counts as 96.
int ScaleForDpi(int value, int dpi);
// The inverse: a size at `dpi` as it would be at 96 DPI, rounded the same way.
// For every DPI of 96 or more, UnscaleForDpi(ScaleForDpi(v, dpi), dpi) == v.
int UnscaleForDpi(int value, int dpi);
// The side of the square images to use at this DPI: 16, 24 or 32, whichever is
// nearest to 16 scaled (a tie takes the larger).
int ImageSizeForDpi(int dpi);

}  // namespace ohm
