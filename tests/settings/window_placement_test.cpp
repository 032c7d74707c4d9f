/*
 * Checks how a stored window rectangle is put back on the monitors present now. PlaceStoredWindow
 * takes workspace coordinates, which count from the corner of the work area, and gives the landing
 * place in screen coordinates, the monitor's index and whether the window had to move. The later
 * tests take its rules one at a time: whether the title bar can be grabbed, which monitor a
 * rectangle belongs to, and how it is clamped. A MonitorArea holds the whole monitor, its work
 * area and its DPI.
 */
#include "settings/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace ohm {
namespace {

// A laptop panel with its taskbar at the bottom, and a 4K monitor at 150 % to its right.
const MonitorArea kPanel{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
// 3840 by 2160 pixels, starting 200 above the panel; 144 DPI is 150 % of 96. It has no taskbar, so
// both rectangles are equal.
const MonitorArea kWide150{{1920, -200, 5760, 1960}, {1920, -200, 5760, 1960}, 144};
// The panel with its taskbar at the top, or at the left.
const MonitorArea kTopBar{{0, 0, 1920, 1080}, {0, 40, 1920, 1080}, 96};
// The work area starts at x = 62, so workspace x = 0 is screen x = 62.
const MonitorArea kLeftBar{{0, 0, 1920, 1080}, {62, 0, 1920, 1080}, 96};
// A second monitor with 500 pixels of nothing between it and the panel, lower down.
const MonitorArea kApart{{2420, 300, 4340, 1380}, {2420, 300, 4340, 1340}, 96};
// The same pixels as kPanel at twice the DPI, so a different result can only come from the
// scaling.
const MonitorArea kPanel200{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 192};

// Fills in what the cases do not vary: the length of 44, no flags and -1 for the minimised and
// maximised positions. The edges are workspace coordinates.
PlacementFields Stored(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                       std::int32_t show = 1) {
  return {44, 0, show, -1, -1, -1, -1, left, top, right, bottom};
}

TEST(StoredPlacementTest, StoredRectanglesGoBackOnTheirMonitorOrAreMovedOntoIt) {
  struct Case {
    const char* name;
    std::vector<MonitorArea> monitors;
    PlacementFields stored;
    bool restored;
    PixelRect screen;  // where the window lands
    int monitor;
    bool moved;
  };
  // When a window is moved its size is kept if it fits. In the case that hangs into the gap, 1905
  // leaves 15 pixels on the panel; the width of 500 is kept and the right edge goes to 1920, which
  // puts the left at 1420.
  const Case cases[] = {
      {"on the 150 % monitor, as it was", {kPanel, kWide150}, Stored(2000, 100, 2960, 820), true,
       {2000, 100, 2960, 820}, 1, false},
      {"across both, mostly on the 150 % one", {kPanel, kWide150}, Stored(1800, 0, 2900, 700), true,
       {1800, 0, 2900, 700}, 1, false},
      {"on the 100 % panel beside it", {kPanel, kWide150}, Stored(100, 50, 740, 530), true,
       {100, 50, 740, 530}, 0, false},
      {"top taskbar: workspace 0 is below the bar", {kTopBar}, Stored(100, 0, 740, 480), true,
       {100, 40, 740, 520}, 0, false},
      {"left taskbar: workspace 0 is right of the bar", {kLeftBar}, Stored(0, 10, 640, 490), true,
       {62, 10, 702, 490}, 0, false},
      {"a title bar above the work area is brought down", {kPanel}, Stored(300, -200, 940, 280), true,
       {300, 0, 940, 480}, 0, true},
      {"larger than the monitor and off its top: shrunk onto it", {kPanel}, Stored(-50, -100, 2400, 1500), true,
       {0, 0, 1920, 1040}, 0, true},
      {"in the gap between monitors", {kPanel, kApart}, Stored(1950, 400, 2400, 900), false, {}, -1, false},
      {"hanging into the gap by less than a grip", {kPanel, kApart}, Stored(1905, 100, 2405, 500), true,
       {1420, 100, 1920, 500}, 0, true},
      {"above the lower monitor, beside the panel", {kPanel, kApart}, Stored(2500, 100, 3140, 580), true,
       {2500, 300, 3140, 780}, 1, true},
      {"on a monitor that is gone", {kPanel}, Stored(2000, 100, 2960, 820), false, {}, -1, false},
      {"no monitors at all", {}, Stored(100, 100, 740, 580), false, {}, -1, false},
      {"44 zero bytes", {kPanel}, PlacementFields{}, false, {}, -1, false},
      {"no show command", {kPanel}, Stored(100, 100, 740, 580, 0), false, {}, -1, false},
      {"too narrow", {kPanel}, Stored(100, 100, 120, 580), false, {}, -1, false},
      {"edges at the ends of the 32-bit range", {kPanel}, Stored(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), true,
       {0, 0, 1920, 1040}, 0, true},
      {"edges the wrong way round", {kPanel}, Stored(INT32_MAX, 0, INT32_MIN, 580), false, {}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RestoredPlacement> placed = PlaceStoredWindow(c.stored, c.monitors);
    ASSERT_EQ(placed.has_value(), c.restored);
    // Rows without a placement have monitor -1, which must not reach the index below.
    if (!placed) continue;
    EXPECT_EQ(placed->Screen, c.screen);
    EXPECT_EQ(placed->Monitor, c.monitor);
    EXPECT_EQ(placed->Moved, c.moved);
    // What SetWindowPlacement gets is the landing place in the monitor's workspace coordinates.
    EXPECT_EQ(placed->Workspace, ScreenToWorkspace(c.screen, c.monitors[static_cast<std::size_t>(c.monitor)]));
    // A window that was not moved gets back exactly the stored edges. With the top taskbar, 0
    // becomes 40 on the screen and 0 again, so the window does not creep with each save and
    // restore.
    if (!c.moved) {
      EXPECT_EQ(placed->Workspace, (PixelRect{c.stored.Left, c.stored.Top, c.stored.Right, c.stored.Bottom}));
    }
  }
}

TEST(StoredPlacementTest, TheGripIsMeasuredAtTheMonitorsDpi) {
  struct Case {
    MonitorArea monitor;
    PixelRect screen;
    bool reachable;
  };
  // At 96 DPI, 20 pixels of width must stay on the monitor, the top may be 10 above the work area,
  // and it must be at least 20 above its bottom: 1040 - 1020 = 20 passes, 19 does not. At 192 DPI
  // the first two are checked as 40 and 20.
  const Case cases[] = {
      {kPanel, {-610, 100, 30, 500}, true},      // 30 pixels of title bar at 100 %
      {kPanel200, {-610, 100, 30, 500}, false},  // the same 30 pixels are 15 at 200 %
      {kPanel200, {-600, 100, 40, 500}, true},
      {kPanel, {1900, 100, 2540, 500}, true},    // 20 pixels on the right edge
      {kPanel, {1901, 100, 2540, 500}, false},
      {kPanel, {100, -10, 740, 500}, true},      // a little above the top is still grabbed
      {kPanel, {100, -11, 740, 500}, false},
      {kPanel200, {100, -20, 740, 500}, true},
      {kPanel, {100, 1020, 740, 1500}, true},    // a caption's height above the taskbar
      {kPanel, {100, 1021, 740, 1500}, false},
      {kTopBar, {100, 20, 740, 500}, false},     // under the top taskbar
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleBarReachable(c.screen, c.monitor), c.reachable)
        << c.monitor.Dpi << " DPI at " << c.screen.Left << "," << c.screen.Top;
  }
}

TEST(StoredPlacementTest, MonitorsAreFoundByTheLargestShareAndNoneInAGap) {
  const MonitorArea monitors[] = {kPanel, kApart};
  EXPECT_EQ(MonitorOfRect(monitors, {1800, 400, 2600, 800}), 1);  // 120 pixels wide on one, 180 on the other
  // The panel shares 220 by 400 pixels, the other monitor only 80 by 200, as it starts at y = 300.
  EXPECT_EQ(MonitorOfRect(monitors, {1700, 100, 2500, 500}), 0);
  EXPECT_EQ(MonitorOfRect(monitors, {1920, 0, 2420, 1080}), -1);  // edges touch, nothing shared
  EXPECT_EQ(MonitorOfRect({}, {0, 0, 10, 10}), -1);
}

TEST(StoredPlacementTest, ClampingMovesTheLeastAndShrinksOnlyWhatDoesNotFit) {
  const PixelRect work{0, 40, 1920, 1080};
  EXPECT_EQ(ClampOnto({100, 100, 740, 580}, work), (PixelRect{100, 100, 740, 580}));
  // The window is 640 by 480 and sticks out 220 to the right and 300 below, so it moves by just
  // that much.
  EXPECT_EQ(ClampOnto({1500, 900, 2140, 1380}, work), (PixelRect{1280, 600, 1920, 1080}));
  EXPECT_EQ(ClampOnto({-300, 0, 340, 480}, work), (PixelRect{0, 40, 640, 520}));
  // 3300 pixels of width are cut to the 1920 of the work area, while the height of 480 fits and is
  // kept.
  EXPECT_EQ(ClampOnto({-300, 0, 3000, 480}, work), (PixelRect{0, 40, 1920, 520}));
}

}  // namespace
}  // namespace ohm
