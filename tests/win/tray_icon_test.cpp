#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/tray_icon_win32.h"

namespace ohm {
namespace {

class CountingTray : public TrayIcon {
 public:
  void ShowMenu() override { ++menus; }
  int menus = 0;
};

struct ShellLog {
  static inline std::basic_string<DWORD> requests;
  static inline Text tip;
  static BOOL WINAPI Record(DWORD message, NOTIFYICONDATAW* data) {
    requests.push_back(message);
    EXPECT_EQ(data->cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V1_SIZE));
    if (data->uFlags & NIF_TIP) tip = U(data->szTip);
    return FALSE;  // the shell's answer is not looked at
  }
};

TEST(TrayIconTest, RightButtonPressOrMenuKeyOpensTheMenu) {
  CountingTray tray;
  for (UINT message : {WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE}) tray.OnTrayMessage(message);
  EXPECT_EQ(tray.menus, 0);
  tray.OnTrayMessage(WM_RBUTTONDOWN);
  tray.OnTrayMessage(WM_CONTEXTMENU);
  EXPECT_EQ(tray.menus, 2);
}

TEST(TrayIconTest, AddsOnceTipsOnlyWhenAddedAndCutsTheTip) {
  ShellLog::requests.clear();
  SetNotifyIconHook(&ShellLog::Record);
  CountingTray tray;
  tray.Attach(nullptr, 0, kTrayCallbackMessage, nullptr);
  tray.SetTip(u"before");
  tray.Remove();
  EXPECT_TRUE(ShellLog::requests.empty());
  tray.SetIcon(nullptr);
  EXPECT_TRUE(tray.Added());  // even though the shell said no
  tray.SetIcon(nullptr);
  tray.SetTip(Text(70, u'x'));
  EXPECT_EQ(ShellLog::tip, Text(63, u'x'));
  tray.Remove();
  EXPECT_FALSE(tray.Added());
  EXPECT_EQ(ShellLog::requests, (std::basic_string<DWORD>{NIM_ADD, NIM_MODIFY, NIM_MODIFY, NIM_DELETE}));
  SetNotifyIconHook(nullptr);
}

}  // namespace
}  // namespace ohm
