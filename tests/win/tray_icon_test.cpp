#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/tray_icon_win32.h"
#include "gui/popup_menu_win32.h"

namespace ohm {
namespace {

class CountingTray : public TrayIcon {
 public:
  // Notes the call instead of opening a menu, which would hold up the test until someone closed
  // it.
  void ShowMenu(POINT at) override {
    ++menus;
    last = at;
  }
  int menus = 0;
  POINT last{};
};

// Stands for the shell: records every request and answers as told. Like the
// shell it refuses to add an icon it shows, or to change one it does not.
struct ShellLog {
  static inline std::basic_string<DWORD> requests;
  static inline Text tip;
  static inline UINT tip_flags = 0;
  static inline UINT callback_message = 0;
  static inline NOTIFYICONDATAW balloon{};
  static inline bool refuse_add = false;
  static inline bool has_version4 = true;
  static inline bool shows_icon = false;
  static BOOL WINAPI Record(DWORD message, NOTIFYICONDATAW* data) {
    requests.push_back(message);
    EXPECT_EQ(data->cbSize, static_cast<DWORD>(sizeof(NOTIFYICONDATAW)));
    if (data->uFlags & NIF_TIP) {
      tip = U(data->szTip);
      tip_flags = data->uFlags;
    }
    if (data->uFlags & NIF_MESSAGE) callback_message = data->uCallbackMessage;
    if (data->uFlags & NIF_INFO) balloon = *data;
    switch (message) {
      case NIM_ADD:
        if (refuse_add || shows_icon) return FALSE;
        shows_icon = true;
        return TRUE;
      case NIM_MODIFY:
        return shows_icon;
      case NIM_DELETE:
        return std::exchange(shows_icon, false);
      default:
        return shows_icon && has_version4 && data->uVersion == NOTIFYICON_VERSION_4;
    }
  }
};

class TrayIconTest : public testing::Test {
 protected:
  void SetUp() override {
    ShellLog::requests.clear();
    ShellLog::tip.clear();
    ShellLog::refuse_add = false;
    ShellLog::has_version4 = true;
    ShellLog::shows_icon = false;
    ShellLog::callback_message = 0;
    // In place before the tray is used, so its requests go to the log and not to the real shell.
    SetNotifyIconHook(&ShellLog::Record);
    tray_.Attach(nullptr, 0, kTrayCallbackMessage, nullptr);
  }
  void TearDown() override { SetNotifyIconHook(nullptr); }
  CountingTray tray_;
};

TEST_F(TrayIconTest, OlderShellOpensTheMenuOnARightButtonPressOrTheMenuKeyAtTheCursor) {
  ShellLog::has_version4 = false;
  ASSERT_TRUE(tray_.SetIcon(nullptr));
  EXPECT_FALSE(tray_.Version4());
  // In the older protocol lParam is the mouse message itself. None of these three may open the
  // menu; the press and the menu key below open it once each, giving 2.
  for (UINT message : {WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE}) tray_.OnTrayMessage(0, message);
  EXPECT_EQ(tray_.menus, 0);
  tray_.OnTrayMessage(0, WM_RBUTTONDOWN);
  tray_.OnTrayMessage(0, WM_CONTEXTMENU);
  EXPECT_EQ(tray_.menus, 2);
}

TEST_F(TrayIconTest, Version4OpensTheMenuOnceAtTheIconsAnchor) {
  ASSERT_TRUE(tray_.SetIcon(nullptr));
  EXPECT_TRUE(tray_.Version4());
  // A right click: press, release, then the shell's context menu; the keyboard sends only the last.
  for (UINT event : {WM_RBUTTONDOWN, WM_RBUTTONUP, NIN_KEYSELECT}) tray_.OnTrayMessage(0, MAKELPARAM(event, 0));
  EXPECT_EQ(tray_.menus, 0);
  // Version 4 packs the event into the low word of lParam and the anchor into wParam. As a 16-bit
  // word -20 is 65516, so the tray must read it back as signed; monitors left of the primary one
  // have such coordinates.
  tray_.OnTrayMessage(MAKEWPARAM(-20, 700), MAKELPARAM(WM_CONTEXTMENU, 0));
  EXPECT_EQ(tray_.menus, 1);
  EXPECT_EQ(tray_.last.x, -20);
  EXPECT_EQ(tray_.last.y, 700);
}

// An alert is one change of the icon that carries the notification: quiet
// hours respected, its kind's icon, texts cut to the shell's fields.
TEST_F(TrayIconTest, ABalloonIsAChangeOfTheIconWithItsKindAndTexts) {
  EXPECT_FALSE(tray_.ShowBalloon(u"Battery low", u"9 %", NIIF_WARNING));  // no icon yet
  ASSERT_TRUE(tray_.SetIcon(nullptr));
  ShellLog::requests.clear();
  const Text long_text(300, u'x');
  ASSERT_TRUE(tray_.ShowBalloon(u"Battery critical", long_text, NIIF_ERROR));
  EXPECT_EQ(ShellLog::requests, (std::basic_string<DWORD>{NIM_MODIFY}));
  EXPECT_EQ(ShellLog::balloon.uFlags, static_cast<UINT>(NIF_INFO));
  EXPECT_EQ(ShellLog::balloon.dwInfoFlags, static_cast<DWORD>(NIIF_ERROR | NIIF_RESPECT_QUIET_TIME));
  EXPECT_EQ(Text(U(ShellLog::balloon.szInfoTitle)), u"Battery critical");
  EXPECT_EQ(Text(U(ShellLog::balloon.szInfo)), long_text.substr(0, 255));
}

TEST_F(TrayIconTest, ARefusedAddIsNotAddedAndIsTriedAgain) {
  ShellLog::refuse_add = true;
  EXPECT_FALSE(tray_.SetIcon(nullptr));
  EXPECT_FALSE(tray_.Added());
  // With no icon added, neither this call nor Remove may send anything, so the log below holds
  // just the two requests from SetIcon.
  EXPECT_FALSE(tray_.SetTip(u"not there"));
  tray_.Remove();
  // The change it falls back to finds no icon either.
  EXPECT_EQ(ShellLog::requests, (std::basic_string<DWORD>{NIM_ADD, NIM_MODIFY}));
  ShellLog::refuse_add = false;
  EXPECT_TRUE(tray_.SetIcon(nullptr));
  EXPECT_TRUE(tray_.Added());
  // Skips the two refused requests. The version is asked for only after an add has succeeded.
  EXPECT_EQ(ShellLog::requests.substr(2), (std::basic_string<DWORD>{NIM_ADD, NIM_SETVERSION}));
}

TEST_F(TrayIconTest, AnAddRefusedForAnIconTheShellStillShowsBecomesAChangeOfIt) {
  ASSERT_TRUE(tray_.SetIcon(nullptr));
  // The tray now believes it has no icon while `shows_icon` is still true, so the add is refused
  // and the change succeeds.
  tray_.Forget();  // TaskbarCreated, with the icon still in the notification area
  ShellLog::requests.clear();
  ShellLog::callback_message = 0;
  EXPECT_TRUE(tray_.SetIcon(nullptr));
  EXPECT_TRUE(tray_.Added());
  EXPECT_EQ(ShellLog::requests, (std::basic_string<DWORD>{NIM_ADD, NIM_MODIFY, NIM_SETVERSION}));
  EXPECT_EQ(ShellLog::callback_message, kTrayCallbackMessage);  // the change brings the callback too
  EXPECT_TRUE(tray_.Version4());
  EXPECT_TRUE(tray_.SetTip(u"42%"));
  EXPECT_EQ(ShellLog::tip, u"42%");
}

TEST_F(TrayIconTest, AddsOnceTipsOnlyWhenAddedAndCutsTheTip) {
  tray_.SetTip(u"before");
  tray_.Remove();
  EXPECT_TRUE(ShellLog::requests.empty());
  tray_.SetIcon(nullptr);
  tray_.SetIcon(nullptr);
  tray_.SetTip(Text(70, u'x'));
  // Of the 70 characters the first 63 arrive.
  EXPECT_EQ(ShellLog::tip, Text(63, u'x'));
  EXPECT_TRUE(ShellLog::tip_flags & NIF_SHOWTIP);  // version 4 would hide it otherwise
  tray_.Remove();
  EXPECT_FALSE(tray_.Added());
  // The first SetIcon adds and sets the version, the second only modifies, the tip modifies again
  // and Remove deletes. That makes five requests, which the check further down skips.
  EXPECT_EQ(ShellLog::requests,
            (std::basic_string<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_MODIFY, NIM_MODIFY, NIM_DELETE}));
  // A shell made anew has none of our icons: the next change adds it again.
  tray_.SetIcon(nullptr);
  tray_.Forget();
  // Together with Forget this plays a restarted shell. Were the flag left true, the second add
  // would be refused and turn into a change.
  ShellLog::shows_icon = false;
  tray_.SetIcon(nullptr);
  EXPECT_EQ(ShellLog::requests.substr(5), (std::basic_string<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_ADD, NIM_SETVERSION}));
}

struct MenuLog {
  static inline UINT flags = 0;
  static inline POINT at{};
  // Starts as true, so the check for false also fails if the hook was never called.
  static inline bool null_queued = true;
  static BOOL Record(HMENU, UINT menu_flags, POINT point, HWND owner) {
    flags = menu_flags;
    at = point;
    MSG message;
    null_queued = PeekMessageW(&message, owner, WM_NULL, WM_NULL, PM_NOREMOVE) != FALSE;
    return TRUE;
  }
};

TEST_F(TrayIconTest, MenuOpensForTheRightButtonAndANullMessageFollowsIt) {
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 40002, L"Exit");
  // A plain TrayIcon, because CountingTray overrides the very ShowMenu under test.
  TrayIcon tray;
  tray.Attach(owner, 0, kTrayCallbackMessage, menu);
  SetPopupMenuHook(&MenuLog::Record);
  tray.ShowMenu({30, 40});
  SetPopupMenuHook(nullptr);
  EXPECT_TRUE(MenuLog::flags & TPM_RIGHTBUTTON);
  EXPECT_EQ(MenuLog::at.x, 30);
  EXPECT_EQ(MenuLog::at.y, 40);
  EXPECT_FALSE(MenuLog::null_queued);  // posted after the menu, not before
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, owner, WM_NULL, WM_NULL, PM_REMOVE));
  DestroyMenu(menu);
  DestroyWindow(owner);
}

}  // namespace
}  // namespace ohm
