// Window placement, fonts, cursors and styles on real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include "gui/window_utils_win32.h"

namespace ohm {
namespace {

HWND Popup(HWND owner, int x, int y, int width, int height) {
  return CreateWindowExW(0, L"STATIC", L"", WS_POPUP, x, y, width, height, owner, nullptr, nullptr, nullptr);
}

RECT RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

struct CenterCase {
  RECT owner;      // left, top, right, bottom
  SIZE window;
  POINT expected;  // where the window lands
};

class CenterWindowOverOwner : public testing::TestWithParam<CenterCase> {};

TEST_P(CenterWindowOverOwner, UsesTheOwnersRectangle) {
  const CenterCase& c = GetParam();
  HWND owner = Popup(nullptr, c.owner.left, c.owner.top, c.owner.right - c.owner.left, c.owner.bottom - c.owner.top);
  ASSERT_NE(owner, nullptr);
  HWND window = Popup(owner, 5, 5, c.window.cx, c.window.cy);
  ASSERT_NE(window, nullptr);
  CenterWindow(window);
  const RECT r = RectOf(window);
  EXPECT_EQ(r.left, c.expected.x);
  EXPECT_EQ(r.top, c.expected.y);
  // One pixel larger each way, every time.
  EXPECT_EQ(r.right - r.left, c.window.cx + 1);
  EXPECT_EQ(r.bottom - r.top, c.window.cy + 1);
  DestroyWindow(window);
  DestroyWindow(owner);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, CenterWindowOverOwner,
    testing::Values(
        // 100 + (401 - 200 - 1) / 2 and 100 + (301 - 100 - 1) / 2
        CenterCase{{100, 100, 500, 400}, {200, 100}, {200, 200}},
        // odd remainders are cut: 10 + (102 - 51 - 1) / 2 = 35, 20 + (51 - 20 - 1) / 2 = 35
        CenterCase{{10, 20, 111, 70}, {51, 20}, {35, 35}},
        // larger than its owner: the negative result becomes 0
        CenterCase{{0, 0, 100, 100}, {300, 50}, {0, 25}},
        // larger, but the owner sits far enough right: stays positive
        CenterCase{{300, 300, 400, 400}, {300, 300}, {200, 200}}));

TEST(CenterWindowTest, WithoutOwnerUsesTheWorkArea) {
  HWND window = Popup(nullptr, 0, 0, 120, 80);
  ASSERT_NE(window, nullptr);
  CenterWindow(window);
  const RECT r = RectOf(window);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXFULLSCREEN) - 120 - 1) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYFULLSCREEN) - 80 - 1) / 2);
  EXPECT_EQ(r.right - r.left, 121);
  DestroyWindow(window);
}

TEST(WindowUtilsTest, BoldFontHasTheAskedLook) {
  HFONT font = CreateBoldFont(u"Arial", 14, true);
  ASSERT_NE(font, nullptr);
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, 14);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_FALSE(lf.lfItalic);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
  DeleteObject(font);

  // A face name too long for LOGFONTW is cut, not overrun.
  font = CreateBoldFont(u"A face name that is far longer than thirty-one characters", 10, false);
  ASSERT_NE(font, nullptr);
  ASSERT_NE(GetObjectW(font, sizeof lf, &lf), 0);
  EXPECT_EQ(wcslen(lf.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
  EXPECT_FALSE(lf.lfUnderline);
  DeleteObject(font);
}

TEST(WindowUtilsTest, RtlStyleIsAddedToTheOthers) {
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetRtlStyle(window);
  const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_EX_LAYOUTRTL);
  EXPECT_TRUE(style & WS_EX_TOOLWINDOW);
  DestroyWindow(window);
}

TEST(WindowUtilsTest, WaitCursorIsUndone) {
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
