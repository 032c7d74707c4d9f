/*
 * Puts one real window through a series of saved placements. An all-zero record and one far off
 * the desktop must both leave it at its created left edge, while a plausible one must move it, and
 * capturing the placement afterwards must give the same edges back.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "settings/window_position_win32.h"

namespace ohm {
namespace {

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

TEST(WindowPositionTest, RestoresOnlyAPlausibleRectangleAndCapturesItBack) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 50, 60, 640, 480, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  RestoreWindowPosition(window, WindowPlacementBytes{});  // 44 zero bytes
  EXPECT_EQ(WindowRect(window).left, 50);

  RestoreWindowPosition(window, EncodePlacement({44, 0, 1, 0, 0, 0, 0, 100000, 10, 100640, 490}));
  EXPECT_EQ(WindowRect(window).left, 50);  // on a monitor that is not there

  // The last four numbers are edges, not sizes: 520 - 120 gives the width of 400.
  RestoreWindowPosition(window, EncodePlacement({44, 0, 1, 0, 0, 0, 0, 120, 130, 520, 430}));
  RECT moved = WindowRect(window);
  EXPECT_EQ(moved.left, 120);
  EXPECT_EQ(moved.top, 130);
  EXPECT_EQ(moved.right - moved.left, 400);

  PlacementFields captured = DecodePlacement(CaptureWindowPlacement(window));
  EXPECT_EQ(captured.Length, 44);
  EXPECT_EQ(captured.Left, 120);
  EXPECT_EQ(captured.Bottom, 430);
  DestroyWindow(window);
}

}  // namespace
}  // namespace ohm
