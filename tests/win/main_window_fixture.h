// A real main window over fake batteries, with its settings and report in a
// folder of its own, driven by messages as the user's actions send them.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/app_state.h"
#include "app/main_window_win32.h"
#include "battery/fake/fake_battery_devices.h"
#include "gui/error_box_win32.h"
#include "gui/save_dialog_win32.h"
#include "gui/window_utils_win32.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#include "platform/win32/files_win32.h"

namespace ohm::test {

// The real files, but the program seems to live in another folder.
class RelocatedFiles final : public Files {
 public:
  // The path is only handed back by ExecutablePath, so no file has to exist there.
  explicit RelocatedFiles(Text executable) : executable_(std::move(executable)) {}
  std::unique_ptr<OutputFile> CreateForWrite(TextView path) override { return real_.CreateForWrite(path); }
  std::unique_ptr<OutputFile> OpenForAppend(TextView path) override { return real_.OpenForAppend(path); }
  std::unique_ptr<OutputFile> StandardOutput() override { return real_.StandardOutput(); }
  bool ReadFile(TextView path, std::string& bytes, std::size_t max_bytes) override {
    return real_.ReadFile(path, bytes, max_bytes);
  }
  bool ReplaceFileContents(TextView path, const std::string& bytes) override { return real_.ReplaceFileContents(path, bytes); }
  bool RemoveFile(TextView path) override { return real_.RemoveFile(path); }
  bool Exists(TextView path) override { return real_.Exists(path); }
  Text TempFolder() override { return real_.TempFolder(); }
  Text ExecutablePath() override { return executable_; }
  // The battery history: OHMBROOK_STATE_DIR, else beside the settings file.
  Text StateFolderOverride() override { return real_.StateFolderOverride(); }
  std::unique_ptr<LockedFile> OpenLocked(TextView path) override { return real_.OpenLocked(path); }
  bool CreateFolder(TextView path) override { return real_.CreateFolder(path); }
  int LastError() override { return real_.LastError(); }
  Text ErrorMessage(int code) override { return real_.ErrorMessage(code); }

 private:
  Win32Files real_;
  Text executable_;
};

// SetUp prepares the folder, the platform and two packs, but no window: a test first calls Open,
// optionally after changing devices_ or clock_. To open a second window in one test, reset window_
// and then state_ before the next Open.
class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the window with these arguments and an optional settings file.
  void Open(TextView arguments = u"", const char* settings = nullptr);
  // Handles what is queued, as the message loop would.
  void Pump();
  // Sends a menu command (code 0) or an accelerator (code 1).
  void Command(WORD id, WORD code = 0);
  Text StatusText(int part = 0);
  int Rows(HWND view) { return static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0)); }
  // The texts of a row's cells, separated by '|'.
  Text RowText(HWND view, int row);
  // The row whose first cell is the text; -1 when none is.
  int FindRow(HWND view, TextView first_cell);
  bool MenuChecked(UINT command);
  bool MenuEnabled(UINT command);
  bool ToolbarEnabled(UINT command);
  bool ToolbarChecked(UINT command);
  Text SettingsPath() { return folder_ + u"\\Ohmbrook.cfg"; }
  Text ReportFile() { return folder_ + u"\\report.html"; }
  // Where the window keeps the battery history when a settings file sits beside it.
  Text LedgerFile() { return folder_ + u"\\battery-history.tsv"; }

  Text folder_;
  // ScopedPlatform is given a bare pointer to this object, so it must outlive platform_; the order
  // of these two members and of TearDown sees to that.
  std::unique_ptr<RelocatedFiles> files_;
  std::unique_ptr<ScopedPlatform> platform_;
  // state_ is given the addresses of the clock and the devices, so both stand before it here and
  // are destroyed after it.
  FakeClock clock_;
  FakeBatteryDevices devices_;
  CommandLine command_line_;
  std::unique_ptr<AppState> state_;
  std::unique_ptr<MainWindow> window_;
  HWND hwnd_ = nullptr;
  // Set once Pump has met WM_QUIT; nothing in the fixture sets it back to false.
  bool quit_posted_ = false;
};

inline void MainWindowTest::SetUp() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  folder_ = Text(U(temp)) + u"ohm_main_window";
  // The folder may be left from an earlier run. The call then fails without harm, and the three
  // deletions below remove what that run left in it.
  CreateDirectoryW(W(folder_), nullptr);
  DeleteFileW(W(SettingsPath()));
  DeleteFileW(W(ReportFile()));
  DeleteFileW(W(LedgerFile()));
  files_ = std::make_unique<RelocatedFiles>(folder_ + u"\\Ohmbrook.exe");
  Platform replacement;
  replacement.files = files_.get();
  platform_ = std::make_unique<ScopedPlatform>(replacement);
  clock_.SetNow(133500000000000000ull);
  // The health tests look for these numbers in the ledger: 80000 and 78000 for Main Pack, 50160
  // and 45600 for Bay Pack. Change them in both places.
  BatteryRecord& first = devices_.Add(u"BAT0", 40000, 78000);
  first.Voltage = 16900;
  first.DesignedCapacity = 80000;
  // The count is the length of the text without its terminator, 9 here and 8 below, so the name
  // ends where the field already holds a zero.
  std::copy_n(u"Main Pack", 9, first.DeviceName);
  BatteryRecord& second = devices_.Add(u"BAT1", 22800, 45600);
  second.Voltage = 12300;
  second.DesignedCapacity = 50160;
  std::copy_n(u"Bay Pack", 8, second.DeviceName);
}

// Shell opens are recorded instead of run: the last target handed to the shell.
inline const Text& CaptureShellOpens() {
  // The hook is a lambda without captures, so the target has to pass through a static. The
  // reference returned stays valid and shows later opens too; a new call empties it.
  static Text opened;
  opened.clear();
  SetShellOpenHook([](HWND, const Text& target) {
    opened = target;
    return true;
  });
  return opened;
}

// The window goes before the state it was built on, and both go while the hooks still stand, so
// that nothing done on closing reaches the real shell or shows a real box. The loop throws queued
// messages away undispatched, a WM_QUIT among them, which the next test's Pump would otherwise
// find.
inline void MainWindowTest::TearDown() {
  window_.reset();
  state_.reset();
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  SetShellOpenHook(nullptr);
  SetSaveFileHook(nullptr);
  SetMessageBoxHook(nullptr);
  platform_.reset();
  DeleteFileW(W(SettingsPath()));
  DeleteFileW(W(ReportFile()));
  DeleteFileW(W(LedgerFile()));
  // This succeeds only on an empty folder, so a test that puts other files here has to delete them
  // itself.
  RemoveDirectoryW(W(folder_));
}

inline void MainWindowTest::Open(TextView arguments, const char* settings) {
  // Without settings nothing is written, and a file already there stays in force. With them
  // CREATE_ALWAYS replaces the old file whole.
  if (settings) {
    HANDLE file = CreateFileW(W(SettingsPath()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, settings, static_cast<DWORD>(strlen(settings)), &written, nullptr);
    CloseHandle(file);
  }
  command_line_.ParseCommandLine(arguments);
  state_ = std::make_unique<AppState>(command_line_);
  // The sources are set before the window exists, so that its first read already comes from the
  // fakes.
  state_->Info.SetBatterySource(&devices_, &clock_);
  state_->Log.SetBatterySource(&devices_, &clock_);
  window_ = std::make_unique<MainWindow>(*state_);
  hwnd_ = window_->Create();
  // A failed ASSERT returns from the function it stands in, so Open has to stay void.
  ASSERT_NE(hwnd_, nullptr);
  window_->ShowAtStart();
  Pump();
}

// Never waits: it returns as soon as the queue is empty. WM_QUIT is noted and dropped rather than
// ending the loop.
inline void MainWindowTest::Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit_posted_ = true;
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

inline void MainWindowTest::Command(WORD id, WORD code) {
  // SendMessageW returns after the command is handled; Pump then takes care of whatever the
  // handler posted. The code goes in the high word, as Windows itself does for menus and
  // accelerators.
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(id, code), 0);
  Pump();
}

inline Text MainWindowTest::StatusText(int part) {
  // SB_GETTEXTW is told no buffer length, so a part's text must fit in 511 characters and the
  // terminator.
  wchar_t text[512] = {};
  SendMessageW(window_->StatusBar(), SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
  return Text(U(text));
}

inline Text MainWindowTest::RowText(HWND view, int row) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0));
  // The header knows how many columns the list has. Empty cells keep their separators, so a cell's
  // place in the text tells its column; a cell is cut at 255 characters.
  const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  Text text;
  for (int column = 0; column < columns; ++column) {
    wchar_t cell[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = cell;
    item.cchTextMax = 256;
    SendMessageW(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    if (column > 0) text += u"|";
    text += U(cell);
  }
  return text;
}

inline int MainWindowTest::FindRow(HWND view, TextView first_cell) {
  for (int row = 0; row < Rows(view); ++row) {
    const Text text = RowText(view, row);
    // The whole first cell must match, not just its beginning, and the topmost match wins. In a
    // list of one column find gives npos, and substr then takes the whole text.
    if (text.substr(0, text.find(u'|')) == first_cell) return row;
  }
  return -1;
}

inline bool MainWindowTest::MenuChecked(UINT command) {
  return (GetMenuState(window_->MainMenu(), command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

inline bool MainWindowTest::MenuEnabled(UINT command) {
  // For a command the menu lacks GetMenuState gives -1, with all bits set, which reads here as not
  // enabled.
  return (GetMenuState(window_->MainMenu(), command, MF_BYCOMMAND) & MF_GRAYED) == 0;
}

inline bool MainWindowTest::ToolbarEnabled(UINT command) {
  // The toolbar looks the button up by its command identifier, not by its position.
  return SendMessageW(window_->Toolbar(), TB_ISBUTTONENABLED, command, 0) != 0;
}

inline bool MainWindowTest::ToolbarChecked(UINT command) {
  return SendMessageW(window_->Toolbar(), TB_ISBUTTONCHECKED, command, 0) != 0;
}

}  // namespace ohm::test
