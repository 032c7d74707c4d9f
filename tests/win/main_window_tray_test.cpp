// The main window's notification-area icon against a shell that comes and
// goes: restarts, refusals, a taskbar made anew that still shows the icon,
// and the end of the process.
#include "main_window_fixture.h"

#include <string>

#include "app/tray_controller_win32.h"
#include "app/tray_icon_win32.h"
#include "gui/crash_guard_win32.h"
#include "gui/dpi_win32.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Stands for the shell: one icon it shows or not, an add refused while it
// shows one or while told to refuse, a change refused while it shows none.
struct Shell {
  static inline std::basic_string<DWORD> requests;
  static inline HICON icon = nullptr;
  static inline Text tip;
  static inline bool refuse_add = false;
  static inline bool shows_icon = false;
  static BOOL WINAPI Answer(DWORD message, NOTIFYICONDATAW* data) {
    requests.push_back(message);
    switch (message) {
      case NIM_ADD:
        if (refuse_add || shows_icon) return FALSE;
        shows_icon = true;
        icon = data->hIcon;
        return TRUE;
      case NIM_MODIFY:
        if (!shows_icon) return FALSE;
        if (data->uFlags & NIF_ICON) icon = data->hIcon;
        if (data->uFlags & NIF_TIP) tip = U(data->szTip);
        return TRUE;
      case NIM_DELETE: {
        const bool had = shows_icon;
        shows_icon = false;
        return had;
      }
      default:
        return shows_icon;
    }
  }
};

struct Filter {
  static inline HWND window = nullptr;
  static inline UINT message = 0;
  static inline DWORD action = 0;
  static BOOL WINAPI Record(HWND to, UINT what, DWORD how, PCHANGEFILTERSTRUCT) {
    window = to;
    message = what;
    action = how;
    return TRUE;
  }
};

int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP mask{};
  GetObjectW(info.hbmMask, sizeof(mask), &mask);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return mask.bmWidth;
}

class MainWindowTrayTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Shell::requests.clear();
    Shell::icon = nullptr;
    Shell::tip.clear();
    Shell::refuse_add = false;
    Shell::shows_icon = false;
    SetNotifyIconHook(&Shell::Answer);
    Filter::window = nullptr;
    SetMessageFilterHook(&Filter::Record);
    // The retry's two minutes run on this clock.
    clock_.tick = 5000;
    Platform replacement;
    replacement.clock = &clock_;
    clock_scope_ = std::make_unique<ScopedPlatform>(replacement);
  }
  void TearDown() override {
    window_.reset();
    clock_scope_.reset();
    MainWindowTest::TearDown();
    SetNotifyIconHook(nullptr);
    SetMessageFilterHook(nullptr);
  }
  // What the shell sends every top-level window when it starts again.
  void ShellRestarts() {
    Shell::shows_icon = false;
    TaskbarCreated();
  }
  // Sent also when only the taskbar changed, with the icons still shown.
  void TaskbarCreated() { SendMessageW(hwnd_, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0); }
  int Adds() {
    return static_cast<int>(std::count(Shell::requests.begin(), Shell::requests.end(), static_cast<DWORD>(NIM_ADD)));
  }
  void RetryTick() {
    SendMessageW(hwnd_, WM_TIMER, kTrayRetryTimer, 0);
    Pump();
  }
  bool RetryTimerRuns() { return KillTimer(hwnd_, kTrayRetryTimer) != FALSE; }

  std::unique_ptr<ScopedPlatform> clock_scope_;
};

TEST_F(MainWindowTrayTest, TheIconComesBackWhenTheShellRestartsAtTheSmallIconSize) {
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  ASSERT_EQ(Adds(), 1);
  EXPECT_EQ(IconWidth(Shell::icon), GetSystemMetrics(SM_CXSMICON));

  ShellRestarts();
  EXPECT_EQ(Adds(), 2);
  EXPECT_EQ(Shell::requests.back(), static_cast<DWORD>(NIM_MODIFY));  // with its tooltip again
  EXPECT_TRUE(window_->Tray().Added());

  Command(IDM_TRAY_ICON);  // off: a restarted shell gets no icon
  ShellRestarts();
  EXPECT_EQ(Adds(), 2);
}

TEST_F(MainWindowTrayTest, TaskbarCreatedWhileTheIconIsStillShownKeepsTheWindowHiddenAndTheTipCurrent) {
  Open(u"", "[General]\r\nTrayIcon=1\r\nStartAsHidden=1\r\n");
  ASSERT_TRUE(window_->Tray().Added());
  ASSERT_FALSE(IsWindowVisible(hwnd_));
  Shell::requests.clear();
  TaskbarCreated();
  // The add is refused for the icon the shell has; it is changed instead.
  EXPECT_EQ(Shell::requests.substr(0, 2), (std::basic_string<DWORD>{NIM_ADD, NIM_MODIFY}));
  EXPECT_TRUE(window_->Tray().Added());
  EXPECT_FALSE(IsWindowVisible(hwnd_));

  // The tip follows the battery from then on: Windows tells of the change.
  const Text before = state_->Info.BatterySummary();
  devices_.devices[0].record.Capacity = 11700;
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
  ASSERT_NE(state_->Info.BatterySummary(), before);
  EXPECT_EQ(Shell::tip, state_->Info.BatterySummary().substr(0, 63));

  // And the window still hides to it instead of closing.
  SendMessageW(hwnd_, kTrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
  ASSERT_TRUE(IsWindowVisible(hwnd_));
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd_));
  EXPECT_FALSE(IsWindowVisible(hwnd_));
}

TEST_F(MainWindowTrayTest, AWindowHiddenToTheTrayWithoutItsIconIsShown) {
  Shell::refuse_add = true;
  Open(u"", "[General]\r\nTrayIcon=1\r\nStartAsHidden=1\r\n");
  EXPECT_FALSE(window_->Tray().Added());
  EXPECT_TRUE(IsWindowVisible(hwnd_));  // not started hidden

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

TEST_F(MainWindowTrayTest, WithoutAnIconTheCloseButtonClosesTheProgram) {
  Shell::refuse_add = true;
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  ASSERT_FALSE(window_->Tray().Added());
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(hwnd_));
  EXPECT_TRUE(quit_posted_);
}

TEST_F(MainWindowTrayTest, AnIconRefusedAtLogonIsOfferedAgainForTwoMinutes) {
  Shell::refuse_add = true;
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  ASSERT_FALSE(window_->Tray().Added());
  const int refused = Adds();
  clock_.tick += 60000;
  RetryTick();  // still refused, still tried
  EXPECT_EQ(Adds(), refused + 1);
  EXPECT_FALSE(window_->Tray().Added());

  Shell::refuse_add = false;
  RetryTick();
  EXPECT_TRUE(window_->Tray().Added());
  EXPECT_EQ(Shell::tip, state_->Info.BatterySummary().substr(0, 63));
  EXPECT_FALSE(RetryTimerRuns());  // done once the icon is there
  RetryTick();
  EXPECT_EQ(Adds(), refused + 2);
}

TEST_F(MainWindowTrayTest, TheRetryEndsTwoMinutesAfterTheStart) {
  Shell::refuse_add = true;
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  const int refused = Adds();
  clock_.tick += 120000;
  RetryTick();
  EXPECT_EQ(Adds(), refused + 1);  // the last try
  EXPECT_FALSE(RetryTimerRuns());
  Shell::refuse_add = false;
  RetryTick();  // a tick that was already queued
  EXPECT_EQ(Adds(), refused + 1);
  EXPECT_FALSE(window_->Tray().Added());
}

TEST_F(MainWindowTrayTest, RestoringFromTheTrayKeepsAMaximisedWindowMaximisedAndInFront) {
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  ShowWindow(hwnd_, SW_MAXIMIZE);
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  ASSERT_FALSE(IsWindowVisible(hwnd_));
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
  SetForegroundWindow(other);
  SendMessageW(hwnd_, kTrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  EXPECT_TRUE(IsZoomed(hwnd_));
  EXPECT_EQ(GetForegroundWindow(), hwnd_);

  // A minimised window comes back from the tray menu's Open as it was before.
  ShowWindow(hwnd_, SW_RESTORE);
  ShowWindow(hwnd_, SW_MINIMIZE);
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  SetForegroundWindow(other);
  Command(IDM_OPEN);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  EXPECT_FALSE(IsIconic(hwnd_));
  EXPECT_EQ(GetForegroundWindow(), hwnd_);
  DestroyWindow(other);
}

TEST_F(MainWindowTrayTest, ADpiChangeRemakesTheIconAtTheSmallIconSizeOfTheNewDpi) {
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  const int system_size = IconWidth(Shell::icon);
  RECT suggested{40, 30, 740, 530};
  SendMessageW(hwnd_, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  const int expected = MulDiv(GetSystemMetrics(SM_CXSMICON), 192, SystemDpi());
  EXPECT_EQ(IconWidth(Shell::icon), expected);
  EXPECT_NE(IconWidth(Shell::icon), system_size);
  ShellRestarts();  // added again with the new image
  EXPECT_EQ(IconWidth(Shell::icon), expected);
}

TEST_F(MainWindowTrayTest, TaskbarCreatedReachesTheWindowAlsoWhenItRunsElevated) {
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  EXPECT_EQ(Filter::window, hwnd_);
  EXPECT_EQ(Filter::message, RegisterWindowMessageW(L"TaskbarCreated"));
  EXPECT_EQ(Filter::action, static_cast<DWORD>(MSGFLT_ALLOW));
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
