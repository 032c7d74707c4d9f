/*
 * Checks where CenteredPosition puts a dialog: in the middle of its owner, or of the work area
 * when the owner is null, then pushed back inside the work area. The expected points are worked
 * out by hand from rectangles given as left, top, right, bottom, which may be negative.
 */
#include "gui/window_centering.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(WindowCenteringTest, CentredOnTheOwnerAndKeptOnItsMonitor) {
  const ScreenRect primary{0, 0, 1920, 1040};        // the work area above a taskbar
  const ScreenRect left_monitor{-1280, -200, 0, 824};  // left of and above the primary
  const ScreenRect dialog{0, 0, 400, 300};
  struct Case {
    const char* Name;
    ScreenRect Owner;
    const ScreenRect& Work;
    ScreenPoint Expected;
  };
  // Half the difference in size is added to the owner's corner, then clamped: in "owner past the
  // right edge", 1700 + (640 - 400) / 2 = 1820, but 1920 - 400 = 1520 is the largest X that fits.
  const Case cases[] = {
      {"centred", {100, 100, 740, 580}, primary, {220, 190}},
      {"odd slack rounds down", {100, 100, 741, 581}, primary, {220, 190}},
      {"owner past the right edge", {1700, 100, 2340, 580}, primary, {1520, 190}},
      {"owner past the bottom", {100, 900, 740, 1380}, primary, {220, 740}},
      {"owner above and left of the screen", {-600, -500, 40, -20}, primary, {0, 0}},
      {"negative monitor", {-1000, -100, -360, 380}, left_monitor, {-880, -10}},
      {"owner hanging off a negative monitor", {-1500, -400, -860, 80}, left_monitor, {-1280, -200}},
      {"owner smaller than the dialog", {500, 500, 600, 560}, primary, {350, 380}},
      {"owner smaller, left of zero", {-700, 0, -600, 60}, left_monitor, {-850, -120}},
  };
  for (const Case& c : cases) {
    const ScreenPoint at = CenteredPosition(dialog, &c.Owner, c.Work);
    EXPECT_EQ(at.X, c.Expected.X) << c.Name;
    EXPECT_EQ(at.Y, c.Expected.Y) << c.Name;
  }
}

TEST(WindowCenteringTest, WithoutAnOwnerCentredOnTheWorkArea) {
  const ScreenRect work{-1280, 0, 0, 1024};
  const ScreenPoint at = CenteredPosition({0, 0, 400, 300}, nullptr, work);
  EXPECT_EQ(at.X, -840);
  EXPECT_EQ(at.Y, 362);
}

TEST(WindowCenteringTest, ALargerWindowKeepsItsTopLeftCornerOnTheWorkArea) {
  const ScreenRect work{-1024, -768, 0, 0};
  const ScreenRect owner{-900, -700, -100, -100};
  // Centring gives X = -900 + (800 - 1600) / 2 = -1300. No X fits the whole window, so the left
  // edge of the work area wins over the right one.
  const ScreenPoint at = CenteredPosition({0, 0, 1600, 1200}, &owner, work);
  EXPECT_EQ(at.X, -1024);
  EXPECT_EQ(at.Y, -768);
  // Extreme coordinates do not overflow.
  const ScreenRect huge{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647};
  // The width of 4294967295 does not fit a signed 32-bit integer. Half of 4294967195 rounds down
  // to 2147483597, and added to -2147483648 that gives -51.
  const ScreenPoint far = CenteredPosition({0, 0, 100, 100}, &huge, huge);
  EXPECT_EQ(far.X, -51);
  EXPECT_EQ(far.Y, -51);
}

}  // namespace
}  // namespace ohm
