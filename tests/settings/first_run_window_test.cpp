#include "settings/first_run_window.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(FirstRunWindowTest, WidenedForItsPageWithinTheWorkArea) {
  const PixelRect work{0, 0, 1280, 984};
  struct Case {
    PixelRect Created;
    int Needed;
    PixelRect Placed;
  };
  const Case cases[] = {
      {{100, 80, 740, 560}, 900, {100, 80, 1000, 560}},   // widened where it is
      {{600, 80, 1240, 560}, 900, {380, 80, 1280, 560}},  // widened and moved back in
      {{100, 80, 740, 560}, 2000, {0, 80, 1280, 560}},    // no wider than the work area
      {{100, 80, 740, 560}, 500, {100, 80, 740, 560}},    // never narrowed
      {{100, 700, 740, 1180}, 0, {100, 504, 740, 984}},   // a bottom below the area comes up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstRunWindowRect(c.Created, c.Needed, work), c.Placed) << c.Created.Left << " " << c.Needed;
  }
}

}  // namespace
}  // namespace ohm
