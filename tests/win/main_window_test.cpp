#include "clipboard_text.h"
#include "main_window_fixture.h"

#include <string>

#include "app/tray_icon_win32.h"
#include "gui/popup_menu_win32.h"
#include "itemlist/find_dialog_win32.h"
#include "lang/translate_win32.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// An empty part is found in any text, so a check needs a real expected string.
bool Contains(const Text& text, TextView part) { return text.find(part) != Text::npos; }

// Counts the updates that a burst of selection changes leaves in the queue.
int HandleQueuedUpdates(HWND window) {
  int count = 0;
  MSG message;
  // The same message as lower and upper bound takes the window's own updates and leaves other
  // input queued. Dispatching them lets the status text change before the caller reads it.
  while (PeekMessageW(&message, window, kUpdateStateMessage, kUpdateStateMessage, PM_REMOVE)) {
    DispatchMessageW(&message);
    ++count;
  }
  return count;
}

TEST_F(MainWindowTest, BothPagesFillAndF7F8SwitchThemWithTheirMarks) {
  Open(u"/nosaveload");
  EXPECT_EQ(Rows(window_->InfoView()), 22);
  // The fixture's two batteries give two rows for one event; the later row counts build on this.
  EXPECT_EQ(Rows(window_->LogView()), 2);  // the start-up event, one row per battery
  EXPECT_TRUE(IsWindowVisible(window_->InfoView()));
  EXPECT_FALSE(IsWindowVisible(window_->LogView()));
  EXPECT_TRUE(Contains(RowText(window_->InfoView(), FindRow(window_->InfoView(), u"Battery Name")), u"Main Pack|Bay Pack"));
  // The status text would otherwise also name the selected rows.
  Command(IDM_DESELECT_ALL, 1);
  EXPECT_EQ(StatusText(), u"22 item(s)");
  EXPECT_TRUE(MenuChecked(IDM_SHOW_INFO));
  EXPECT_TRUE(ToolbarChecked(IDM_SHOW_INFO));
  EXPECT_FALSE(ToolbarChecked(IDM_SHOW_LOG));

  // F8 goes through the accelerator table and not straight in as a command, so the key's binding
  // is tested as well.
  HACCEL accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
  MSG key{hwnd_, WM_KEYDOWN, VK_F8, 0, 0, {}};
  ASSERT_TRUE(TranslateAcceleratorW(hwnd_, accelerators, &key));
  Pump();
  EXPECT_EQ(state_->Options.DisplayMode, 2);
  EXPECT_TRUE(IsWindowVisible(window_->LogView()));
  EXPECT_FALSE(IsWindowVisible(window_->InfoView()));
  EXPECT_TRUE(MenuChecked(IDM_SHOW_LOG));
  EXPECT_FALSE(MenuChecked(IDM_SHOW_INFO));
  EXPECT_TRUE(ToolbarChecked(IDM_SHOW_LOG));
  EXPECT_FALSE(ToolbarChecked(IDM_SHOW_INFO));
  EXPECT_EQ(StatusText(), u"2 item(s)");

  // Ten events of two rows each on top of the first two make 22. Nothing is pumped in between, so
  // the updates have to merge by themselves.
  for (int i = 0; i < 10; ++i) SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  EXPECT_EQ(HandleQueuedUpdates(hwnd_), 1);  // the count follows the new rows
  EXPECT_EQ(StatusText(), u"22 item(s)");
  // Sent directly, because pumping would handle the update before it could be counted.
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(IDM_SELECT_ALL, 1), 0);
  EXPECT_EQ(HandleQueuedUpdates(hwnd_), 1);  // 22 selection changes, one update
  EXPECT_EQ(StatusText(), u"22 item(s), 22 Selected");
}

TEST_F(MainWindowTest, TimersRefreshInPlaceAndAddOneRowPerBattery) {
  Open(u"/nosaveload");
  EXPECT_TRUE(window_->InfoTimerRunning());
  EXPECT_TRUE(window_->LogTimerRunning());
  HWND info = window_->InfoView();
  const int row = FindRow(info, u"Current Capacity Value");
  ASSERT_GE(row, 0);
  EXPECT_TRUE(Contains(RowText(info, row), u"40,000 mWh"));
  // Changing the device alone shows nothing; the page reads it at the next timer message.
  devices_.devices[0].record.Capacity = 39000;
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  EXPECT_EQ(FindRow(info, u"Current Capacity Value"), row);  // in place
  EXPECT_TRUE(Contains(RowText(info, row), u"39,000 mWh"));

  state_->Options.AutoRefreshBatInfo = 0;  // gates the work, not the timer
  devices_.devices[0].record.Capacity = 38000;
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  // The device already says 38,000, so the old 39,000 shows that the refresh was skipped.
  EXPECT_TRUE(Contains(RowText(info, row), u"39,000 mWh"));

  SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  EXPECT_EQ(Rows(window_->LogView()), 4);
}

TEST_F(MainWindowTest, PowerEventsAddRowsAndStopOrRestartTimersUnderTheirGates) {
  Open(u"/nosaveload");
  HWND log = window_->LogView();
  struct Case {
    WPARAM Event;
    const char16_t* Text;
    bool TimersAfter;
  };
  // The cases run in order on one window and each starts from the timers the last one left. Low
  // Battery expects them running because the critical resume before it started them again.
  const Case cases[] = {
      {PBT_APMSUSPEND, u"Computer Suspended", false},
      {PBT_APMRESUMESUSPEND, u"Computer Resumed", true},
      {PBT_APMSUSPEND, u"Computer Suspended", false},
      {PBT_APMRESUMECRITICAL, u"Computer Resumed (Critical)", true},
      {PBT_APMBATTERYLOW, u"Low Battery", true},
  };
  for (const Case& c : cases) {
    const int before = Rows(log);
    SendMessageW(hwnd_, WM_POWERBROADCAST, c.Event, 0);
    // Stops the test on a wrong count, since the next check reads the second of the new rows.
    ASSERT_EQ(Rows(log), before + 2) << W(Text(c.Text));
    EXPECT_TRUE(Contains(RowText(log, before + 1), c.Text));
    EXPECT_EQ(window_->LogTimerRunning(), c.TimersAfter);
    EXPECT_EQ(window_->InfoTimerRunning(), c.TimersAfter);
  }

  // Suspend logged, resume not: the resume adds nothing but still restarts the timers.
  state_->Options.LogResume = 0;
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_FALSE(window_->LogTimerRunning());
  // Counted after the suspend has been logged, so any further row would come from the resume. The
  // block below compares with the same count.
  const int rows = Rows(log);
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  EXPECT_EQ(Rows(log), rows);
  EXPECT_TRUE(window_->LogTimerRunning());

  // Without AutoUpdateLog nothing is added, but the gates still move the timers.
  state_->Options.AutoUpdateLog = 0;
  // A critical resume, a low battery and a timer message cover the three ways a row could be
  // added.
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMRESUMECRITICAL, 0);
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMBATTERYLOW, 0);
  SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  EXPECT_EQ(Rows(log), rows);
  EXPECT_TRUE(window_->LogTimerRunning());
}

TEST_F(MainWindowTest, NoStartUpEventWithoutAutoUpdateLogAndNoTimerForZeroOrNegative) {
  // One interval is zero and the other negative, so both kinds of unusable time are tried in one
  // start.
  Open(u"", "[General]\r\nAutoUpdateLog=0\r\nBatInfoRefreshTime=0\r\nLogInfoTime=-5\r\nDisplayMode=7\r\n");
  EXPECT_EQ(Rows(window_->LogView()), 0);
  EXPECT_FALSE(window_->InfoTimerRunning());
  EXPECT_FALSE(window_->LogTimerRunning());
  // Any mode but 1 shows the log page, with neither radio mark.
  EXPECT_TRUE(IsWindowVisible(window_->LogView()));
  EXPECT_FALSE(MenuChecked(IDM_SHOW_INFO));
  EXPECT_FALSE(MenuChecked(IDM_SHOW_LOG));
  EXPECT_FALSE(ToolbarChecked(IDM_SHOW_INFO));
  EXPECT_FALSE(ToolbarChecked(IDM_SHOW_LOG));
}

TEST_F(MainWindowTest, OptionCommandsToggleTheirFieldMarkAndEffect) {
  Open(u"", "[General]\r\nShowGridLines=2\r\n");
  // Reads the style from the list itself, so a mark that changes without its effect is noticed.
  auto list_style = [&](HWND view) { return SendMessageW(view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); };
  // A reference, so it shows the option's present value after the toggle.
  const std::int32_t& grid = state_->Options.ShowGridLines;
  EXPECT_TRUE(MenuChecked(IDM_GRID_LINES));  // a stored 2 is on
  EXPECT_TRUE(list_style(window_->LogView()) & LVS_EX_GRIDLINES);
  Command(IDM_GRID_LINES);
  // Any value but zero counts as on, so 2 goes to 0 and not to 1 or 3.
  EXPECT_EQ(grid, 0);  // and the toggle turns it off
  EXPECT_FALSE(MenuChecked(IDM_GRID_LINES));
  EXPECT_FALSE(list_style(window_->InfoView()) & LVS_EX_GRIDLINES);
  EXPECT_FALSE(list_style(window_->LogView()) & LVS_EX_GRIDLINES);

  EXPECT_TRUE(list_style(window_->InfoView()) & LVS_EX_INFOTIP);
  Command(IDM_TOOLTIPS);
  EXPECT_FALSE(MenuChecked(IDM_TOOLTIPS));
  EXPECT_FALSE(list_style(window_->InfoView()) & LVS_EX_INFOTIP);

  Command(IDM_ALWAYS_ON_TOP);
  EXPECT_TRUE(MenuChecked(IDM_ALWAYS_ON_TOP));
  EXPECT_TRUE(GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST);
  Command(IDM_ALWAYS_ON_TOP);
  EXPECT_FALSE(GetWindowLongW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST);

  HWND info = window_->InfoView();
  const int row = FindRow(info, u"Current Capacity Value");
  // The unit also applies to rows logged earlier: the log's first row changes with it and changes
  // back.
  Command(IDM_CAPACITY_MAH);
  EXPECT_TRUE(MenuChecked(IDM_CAPACITY_MAH));
  EXPECT_TRUE(Contains(RowText(info, row), u"mAh"));
  // 40,000 / 16.9 is 2,366.9, shown rounded as 2,367. The bars on both sides make it the whole
  // cell.
  EXPECT_TRUE(Contains(RowText(window_->LogView(), 0), u"|2,367|"));  // 40,000 mWh at 16.9 V
  Command(IDM_CAPACITY_MAH);
  EXPECT_FALSE(Contains(RowText(info, row), u"mAh"));
  EXPECT_TRUE(Contains(RowText(window_->LogView(), 0), u"|40,000|"));

  // Pointers to members let one loop check two options; both start at 0, so one toggle must give
  // 1.
  for (auto [command, field] : {std::pair{IDM_AUTO_SCROLL, &AppOptions::AutoScrollDown},
                                std::pair{IDM_MARK_ODD_EVEN, &AppOptions::MarkOddEvenRows}}) {
    Command(static_cast<WORD>(command));
    EXPECT_EQ(state_->Options.*field, 1);
    EXPECT_TRUE(MenuChecked(command));
  }  // The marking reaches both lists, which draw from it.
  EXPECT_TRUE(state_->Info.Look().MarkOddEvenRows);
  EXPECT_TRUE(state_->Log.Look().MarkOddEvenRows);
  Command(IDM_MARK_ODD_EVEN);
  EXPECT_FALSE(state_->Info.Look().MarkOddEvenRows);
  EXPECT_FALSE(state_->Log.Look().MarkOddEvenRows);
}

TEST_F(MainWindowTest, TrayOptionAddsAndRemovesTheIconAndAllowsStartAsHidden) {
  // Static because the hook is a plain function pointer and its lambda can capture nothing. They
  // outlive the test, hence the clear before use.
  static std::basic_string<DWORD> requests;
  static Text last_tip;
  requests.clear();
  SetNotifyIconHook([](DWORD message, NOTIFYICONDATAW* data) WINAPI -> BOOL {
    requests.push_back(message);
    // The tip field has a meaning only when its flag is set; other requests must not overwrite the
    // last tip.
    if (data->uFlags & NIF_TIP) last_tip = U(data->szTip);
    return TRUE;
  });
  Open(u"/nosaveload");
  EXPECT_FALSE(window_->Tray().Added());
  EXPECT_FALSE(MenuEnabled(IDM_START_HIDDEN));
  Command(IDM_TRAY_ICON);
  EXPECT_TRUE(window_->Tray().Added());
  EXPECT_TRUE(MenuChecked(IDM_TRAY_ICON));
  EXPECT_TRUE(MenuEnabled(IDM_START_HIDDEN));
  // The order counts: the version can be set only for an icon that has been added.
  EXPECT_EQ(requests, (std::basic_string<DWORD>{NIM_ADD, NIM_SETVERSION, NIM_MODIFY}));
  EXPECT_FALSE(last_tip.empty());
  // The tip is cut to 63 characters; substr gives a shorter summary whole, so both lengths compare
  // correctly.
  EXPECT_EQ(last_tip, state_->Info.BatterySummary().substr(0, 63));
  Command(IDM_START_HIDDEN);
  EXPECT_EQ(state_->Options.StartAsHidden, 1);

  // Closing with the icon hides; a double click on the icon shows again.
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(hwnd_));
  EXPECT_FALSE(IsWindowVisible(hwnd_));
  // The shell's mouse message arrives in the last parameter of the tray callback.
  SendMessageW(hwnd_, kTrayCallbackMessage, 0, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(IsWindowVisible(hwnd_));
  ShowWindow(hwnd_, SW_HIDE);
  Command(IDM_OPEN);  // the tray menu's Open
  EXPECT_TRUE(IsWindowVisible(hwnd_));

  Command(IDM_TRAY_ICON);
  EXPECT_FALSE(window_->Tray().Added());
  EXPECT_FALSE(MenuEnabled(IDM_START_HIDDEN));
  EXPECT_EQ(requests.back(), static_cast<DWORD>(NIM_DELETE));
  // The hook is not part of the window, so it would stay in force for the tests that follow.
  SetNotifyIconHook(nullptr);
}

// Both settings are on here; the test before this one shows that the hidden start cannot even be
// chosen without the icon.
TEST_F(MainWindowTest, StartsHiddenOnlyWithTheTrayIcon) {
  SetNotifyIconHook([](DWORD, NOTIFYICONDATAW*) WINAPI -> BOOL { return TRUE; });
  Open(u"", "[General]\r\nTrayIcon=1\r\nStartAsHidden=1\r\n");
  EXPECT_FALSE(IsWindowVisible(hwnd_));
  EXPECT_TRUE(window_->Tray().Added());
  SetNotifyIconHook(nullptr);
}

TEST_F(MainWindowTest, TrayTipWithoutBatteriesIsTheProgramName) {
  static Text tip;
  SetNotifyIconHook([](DWORD, NOTIFYICONDATAW* data) WINAPI -> BOOL {
    if (data->uFlags & NIF_TIP) tip = U(data->szTip);
    return TRUE;
  });
  // Emptied before Open, because the icon and its tip are made during the start.
  devices_.devices.clear();
  Open(u"", "[General]\r\nTrayIcon=1\r\n");
  EXPECT_EQ(tip, u"Ohmbrook");
  SetNotifyIconHook(nullptr);
}

TEST_F(MainWindowTest, SelectionEnablesPropertiesSaveAndCopy) {
  Open(u"/nosaveload");
  struct Case {
    WORD Command;
    bool Properties, Save;
  };
  // Info page: no rows selected, then all of them.
  Command(IDM_DESELECT_ALL);
  EXPECT_FALSE(MenuEnabled(IDM_PROPERTIES));
  EXPECT_FALSE(MenuEnabled(IDM_SAVE_SELECTED));
  EXPECT_FALSE(MenuEnabled(IDM_COPY_SELECTED));
  EXPECT_FALSE(MenuEnabled(IDM_HTML_SELECTED));
  EXPECT_FALSE(ToolbarEnabled(IDM_PROPERTIES));
  EXPECT_FALSE(ToolbarEnabled(IDM_SAVE_SELECTED));
  EXPECT_FALSE(ToolbarEnabled(IDM_COPY_SELECTED));
  EXPECT_TRUE(MenuEnabled(IDM_FIND));
  Command(IDM_SELECT_ALL);
  EXPECT_FALSE(MenuEnabled(IDM_PROPERTIES));  // several rows
  EXPECT_TRUE(MenuEnabled(IDM_SAVE_SELECTED));
  EXPECT_TRUE(ToolbarEnabled(IDM_COPY_SELECTED));
  Command(IDM_DESELECT_ALL);
  // The mask names the selected bit alone, so the row's focus is left as it is.
  state_->Info.SetRowState(3, lv::kSelected, lv::kSelected);
  // The menu and toolbar follow the selection through the queued update, which has to run before
  // they are read.
  Pump();
  EXPECT_TRUE(MenuEnabled(IDM_PROPERTIES));
  EXPECT_TRUE(ToolbarEnabled(IDM_PROPERTIES));
  EXPECT_EQ(StatusText(), u"22 item(s), 1 Selected");

  // An empty log page offers no Find and no report.
  static int answer;
  answer = IDYES;
  // Answers the question that clearing the log asks; without it a real message box would hold the
  // test.
  SetMessageBoxHook([](HWND, LPCWSTR, LPCWSTR, UINT) WINAPI { return answer; });
  Command(IDM_SHOW_LOG);
  Command(IDM_CLEAR_LOG);
  Command(IDM_SHOW_LOG);
  EXPECT_FALSE(MenuEnabled(IDM_FIND));
  EXPECT_FALSE(ToolbarEnabled(IDM_FIND));
  EXPECT_FALSE(MenuEnabled(IDM_HTML_ALL));
  EXPECT_FALSE(MenuEnabled(IDM_AUTO_SIZE_COLUMNS));
}

TEST_F(MainWindowTest, ClearBatteryLogAsksFirst) {
  static int answer;
  static Text question;
  SetMessageBoxHook([](HWND, LPCWSTR text, LPCWSTR, UINT) WINAPI {
    question = U(text);
    return answer;
  });
  Open(u"/nosaveload");
  // No comes first: the same command must keep both rows now and remove them after Yes.
  answer = IDNO;
  Command(IDM_CLEAR_LOG, 1);
  EXPECT_EQ(question, u"Do you want to clear the battery log?");
  EXPECT_EQ(Rows(window_->LogView()), 2);
  answer = IDYES;
  Command(IDM_CLEAR_LOG, 1);
  EXPECT_EQ(Rows(window_->LogView()), 0);
  // The log's own item count is checked beside the list control's, as the two could disagree.
  EXPECT_EQ(state_->Log.ItemCount(), 0);
  SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  EXPECT_EQ(Rows(window_->LogView()), 2);  // the log goes on
}

TEST_F(MainWindowTest, ClearBatteryLogShowsTheEmptyLogAtOnce) {
  SetMessageBoxHook([](HWND, LPCWSTR, LPCWSTR, UINT) WINAPI { return IDYES; });
  Open(u"/nosaveload");
  Command(IDM_SHOW_LOG);
  // With a row selected, clearing has to take back the selected count and the commands that depend
  // on it, and not just the rows.
  state_->Log.SetRowState(0, lv::kSelected, lv::kSelected);
  Pump();
  ASSERT_EQ(StatusText(), u"2 item(s), 1 Selected");
  ASSERT_TRUE(MenuEnabled(IDM_PROPERTIES));
  // Sent, not pumped: no later update may be what brings the counts.
  SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(IDM_CLEAR_LOG, 1), 0);
  EXPECT_EQ(StatusText(), u"0 item(s)");
  for (UINT command : {IDM_SAVE_SELECTED, IDM_COPY_SELECTED, IDM_PROPERTIES}) {
    EXPECT_FALSE(MenuEnabled(command)) << command;
    EXPECT_FALSE(ToolbarEnabled(command)) << command;
  }
}

TEST_F(MainWindowTest, SaveWritesTheChosenFormatAndKeepsTheFilter) {
  static Text chosen;
  static int offered_index;
  chosen = folder_ + u"\\saved.csv";
  // Plays the user: it notes the filter index offered, then fills in a path and another index and
  // returns true for OK.
  SetSaveFileHook([](HWND, TextView filter, TextView title, TextView, Text& path, int* index, bool confirm) {
    offered_index = *index;
    EXPECT_TRUE(confirm);  // a report replaces the file
    EXPECT_EQ(title, u"Select a filename to save");
    EXPECT_NE(filter.find(u"Comma Delimited Text File"), TextView::npos);
    path = chosen;
    *index = 4;
    return true;
  });
  // 9 is stored to show that the dialog is offered the number as it was read.
  Open(u"", "[General]\r\nSaveFilterIndex=9\r\n");
  Command(IDM_SELECT_ALL);
  Command(IDM_SAVE_SELECTED);
  EXPECT_EQ(offered_index, 9);  // passed on unchanged
  EXPECT_EQ(state_->Options.SaveFilterIndex, 4);
  std::string bytes;
  ASSERT_TRUE(FileSystem().ReadFile(chosen, bytes, 1 << 20));
  // Index 4 gives comma-delimited text: one row's name, then a value for each of the two
  // batteries.
  EXPECT_NE(bytes.find("Battery Name,Main Pack,Bay Pack"), std::string::npos) << bytes;
  DeleteFileW(W(chosen));

  SetSaveFileHook([](HWND, TextView, TextView, TextView, Text&, int* index, bool) {
    *index = 2;
    return false;  // cancel: nothing changes
  });
  // The hook writes 2 into the index but reports a cancel, so the option must keep the 4 from the
  // save before.
  Command(IDM_SAVE_SELECTED);
  EXPECT_EQ(state_->Options.SaveFilterIndex, 4);
}

TEST_F(MainWindowTest, CopyPutsTheTitleLineAndTheSelectedRowsOnTheClipboard) {
  Open(u"/nosaveload");
  Command(IDM_DESELECT_ALL);
  const int row = FindRow(window_->InfoView(), u"Serial Number");
  state_->Info.SetRowState(row, lv::kSelected, lv::kSelected);
  Command(IDM_COPY_SELECTED, 1);
  const Text text = ReadClipboardText(hwnd_);
  // The title line comes first, with one Value column for each battery.
  EXPECT_EQ(text.rfind(u"Description\tValue\tValue", 0), 0u) << W(text);
  EXPECT_TRUE(Contains(text, u"Serial Number\t"));
  // One row was selected, so its neighbours must not be copied.
  EXPECT_FALSE(Contains(text, u"Battery Name"));
}

TEST_F(MainWindowTest, HtmlReportIsHandedToTheShellAndRemovedAtExit) {
  // A reference to the captured path, so it shows what the later command opens.
  const Text& opened = CaptureShellOpens();
  Open(u"/nosaveload");
  EXPECT_EQ(window_->ReportPath(), ReportFile());
  Command(IDM_HTML_ALL);
  EXPECT_EQ(opened, ReportFile());
  std::string bytes;
  ASSERT_TRUE(FileSystem().ReadFile(ReportFile(), bytes, 1 << 20));
  // The report has two bytes to a character. The length 9 must be given, since the zero bytes
  // would end the pattern after "<".
  EXPECT_NE(bytes.find("<\0h\0t\0m\0l", 0, 9), std::string::npos);
  Command(IDM_EXIT);
  EXPECT_FALSE(IsWindow(hwnd_));
  EXPECT_FALSE(FileSystem().Exists(ReportFile()));
}

// The chart is of the log page, so it is offered there only, in both menus.
TEST_F(MainWindowTest, BatteryChartOfTheLogPageIsHandedToTheShell) {
  const Text& opened = CaptureShellOpens();
  Open(u"/nosaveload");
  HMENU popup = GetSubMenu(window_->ListMenu(), 0);
  auto in_list_menu = [&] {
    // The list menu's states are set on request, so they are brought up to date before each look.
    window_->UpdateCommandStates(popup);
    // GetMenuState gives -1 for an item that is not there, which has the grey bit set and so also
    // reads as not offered.
    return (GetMenuState(popup, IDM_HTML_CHART, MF_BYCOMMAND) & MF_GRAYED) == 0;
  };
  Command(IDM_SHOW_INFO);
  EXPECT_FALSE(MenuEnabled(IDM_HTML_CHART));
  EXPECT_FALSE(in_list_menu());
  Command(IDM_SHOW_LOG);
  EXPECT_TRUE(MenuEnabled(IDM_HTML_CHART));
  EXPECT_TRUE(in_list_menu());
  // 600,000,000 steps of 100 nanoseconds are one minute, so the second reading gets a later time
  // than the first.
  clock_.SetNow(133500000000000000ull + 600000000ull);
  SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  Command(IDM_HTML_CHART);
  EXPECT_EQ(opened, ReportFile());
  std::string bytes;
  ASSERT_TRUE(FileSystem().ReadFile(ReportFile(), bytes, 1 << 20));
  EXPECT_EQ(bytes.rfind("<!DOCTYPE html>", 0), 0u);
  std::size_t sections = 0;
  // The search goes on one character past the last hit; from the hit itself it would find the same
  // section for ever.
  for (std::size_t at = bytes.find("<section>"); at != std::string::npos; at = bytes.find("<section>", at + 1))
    ++sections;
  EXPECT_EQ(sections, 2u);  // one per battery of the log page
  EXPECT_NE(bytes.find("<path class=\"series\" d=\"M60.0,"), std::string::npos);

  state_->Log.DeleteAllRows();
  Command(IDM_SHOW_LOG);
  EXPECT_FALSE(MenuEnabled(IDM_HTML_CHART));
}

TEST_F(MainWindowTest, ExitKeepsAReportThatThisRunDidNotWrite) {
  Open(u"/nosaveload");
  // A file of the same name stands there before any report is made. Exit may delete what this run
  // wrote, so this one has to stay.
  ASSERT_TRUE(FileSystem().ReplaceFileContents(ReportFile(), "mine"));
  Command(IDM_EXIT);
  EXPECT_TRUE(FileSystem().Exists(ReportFile()));
}

TEST_F(MainWindowTest, StatusBarCreditOpensTheWebPage) {
  const Text& opened = CaptureShellOpens();
  Open(u"/nosaveload");
  NMMOUSE click{};
  click.hdr = {window_->StatusBar(), static_cast<UINT_PTR>(kStatusBarId), static_cast<UINT>(NM_CLICK)};
  // The notification carries the index of the part clicked: 0 is the item count, which opens
  // nothing, and 1 is the link.
  click.dwItemSpec = 0;
  SendMessageW(hwnd_, WM_NOTIFY, kStatusBarId, reinterpret_cast<LPARAM>(&click));
  EXPECT_TRUE(opened.empty());
  click.dwItemSpec = 1;
  SendMessageW(hwnd_, WM_NOTIFY, kStatusBarId, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(opened.rfind(u"https://", 0), 0u);
}

TEST_F(MainWindowTest, TheKeyboardReachesTheWebLinkAndOpensIt) {
  const Text& opened = CaptureShellOpens();
  Open(u"/nosaveload");
  SetFocus(window_->InfoView());
  // The key goes through the dialog handling, which moves the focus between the tab stops; sent to
  // the list it would stay there.
  MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  IsDialogMessageW(hwnd_, &tab);  // from the last tab stop round to the first
  ASSERT_EQ(GetFocus(), window_->StatusBar());
  MSG enter{GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  IsDialogMessageW(hwnd_, &enter);
  EXPECT_EQ(opened.rfind(u"https://", 0), 0u);
}

TEST_F(MainWindowTest, CtrlAndEitherPlusKeySizeTheColumns) {
  Open(u"/nosaveload");
  HACCEL accelerators = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE control = keys[VK_CONTROL];
  // The accelerators read Ctrl from the thread's key state, so it is set to held (0x80) and put
  // back after the loop.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  for (WPARAM plus : {VK_ADD, VK_OEM_PLUS}) {
    // Five pixels is narrower than the content, so any fitting to the text shows as a wider
    // column. Set again for the second key.
    SendMessageW(window_->InfoView(), LVM_SETCOLUMNWIDTH, 0, 5);
    MSG key{hwnd_, WM_KEYDOWN, plus, 0, 0, {}};
    EXPECT_TRUE(TranslateAcceleratorW(hwnd_, accelerators, &key)) << plus;
    Pump();
    EXPECT_GT(SendMessageW(window_->InfoView(), LVM_GETCOLUMNWIDTH, 0, 0), 5) << plus;
  }
  keys[VK_CONTROL] = control;
  SetKeyboardState(keys);
}

TEST_F(MainWindowTest, TheKeyboardsContextMenuOpensAtTheFocusedRowAndTheMousesAtTheMouse) {
  static POINT at;
  static UINT flags;
  SetPopupMenuHook([](HMENU, UINT menu_flags, POINT point, HWND) -> BOOL {
    at = point;
    flags = menu_flags;
    return TRUE;
  });
  Open(u"/nosaveload");
  HWND info = window_->InfoView();
  // The mouse is put in a far corner, so a menu opened there by mistake would miss the row's
  // rectangle.
  SetCursorPos(2, 2);
  state_->Info.SetRowState(3, lv::kFocused, lv::kFocused);
  // A position of -1 marks a menu asked for by keyboard; the window must then find a place itself.
  SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(info), -1);  // Shift+F10, the menu key
  RECT row{};
  // The list reads from this field which rectangle is wanted, and then overwrites it with the
  // answer.
  row.left = LVIR_BOUNDS;
  SendMessageW(info, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
  // The menu's point is in screen coordinates and the row's in the list's own, so both corners are
  // converted.
  MapWindowPoints(info, nullptr, reinterpret_cast<POINT*>(&row), 2);
  EXPECT_GT(at.y, row.top);
  EXPECT_LE(at.y, row.bottom);
  EXPECT_GE(at.x, row.left);
  EXPECT_LT(at.x, row.right);
  EXPECT_TRUE(flags & TPM_RIGHTBUTTON);

  // A real position is already in screen coordinates and must reach the menu unchanged, whatever
  // row has the focus.
  SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(info), MAKELPARAM(300, 200));
  EXPECT_EQ(at.x, 300);
  EXPECT_EQ(at.y, 200);
  SetPopupMenuHook(nullptr);
}

TEST_F(MainWindowTest, ToolbarTipsAreTheMenuTexts) {
  Open(u"/nosaveload");
  NMTTDISPINFOW tip{};
  // Tip requests come from the toolbar's tooltip control and not from the toolbar, so its handle
  // is named as the sender.
  tip.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageW(window_->Toolbar(), TB_GETTOOLTIPS, 0, 0));
  ASSERT_NE(tip.hdr.hwndFrom, nullptr);
  tip.hdr.idFrom = IDM_FIND;
  tip.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(hwnd_, WM_NOTIFY, kToolbarId, reinterpret_cast<LPARAM>(&tip));
  // The text is the menu item's own, with its ampersand, tab and shortcut.
  EXPECT_STREQ(tip.szText, L"&Find\tCtrl+F");
}

TEST_F(MainWindowTest, TheEndOfTheSessionSavesWhenAskedAndTearsDownOnceWhenCertain) {
  Open(u"");
  // Changes an option, so that the saved file holds a value to look for.
  Command(IDM_GRID_LINES);
  // TRUE agrees to the end of the session; FALSE would hold it up.
  EXPECT_EQ(SendMessageW(hwnd_, WM_QUERYENDSESSION, 0, 0), TRUE);
  Pump();
  EXPECT_FALSE(quit_posted_);  // asking is not ending
  std::string bytes;
  ASSERT_TRUE(FileSystem().ReadFile(SettingsPath(), bytes, 1 << 20));
  // Fifteen characters of two bytes each, less the last zero, are 29 bytes. The digit 1 is written
  // \x31 because a 1 straight after \0 would be read as part of that escape.
  EXPECT_NE(bytes.find("S\0h\0o\0w\0G\0r\0i\0d\0L\0i\0n\0e\0s\0=\0\x31", 0, 29), std::string::npos);
  // Removed so that a file found after WM_ENDSESSION must come from a second save.
  DeleteFileW(W(SettingsPath()));
  SendMessageW(hwnd_, WM_ENDSESSION, TRUE, 0);
  Pump();
  EXPECT_TRUE(quit_posted_);
  EXPECT_TRUE(FileSystem().Exists(SettingsPath()));
  // Removed once more: destroying the window must not write the settings again.
  DeleteFileW(W(SettingsPath()));
  DestroyWindow(hwnd_);  // the teardown is not repeated
  EXPECT_FALSE(FileSystem().Exists(SettingsPath()));
}

TEST_F(MainWindowTest, AShutdownCancelledByAnotherProgramLeavesEverythingRunning) {
  SetNotifyIconHook([](DWORD, NOTIFYICONDATAW*) WINAPI -> BOOL { return TRUE; });
  Open(u"/nosaveload", nullptr);
  Command(IDM_TRAY_ICON);
  SendMessageW(hwnd_, WM_QUERYENDSESSION, 0, 0);
  // FALSE says that the session goes on after all, so whatever was done on being asked must not
  // have stopped anything.
  SendMessageW(hwnd_, WM_ENDSESSION, FALSE, 0);
  Pump();
  EXPECT_FALSE(quit_posted_);
  EXPECT_TRUE(IsWindow(hwnd_));
  EXPECT_TRUE(window_->InfoTimerRunning());
  EXPECT_TRUE(window_->LogTimerRunning());
  EXPECT_TRUE(window_->Tray().Added());
  const int rows = Rows(window_->LogView());
  SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  EXPECT_EQ(Rows(window_->LogView()), rows + 2);  // the log goes on
  SetNotifyIconHook(nullptr);
}

TEST_F(MainWindowTest, NoSettingsFileWithNoSaveLoad) {
  Open(u"/nosaveload", "[General]\r\nDisplayMode=2\r\n");
  // The file asks for page 2, but the default of 1 stays.
  EXPECT_EQ(state_->Options.DisplayMode, 1);  // not read
  // The fixture's own settings file goes first, or it could be taken for one written at exit.
  DeleteFileW(W(SettingsPath()));
  Command(IDM_EXIT);
  EXPECT_FALSE(IsWindow(hwnd_));
  EXPECT_FALSE(FileSystem().Exists(SettingsPath()));  // not written
}

TEST_F(MainWindowTest, ColumnClickSortsAndAgainReverses) {
  Open(u"/nosaveload");
  Command(IDM_SHOW_LOG);
  // Two more events a minute apart give six rows with three different times. With equal times a
  // reversed order could leave the top row looking the same.
  for (int i = 0; i < 2; ++i) {
    clock_.SetNow(clock_.now.Value() + 600000000ull);
    SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  }
  NMLISTVIEW click{};
  click.hdr = {window_->LogView(), static_cast<UINT_PTR>(kLogViewId), static_cast<UINT>(LVN_COLUMNCLICK)};
  click.iSubItem = 0;
  SendMessageW(hwnd_, WM_NOTIFY, kLogViewId, reinterpret_cast<LPARAM>(&click));
  const SortCode first = state_->Log.CurrentSortCode();
  const Text top_first = RowText(window_->LogView(), 0);
  SendMessageW(hwnd_, WM_NOTIFY, kLogViewId, reinterpret_cast<LPARAM>(&click));
  // The exclusive or turns the direction bit and leaves the rest of the sort code, so the column
  // stays the same.
  EXPECT_EQ(state_->Log.CurrentSortCode(), first ^ kSortDescending);
  EXPECT_NE(RowText(window_->LogView(), 0), top_first);  // a minute apart: the order turned
}

TEST_F(MainWindowTest, ListMenuStatesFollowTheSelection) {
  Open(u"/nosaveload");
  HMENU popup = GetSubMenu(window_->ListMenu(), 0);
  auto enabled = [&](UINT command) { return (GetMenuState(popup, command, MF_BYCOMMAND) & MF_GRAYED) == 0; };
  // No row, one row and all 22: Properties wants exactly one, the selected-rows commands at least
  // one, and the full report none.
  for (int selected : {0, 1, 22}) {
    Command(IDM_DESELECT_ALL);
    if (selected == 22) Command(IDM_SELECT_ALL);
    if (selected == 1) state_->Info.SetRowState(0, lv::kSelected, lv::kSelected);
    window_->UpdateCommandStates(popup);
    EXPECT_EQ(enabled(IDM_PROPERTIES), selected == 1) << selected;
    EXPECT_EQ(enabled(IDM_SAVE_SELECTED), selected > 0) << selected;
    EXPECT_EQ(enabled(IDM_COPY_SELECTED), selected > 0) << selected;
    EXPECT_EQ(enabled(IDM_HTML_SELECTED), selected > 0) << selected;
    EXPECT_TRUE(enabled(IDM_HTML_ALL));
  }
}

TEST_F(MainWindowTest, FindSearchesThePageShownAndForgetsTheClosedDialog) {
  Open(u"/nosaveload");
  Command(IDM_FIND, 1);
  HWND find = FindDialogHandle();
  ASSERT_NE(find, nullptr);
  Command(IDM_FIND, 1);
  EXPECT_EQ(FindDialogHandle(), find);  // one dialog at a time
  // The common Find dialog talks to its owner through this registered message, so the test can
  // send a request without pressing buttons.
  const UINT find_message = RegisterWindowMessageW(FINDMSGSTRINGW);
  // An array and not a literal, because the request takes a pointer to writable text.
  wchar_t text[] = L"Serial";
  FINDREPLACEW request{};
  request.lStructSize = sizeof(request);
  request.lpstrFindWhat = text;
  request.Flags = FR_FINDNEXT | FR_DOWN;
  // Nothing is selected beforehand, so the row found selected was put there by the search.
  Command(IDM_DESELECT_ALL);
  SendMessageW(hwnd_, find_message, 0, reinterpret_cast<LPARAM>(&request));
  EXPECT_TRUE(state_->Info.IsRowSelected(FindRow(window_->InfoView(), u"Serial Number")));

  // The log page has no "Serial" anywhere: nothing there is selected.
  Command(IDM_SHOW_LOG);
  Command(IDM_DESELECT_ALL);
  SendMessageW(hwnd_, find_message, 0, reinterpret_cast<LPARAM>(&request));
  EXPECT_EQ(state_->Log.SelectedCount(), 0);

  DestroyWindow(find);
  // This flag tells the owner that the dialog is closing; the window then drops the handle and
  // gives the focus to the page shown.
  request.Flags = FR_DIALOGTERM;
  SendMessageW(hwnd_, find_message, 0, reinterpret_cast<LPARAM>(&request));
  EXPECT_EQ(FindDialogHandle(), nullptr);
  EXPECT_EQ(GetFocus(), window_->LogView());
}

TEST_F(MainWindowTest, FindReopenedOffersTheTextTypedLastTime) {
  Open(u"/nosaveload");
  Command(IDM_FIND, 1);
  HWND find = FindDialogHandle();
  ASSERT_NE(find, nullptr);
  SetDlgItemTextW(find, 0x480 /* edt1 */, L"Serial");
  // Pressing the dialog's own button makes it send the request, as a user's search would.
  SendMessageW(find, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // Find Next
  EXPECT_TRUE(state_->Info.IsRowSelected(FindRow(window_->InfoView(), u"Serial Number")));
  // Cancel lets the dialog announce its end itself, which is how the window comes to forget it.
  SendMessageW(find, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Pump();
  ASSERT_EQ(FindDialogHandle(), nullptr);
  Command(IDM_FIND, 1);
  ASSERT_NE(FindDialogHandle(), nullptr);
  wchar_t text[64] = {};
  GetDlgItemTextW(FindDialogHandle(), 0x480, text, 64);
  EXPECT_STREQ(text, L"Serial");
  DestroyWindow(FindDialogHandle());
  // Destroyed directly, without Cancel, so the handle is dropped here by hand.
  ForgetFindDialog();
}

TEST_F(MainWindowTest, KeyboardActivationFocusesTheListButAClickDoesNot) {
  Open(u"/nosaveload");
  // The focus starts away from the list, so that finding it there later means that activation
  // moved it.
  SetFocus(window_->Toolbar());
  SendMessageW(hwnd_, WM_ACTIVATE, WA_CLICKACTIVE, 0);
  Pump();
  EXPECT_NE(GetFocus(), window_->InfoView());  // the click decides where the focus goes
  SendMessageW(hwnd_, WM_ACTIVATE, WA_ACTIVE, 0);
  Pump();
  EXPECT_EQ(GetFocus(), window_->InfoView());
}

TEST_F(MainWindowTest, AutoScrollDownShowsTheNewestRowAlsoFromTheOtherPage) {
  Open(u"", "[General]\r\nAutoScrollDown=1\r\n");
  // Forty events make 80 rows beside the first two, far more than fit, and all arrive while the
  // log page is hidden.
  for (int i = 0; i < 40; ++i) SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  Command(IDM_SHOW_LOG);
  const int last = Rows(window_->LogView()) - 1;
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(window_->LogView(), LVM_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&row));
  RECT client{};
  GetClientRect(window_->LogView(), &client);
  // A top index above 0 proves that the list scrolled; the bottom check alone would also pass if
  // all rows fitted.
  EXPECT_GT(SendMessageW(window_->LogView(), LVM_GETTOPINDEX, 0, 0), 0);
  EXPECT_LE(row.bottom, client.bottom);
}

TEST_F(MainWindowTest, StoredMaximisedPlacementShowsTheWindowMaximised) {
  Open(u"", "[General]\r\nWinPos=2C0000000000000003000000000000000000000000000000000000003C00000028000000BC0200001C020000\r\n");
  EXPECT_TRUE(IsZoomed(hwnd_));
}

TEST_F(MainWindowTest, ListsFillTheSpaceBetweenToolbarAndStatusBarWithAPixelEitherSide) {
  Open(u"/nosaveload");
  SetWindowPos(hwnd_, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{}, toolbar{}, status{}, list{};
  GetClientRect(hwnd_, &client);
  GetWindowRect(window_->Toolbar(), &toolbar);
  GetWindowRect(window_->StatusBar(), &status);
  // The log's list is hidden here, as the information page is shown, so this also checks that the
  // hidden page is laid out.
  GetWindowRect(window_->LogView(), &list);
  MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&list), 2);
  // The bars' own heights, taken once and used again after the second resize.
  const int t = toolbar.bottom - toolbar.top, s = status.bottom - status.top;
  EXPECT_EQ(list.left, 0);
  EXPECT_EQ(list.right, client.right);
  // The bars keep their own heights; a pixel of background shows on either side.
  EXPECT_EQ(list.top, t + 1);
  EXPECT_EQ(list.bottom, client.bottom - s - 1);
  // A second size shows whether the one-pixel gap is worked out afresh or added to at each layout.
  SetWindowPos(hwnd_, nullptr, 0, 0, 720, 520, SWP_NOMOVE | SWP_NOZORDER);
  GetClientRect(hwnd_, &client);
  GetWindowRect(window_->LogView(), &list);
  MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&list), 2);
  EXPECT_EQ(list.top, t + 1);  // no creeping on every resize
  EXPECT_EQ(list.bottom, client.bottom - s - 1);
}

TEST_F(MainWindowTest, StatusBarShowsThePointingHand) {
  Open(u"/nosaveload");
  // The first parameter names the window under the mouse. TRUE says that the cursor has been set,
  // which stops the default from replacing it.
  EXPECT_EQ(SendMessageW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_->StatusBar()), HTCLIENT), TRUE);
  // Loading the same cursor resource again gives the same shared handle, so the two can be
  // compared.
  EXPECT_EQ(GetCursor(), LoadCursorW(ResourceModule(), MAKEINTRESOURCEW(IDC_POINTING_HAND)));
}

// Log lines that cannot reach their file are said on the status bar, with the
// file, until a line reaches a file again.
TEST_F(MainWindowTest, StatusBarSaysWhyLogLinesMissTheirFileUntilOneGetsThrough) {
  // The folder does not exist, so the file cannot be opened or created there.
  const Text missing = folder_ + u"\\no such folder\\battery.log";
  const std::string settings = "[General]\r\nAddLogLinesToFile=1\r\nLogFilename=" + ToUtf8(missing) + "\r\n";
  Open(u"", settings.c_str());
  Pump();
  const Text said = StatusText();
  EXPECT_TRUE(Contains(said, u"item(s)")) << ToUtf8(said);
  EXPECT_TRUE(Contains(said, missing)) << ToUtf8(said);

  const Text reachable = folder_ + u"\\battery.log";
  // Removed first, so that the delete at the end succeeds only if the log line made the file.
  DeleteFileW(W(reachable));
  state_->Options.LogFilename = reachable;
  // The option is read when the event is logged, so one timer message tries the new file and
  // clears the notice.
  SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
  Pump();
  EXPECT_FALSE(Contains(StatusText(), u"battery.log")) << ToUtf8(StatusText());
  EXPECT_TRUE(Contains(StatusText(), u"item(s)"));
  EXPECT_TRUE(DeleteFileW(W(reachable)));
}

}  // namespace
}  // namespace ohm::test
