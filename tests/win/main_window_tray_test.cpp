// The main window's notification-area icon against a shell that comes and
// goes: restarts, refusals, and the end of the process.
#include "main_window_fixture.h"

#include <string>

#include "app/tray_icon_win32.h"
#include "gui/crash_guard_win32.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

struct Shell {
  static inline std::basic_string<DWORD> requests;
  static inline HICON icon = nullptr;
  static inline bool refuse_add = false;
  static BOOL WINAPI Answer(DWORD message, NOTIFYICONDATAW* data) {
    requests.push_back(message);
    if (message == NIM_ADD) icon = data->hIcon;
    return message == NIM_ADD && refuse_add ? FALSE : TRUE;
  }
};

class MainWindowTrayTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Shell::requests.clear();
    Shell::icon = nullptr;
    Shell::refuse_add = false;
    SetNotifyIconHook(&Shell::Answer);
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    SetNotifyIconHook(nullptr);
  }
  // What the shell sends every top-level window when it starts again.
  void ShellRestarts() { SendMessageW(hwnd_, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0); }
  int Adds() {
    return static_cast<int>(std::count(Shell::requests.begin(), Shell::requests.end(), static_cast<DWORD>(NIM_ADD)));
  }
};

TEST_F(MainWindowTrayTest, TheIconComesBackWhenTheShellRestartsAtTheSmallIconSize) {
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  ASSERT_EQ(Adds(), 1);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(Shell::icon, &info));
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof(mask), &mask);
  EXPECT_EQ(mask.bmWidth, GetSystemMetrics(SM_CXSMICON));
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);

  ShellRestarts();
  EXPECT_EQ(Adds(), 2);
  EXPECT_EQ(Shell::requests.back(), static_cast<DWORD>(NIM_MODIFY));  // with its tooltip again
  EXPECT_TRUE(window_->Tray().Added());

  Command(IDM_TRAY_ICON);  // off: a restarted shell gets no icon
  ShellRestarts();
  EXPECT_EQ(Adds(), 2);
}

TEST_F(MainWindowTrayTest, AWindowHiddenToTheTrayWithoutItsIconIsShown) {
  Shell::refuse_add = true;
  Open(u"", "[General]\r\nTrayIcon=1\r\nStartAsHidden=1\r\n");
  EXPECT_FALSE(window_->Tray().Added());
  EXPECT_TRUE(IsWindowVisible(hwnd_));  // not started hidden
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindowVisible(hwnd_));  // not closed to a tray that has no icon
  EXPECT_TRUE(IsWindow(hwnd_));

  Shell::refuse_add = false;
  ShellRestarts();  // the refused icon is tried again
  EXPECT_TRUE(window_->Tray().Added());
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(hwnd_));

  Shell::refuse_add = true;
  ShellRestarts();  // the new shell refuses it: the hidden window comes back
  EXPECT_FALSE(window_->Tray().Added());
  EXPECT_TRUE(IsWindowVisible(hwnd_));
}

TEST_F(MainWindowTrayTest, EndingAfterACrashRemovesTheIcon) {
  Open(u"/nosaveload");
  Command(IDM_TRAY_ICON);
  ASSERT_TRUE(window_->Tray().Added());
  RunTerminateCleanup();  // what "Terminate Application" runs before the process ends
  EXPECT_EQ(Shell::requests.back(), static_cast<DWORD>(NIM_DELETE));
  EXPECT_FALSE(window_->Tray().Added());
}

}  // namespace
}  // namespace ohm::test
