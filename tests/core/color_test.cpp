/*
 * Checks blending along evenly spaced colour stops, including positions outside the range, a zero
 * total and lists of one or no stops.
 */
#include "core/color.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(InterpolateColorTest, SpreadsStopsEvenly) {
  constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
  constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);
  constexpr ColorRef kRed = MakeColorRef(255, 0, 0);
  constexpr ColorRef kBlue = MakeColorRef(0, 0, 255);
  static_assert(kRed == 0x0000FF && kBlue == 0xFF0000);
  const ColorRef two[] = {kBlack, kWhite};
  const ColorRef three[] = {kRed, kWhite, kBlue};
  struct Case {
    int position;
    int total;
    std::span<const ColorRef> stops;
    ColorRef expected;
  };
  // Three stops make two equal spans, so 3 of 4 lies at 1.5, halfway from white to blue: red and
  // green fall to 127 and blue stays 255. Positions outside the range take the nearest end stop.
  for (const Case& c : {
           Case{0, 10, two, kBlack},
           Case{5, 10, two, MakeColorRef(127, 127, 127)},  // the fraction is cut off
           Case{10, 10, two, kWhite},
           Case{1, 4, two, MakeColorRef(63, 63, 63)},
           Case{3, 4, three, MakeColorRef(127, 127, 255)},
           Case{2, 4, three, kWhite},
           Case{-3, 4, three, kRed},
           Case{9, 4, three, kBlue},
           Case{1, 0, three, kRed},
       }) {
    EXPECT_EQ(c.expected, InterpolateColor(c.position, c.total, c.stops))
        << c.position << "/" << c.total << " of " << c.stops.size();
  }
  // A lone stop comes back unchanged, even its top byte, which lies outside the three channels.
  const ColorRef one[] = {0x12345678};
  EXPECT_EQ(0x12345678u, InterpolateColor(7, 9, one));
  EXPECT_EQ(0u, InterpolateColor(1, 2, {}));
}

}  // namespace
}  // namespace ohm
