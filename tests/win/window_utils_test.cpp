// Window placement, fonts, cursors and styles on real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "gui/window_utils_win32.h"

namespace ohm {
namespace {

// WS_POPUP has no frame, so the outer rectangle is exactly the size asked for. Without WS_VISIBLE
// the window starts hidden.
HWND Popup(HWND owner, int x, int y, int width, int height) {
  return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, x, y, width, height, owner, nullptr, nullptr, nullptr);
}

RECT RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT WorkAreaOf(HWND window) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless cbSize is set first.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// The arithmetic has its own table; here the real windows, owners and monitor.
TEST(CenterWindowTest, OnTheShownOwnerWithinItsMonitorAndNeverGrowing) {
  HWND owner = Popup(nullptr, 100, 100, 400, 300);
  ShowWindow(owner, SW_SHOWNOACTIVATE);
  HWND window = Popup(owner, 5, 5, 200, 100);
  const RECT work = WorkAreaOf(owner);
  CenterWindow(window);
  RECT r = RectOf(window);
  // Centred on the owner: 100 + (400 - 200) / 2 = 200 across and 100 + (300 - 100) / 2 = 200 down.
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 200);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  CenterWindow(window);
  EXPECT_EQ(RectOf(window).right, r.right);  // again: no creeping

  // An owner hanging over the bottom-right corner: the window stays on the screen.
  SetWindowPos(owner, nullptr, work.right - 100, work.bottom - 50, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  // Plain centring would put the left edge at work.right - 100 + 100, wholly off the work area, so
  // both far edges must be pulled back to its border.
  CenterWindow(window);
  r = RectOf(window);
  EXPECT_EQ(r.right, work.right);
  EXPECT_EQ(r.bottom, work.bottom);

  // A hidden owner (the main window in the tray): the middle of its monitor.
  ShowWindow(owner, SW_HIDE);
  // The owner still hangs over the corner, so only its being hidden can change the result.
  CenterWindow(window);
  r = RectOf(window);
  EXPECT_EQ(r.left, work.left + (work.right - work.left - 200) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 100) / 2);
  // The owned window goes first, because destroying an owner also destroys the windows it owns.
  DestroyWindow(window);
  DestroyWindow(owner);
}

TEST(CenterWindowTest, WithoutOwnerTheMiddleOfTheWorkArea) {
  HWND window = Popup(nullptr, 0, 0, 120, 80);
  ASSERT_NE(window, nullptr);
  CenterWindow(window);
  const RECT work = WorkAreaOf(window);
  const RECT r = RectOf(window);
  // work.left is added because a work area need not start at 0, for example beside a docked
  // taskbar.
  EXPECT_EQ(r.left, work.left + (work.right - work.left - 120) / 2);
  EXPECT_EQ(r.top, work.top + (work.bottom - work.top - 80) / 2);
  EXPECT_EQ(r.right - r.left, 120);
  DestroyWindow(window);
}

TEST(WindowUtilsTest, RtlStyleIsAddedToTheOthers) {
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // Setting the extended style replaces the whole value, so WS_EX_TOOLWINDOW survives only if the
  // old bits are kept.
  SetRtlStyle(window);
  const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_EX_LAYOUTRTL);
  EXPECT_TRUE(style & WS_EX_TOOLWINDOW);
  DestroyWindow(window);
}

TEST(WindowUtilsTest, WaitCursorIsUndone) {
  // System cursors are shared and loading one again gives the same handle, so handles can be
  // compared and none is destroyed.
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  SetWaitCursor();
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
  RestoreCursor();
  EXPECT_EQ(GetCursor(), arrow);
}

TEST(WindowUtilsTest, WineCountsAsWindowsNT) { EXPECT_TRUE(IsWindowsNT()); }

}  // namespace
}  // namespace ohm
