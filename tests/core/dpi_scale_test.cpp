/*
 * Checks scaling between 96 DPI units and device pixels, and the choice of image size.
 */
#include "core/dpi_scale.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(DpiScaleTest, ScalesAndUnscalesWithRounding) {
  struct Case {
    int Dpi;
    int Value;
    int Scaled;
    int Unscaled;  // of Value read back at this DPI
  };
  // Halves round away from zero: at 144, 101 gives 151.5 and so 152, and -3 gives -5. A DPI of
  // zero or less counts as 96.
  const Case cases[] = {
      {96, 300, 300, 300},   {96, -1, -1, -1},      {120, 300, 375, 240},  {120, 5, 6, 4},
      {144, 300, 450, 200},  {144, 1024, 1536, 683}, {144, 101, 152, 67},  {144, -3, -5, -2},
      {168, 7, 12, 4},       {192, 300, 600, 150},  {192, 3, 6, 2},       {288, 16, 48, 5},
      {72, 100, 75, 133},    {0, 300, 300, 300},    {-144, 300, 300, 300},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleForDpi(c.Value, c.Dpi), c.Scaled) << c.Dpi << " " << c.Value;
    EXPECT_EQ(UnscaleForDpi(c.Value, c.Dpi), c.Unscaled) << c.Dpi << " " << c.Value;
  }
}

TEST(DpiScaleTest, StoredWidthsSurviveTheRoundTripAtEveryLargerDpi) {
  // Below 96 this cannot hold: at 72, widths 2 and 3 both scale to 2.
  for (int dpi : {96, 108, 120, 144, 168, 192, 240, 288, 384}) {
    for (int width = 0; width < 2000; ++width) {
      ASSERT_EQ(UnscaleForDpi(ScaleForDpi(width, dpi), dpi), width) << dpi;
    }
  }
}

TEST(DpiScaleTest, ImageSizeIsTheNearestOfThree) {
  // Sizes are 16, 24 and 32, and ties go up: 120 DPI asks for 20 and gets 24.
  const int cases[][2] = {{72, 16}, {96, 16}, {115, 16}, {120, 24}, {144, 24}, {168, 32},
                          {192, 32}, {288, 32}, {0, 16}};
  for (const auto& c : cases) EXPECT_EQ(ImageSizeForDpi(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace ohm
