// The dialogs as the main window's commands open them.
#include "main_window_fixture.h"
#include "modal_dialog_driver.h"

#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Shown children of the class; a dialog may keep hidden templates.
int CountChildren(HWND dialog, const wchar_t* class_name) {
  // EnumChildWindows passes one parameter to its callback, so the name sought and the running
  // count travel together.
  struct Search {
    const wchar_t* Name;
    int Count;
  } search{class_name, 0};
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM param) WINAPI -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        // Window class names ignore case, so the comparison does too. The child's own style bit is
        // tested, which does not depend on whether its parents are visible.
        if (lstrcmpiW(name, s->Name) == 0 && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) ++s->Count;
        // FALSE would end the enumeration at this child.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Count;
}

TEST_F(MainWindowTest, AdvancedOptionsOkWithBothIntervalsZeroStopsBothTimers) {
  Open(u"/nosaveload");
  // The timer has to run at the start, or finding it stopped later would prove nothing.
  ASSERT_TRUE(window_->InfoTimerRunning());
  {
    // The driver is set up before the command, because the command returns only after the dialog
    // has closed. The callback must therefore end by closing the dialog.
    ModalDialogDriver driver(hwnd_, [](HWND dialog) {
      SetDlgItemInt(dialog, IDC_ADV_REFRESH_TIME, 0, TRUE);
      SetDlgItemInt(dialog, IDC_ADV_LOG_TIME, 0, TRUE);
      Click(dialog, IDOK);
    });
    Command(IDM_ADVANCED_OPTIONS, 1);  // F9
    EXPECT_TRUE(driver.Drove());
  }
  EXPECT_EQ(state_->Options.BatInfoRefreshTime, 0);
  EXPECT_EQ(state_->Options.LogInfoTime, 0);
  EXPECT_FALSE(window_->InfoTimerRunning());
  EXPECT_FALSE(window_->LogTimerRunning());

  {
    ModalDialogDriver driver(hwnd_, [](HWND dialog) {
      // A changed value is entered before Cancel, so that options left at 0 show it was dropped.
      SetDlgItemInt(dialog, IDC_ADV_LOG_TIME, 30, TRUE);
      Click(dialog, IDCANCEL);
    });
    Command(IDM_ADVANCED_OPTIONS);
    EXPECT_TRUE(driver.Drove());
  }
  EXPECT_EQ(state_->Options.LogInfoTime, 0);  // Cancel keeps the options
  EXPECT_FALSE(window_->LogTimerRunning());
  EXPECT_EQ(GetFocus(), window_->InfoView());
}

TEST_F(MainWindowTest, PropertiesOpenForTheOnlySelectedRowByDoubleClick) {
  Open(u"/nosaveload");
  NMITEMACTIVATE click{};
  click.hdr = {window_->InfoView(), static_cast<UINT_PTR>(kInfoViewId), static_cast<UINT>(NM_DBLCLK)};
  // Clears the selection first, so that row 2 becomes the only selected row.
  Command(IDM_DESELECT_ALL);
  state_->Info.SetRowState(2, lv::kSelected, lv::kSelected);
  int boxes = 0;
  {
    ModalDialogDriver driver(hwnd_, [&](HWND dialog) {
      // Counted inside the callback, while the dialog still exists.
      boxes = CountChildren(dialog, L"Edit");
      Click(dialog, IDOK);
    });
    SendMessageW(hwnd_, WM_NOTIFY, kInfoViewId, reinterpret_cast<LPARAM>(&click));
    EXPECT_TRUE(driver.Drove());
  }
  EXPECT_EQ(boxes, 5);  // one per column of the information list

  Command(IDM_SELECT_ALL);
  ModalDialogDriver driver(hwnd_, [](HWND dialog) { Click(dialog, IDCANCEL); });
  // The same notification as before; only the number of selected rows differs.
  SendMessageW(hwnd_, WM_NOTIFY, kInfoViewId, reinterpret_cast<LPARAM>(&click));
  // Lets waiting messages run before the check, so that a dialog opening late would still be
  // noticed.
  Pump();
  EXPECT_FALSE(driver.Drove());  // several rows: no dialog
}

TEST_F(MainWindowTest, ChooseColumnsWorksOnThePageShown) {
  Open(u"/nosaveload");
  // The information list has 5 columns and the log list 7, so the 7 rows counted below show which
  // page the dialog works on.
  Command(IDM_SHOW_LOG);
  int rows = 0;
  ModalDialogDriver driver(hwnd_, [&](HWND dialog) {
    rows = static_cast<int>(SendDlgItemMessageW(dialog, IDC_COLUMNS_LIST, LVM_GETITEMCOUNT, 0, 0));
    Click(dialog, IDCANCEL);
  });
  Command(IDM_CHOOSE_COLUMNS);
  EXPECT_TRUE(driver.Drove());
  EXPECT_EQ(rows, 7);  // the log list's columns
}

TEST_F(MainWindowTest, AboutShowsTheProgramsText) {
  Open(u"/nosaveload");
  Text text;
  ModalDialogDriver driver(hwnd_, [&](HWND dialog) {
    wchar_t buffer[256] = {};
    GetDlgItemTextW(dialog, IDC_ABOUT_TEXT, buffer, 256);
    text = U(buffer);
    Click(dialog, IDOK);
  });
  Command(IDM_ABOUT);
  EXPECT_TRUE(driver.Drove());
  EXPECT_NE(text.find(u"Ohmbrook"), Text::npos);
}

#ifdef OHMBROOK_TEST_HOOKS
// The report of a fault in a command, taken and continued by a thread timer.
Text g_report;
void CALLBACK ContinueReport(HWND, UINT, UINT_PTR, DWORD) {
  HWND report = FindWindowW(L"#32770", L"Exception!");
  // The timer may tick before the report is up; such a tick does nothing and the next one tries
  // again.
  if (!report || !IsWindowVisible(report)) return;
  wchar_t text[2048] = {};
  GetDlgItemTextW(report, IDC_CRASH_REPORT, text, 2048);
  g_report = U(text);
  SendMessageW(GetDlgItem(report, IDOK), BM_CLICK, 0, 0);  // Continue
}

TEST_F(MainWindowTest, FaultInACommandIsReportedAndTheWindowGoesOn) {
  Open(u"/nosaveload");
  g_report.clear();
  // A timer without a window gets its id from the system, and KillTimer needs that id. It has to
  // start before the command is sent, because the send does not return until the report is closed,
  // and the ticks arrive through the report's message loop.
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, ContinueReport);
  const LRESULT result = SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(kTestFaultCommand, 0), 0);
  KillTimer(nullptr, timer);
  EXPECT_EQ(result, 0);
  // C0000005 is the Windows code for an access violation.
  EXPECT_NE(g_report.find(u"C0000005"), Text::npos) << W(g_report);
  EXPECT_NE(g_report.find(u"ohm_tests.exe"), Text::npos) << W(g_report);
  Command(IDM_SHOW_LOG, 1);  // the window still works
  EXPECT_TRUE(IsWindowVisible(window_->LogView()));
  EXPECT_EQ(Rows(window_->LogView()), 2);
}
#endif

}  // namespace
}  // namespace ohm::test
