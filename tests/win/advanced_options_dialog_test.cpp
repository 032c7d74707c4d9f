// The advanced options dialog, driven through its controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "icon_side.h"
#include "gui/dpi_win32.h"
#include "gui/save_dialog_win32.h"
#include "modal_dialog_driver.h"
#include "res/resource_ids.h"
#include "settings/advanced_options_dialog_win32.h"

namespace ohm::test {
namespace {

// Each test opens the advanced options dialog on an AppOptions, works its real controls and checks
// what the dialog shows and what it stores. Run hands a list of steps to a ModalDialogDriver,
// blocks in DoModal until a step closes the dialog, and calls ApplyTo after OK but not after
// Cancel. The file chooser is replaced by a hook whose static fields take the canned answer in and
// keep the arguments received, so a test sets the answer before Run and reads the records after
// it. The DPI test creates the dialog modeless instead, since it sends the messages itself.
std::wstring ControlText(HWND dialog, int id) {
  wchar_t text[300] = {};
  GetDlgItemTextW(dialog, id, text, 300);
  return text;
}

// Shown whether or not the dialog itself is on screen yet.
bool Shown(HWND dialog, int id) { return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }

// Stands for the Save As dialog: records the proposed name and answers with its own.
struct ChooserAnswer {
  // Static because Choose is installed as a plain function without a context argument. The values
  // last from one test to the next, so a test that presses Browse sets its own answer first.
  static inline Text proposed;
  static inline Text answer;
  static inline Text title;
  static inline Text extension;
  // Starts true, so the false that the log chooser test expects has to come from a call of Choose.
  static inline bool confirmed = true;
  static bool Choose(HWND, TextView, TextView asked_title, TextView asked_extension, Text& path, int*,
                     bool confirm_overwrite) {
    // path is both input and output: it arrives with the proposed name and leaves with the answer,
    // so it has to be copied before it is overwritten below.
    proposed = path;
    confirmed = confirm_overwrite;
    title.assign(asked_title);
    extension.assign(asked_extension);
    path = answer;
    // Stands for a user who picked a file; the dialog then takes path into its name field.
    return true;
  }
};

class AdvancedOptionsDialogTest : public testing::Test {
 protected:
  // TearDown passes null again, so Choose does not stay installed for the tests that follow.
  void SetUp() override { SetSaveFileHook(&ChooserAnswer::Choose); }
  void TearDown() override { SetSaveFileHook(nullptr); }

  // Runs the dialog on the options with the steps; true for OK, and then the options are taken over.
  bool Run(AppOptions& options, std::function<void(HWND)> steps) {
    // Cancel skips ApplyTo, so the caller's options keep the values they had; the chooser test
    // relies on this.
    AdvancedOptionsDialog dialog(options);
    // Has to exist before DoModal, which does not return while the dialog is open. For the same
    // reason the steps must end with a click on OK or Cancel.
    ModalDialogDriver driver(owner_.Handle(), std::move(steps));
    const bool ok = dialog.DoModal(owner_.Handle());
    // The expectations inside the steps count for nothing if the steps did not run, so an undriven
    // dialog is a failure of its own.
    EXPECT_TRUE(driver.Drove());
    if (ok) dialog.ApplyTo(options);
    return ok;
  }

  // One owner for the whole test, so the tests that loop over cases open each dialog on the same
  // window.
  OwnerWindow owner_;
};

TEST_F(AdvancedOptionsDialogTest, ChecksEnableTheirOwnControlsOnly) {
  AppOptions options;
  // Logging is switched on here so that all five controls start enabled; the two interval fields
  // are enabled by the default options.
  options.AddLogLinesToFile = 1;
  Run(options, [](HWND dialog) {
    for (int id : {IDC_ADV_REFRESH_TIME, IDC_ADV_LOG_TIME, IDC_ADV_LOG_FILENAME, IDC_ADV_BROWSE, IDC_ADV_LOG_FORMAT})
      EXPECT_TRUE(IsEnabled(dialog, id)) << id;
    // Read before the first click, so this is the focus the dialog gave itself on opening.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_ADV_AUTO_REFRESH));

    ClickCheckBox(dialog, IDC_ADV_LOG_TO_FILE);
    EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_LOG_FILENAME));
    EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_BROWSE));
    EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_LOG_FORMAT));
    // The log check must leave the refresh field alone: each check governs its own controls.
    EXPECT_TRUE(IsEnabled(dialog, IDC_ADV_REFRESH_TIME));

    ClickCheckBox(dialog, IDC_ADV_AUTO_REFRESH);
    EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_REFRESH_TIME));
    EXPECT_TRUE(IsEnabled(dialog, IDC_ADV_LOG_TIME));
    EXPECT_TRUE(IsEnabled(dialog, IDC_ADV_REFRESH_UNIT));  // the "Seconds" labels never follow

    // The second click turns the check on again, so enabling is tested after a disabling and not
    // just from the opening state.
    ClickCheckBox(dialog, IDC_ADV_AUTO_REFRESH);
    EXPECT_TRUE(IsEnabled(dialog, IDC_ADV_REFRESH_TIME));
    Click(dialog, IDCANCEL);
  });
}

// Zero is a valid interval: "0" typed over the 10 must be stored as 0 and not replaced by a
// default, unlike the charged percent further down, where "0" falls back to 80.
TEST_F(AdvancedOptionsDialogTest, OkStoresEveryControlIncludingZeroIntervals) {
  AppOptions options;
  options.LogFileFormat = 2;
  options.LogFilename = u"C:\\logs\\old.txt";
  ASSERT_TRUE(Run(options, [](HWND dialog) {
    EXPECT_EQ(ControlText(dialog, IDC_ADV_REFRESH_TIME), L"10");
    EXPECT_EQ(ControlText(dialog, IDC_ADV_LOG_FILENAME), L"C:\\logs\\old.txt");
    HWND combo = GetDlgItem(dialog, IDC_ADV_LOG_FORMAT);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    // The item data holds the stored format value and the index is just the position: format 2
    // selects entry 0, and choosing entry 1 stores 4.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 0, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 4);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);

    SetDlgItemTextW(dialog, IDC_ADV_REFRESH_TIME, L"0");
    SetDlgItemTextW(dialog, IDC_ADV_LOG_TIME, L"0");
    // ClickCheckBox toggles, so the results below show both directions: LogResume goes from 1 to 0
    // and AddLogLinesToFile from 0 to 1, while the untouched LogSuspend keeps its 1.
    ClickCheckBox(dialog, IDC_ADV_LOG_RESUME);
    ClickCheckBox(dialog, IDC_ADV_LOG_TO_FILE);
    SetDlgItemTextW(dialog, IDC_ADV_LOG_FILENAME, L"D:\\new.csv");
    // CB_SETCURSEL sends the dialog no selection notification, so the 4 stored at the end has to
    // be read from the combo itself.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    Click(dialog, IDOK);
  }));
  EXPECT_EQ(options.BatInfoRefreshTime, 0);
  EXPECT_EQ(options.LogInfoTime, 0);
  EXPECT_EQ(options.LogResume, 0);
  EXPECT_EQ(options.LogSuspend, 1);
  EXPECT_EQ(options.AddLogLinesToFile, 1);
  EXPECT_EQ(options.LogFilename, u"D:\\new.csv");
  EXPECT_EQ(options.LogFileFormat, 4);
}

// The estimate method's two buttons; a stored value of neither shows the default.
TEST_F(AdvancedOptionsDialogTest, EstimateMethodButtons) {
  // Each row runs from the stored value to the button shown, the button then clicked and the value
  // saved. In the last row 7 belongs to neither button: the rate button is shown, and OK replaces
  // the 7 with kEstimateFromRate.
  const struct {
    std::int32_t stored;
    int shown, chosen;
    std::int32_t saved;
  } kCases[] = {
      {kEstimateFromRate, IDC_ADV_ESTIMATE_RATE, IDC_ADV_ESTIMATE_CAPACITY, kEstimateFromCapacityChange},
      {kEstimateFromCapacityChange, IDC_ADV_ESTIMATE_CAPACITY, IDC_ADV_ESTIMATE_RATE, kEstimateFromRate},
      {7, IDC_ADV_ESTIMATE_RATE, IDC_ADV_ESTIMATE_RATE, kEstimateFromRate},
  };
  for (const auto& c : kCases) {
    AppOptions options;
    options.EstimateMethod = c.stored;
    ASSERT_TRUE(Run(options, [&c](HWND dialog) {
      EXPECT_EQ(IsDlgButtonChecked(dialog, c.shown), BST_CHECKED) << c.stored;
      // The other button is checked too, so a dialog that marked both, or neither, fails.
      const int other = c.shown == IDC_ADV_ESTIMATE_RATE ? IDC_ADV_ESTIMATE_CAPACITY : IDC_ADV_ESTIMATE_RATE;
      EXPECT_EQ(IsDlgButtonChecked(dialog, other), BST_UNCHECKED) << c.stored;
      // Clears every button in the id range and checks the chosen one, which needs the rate id to
      // be the lower of the two. It sends no click notification, hence the Click that follows.
      CheckRadioButton(dialog, IDC_ADV_ESTIMATE_RATE, IDC_ADV_ESTIMATE_CAPACITY, c.chosen);
      Click(dialog, c.chosen);
      Click(dialog, IDOK);
    }));
    EXPECT_EQ(options.EstimateMethod, c.saved) << c.stored;
  }
}

TEST_F(AdvancedOptionsDialogTest, ChooserProposesTheTypedNameAndCancelDiscardsTheChoice) {
  AppOptions options;
  // With logging off the name and Browse are disabled, so the button could not be used.
  options.AddLogLinesToFile = 1;
  options.LogFilename = u"C:\\before.txt";
  ChooserAnswer::answer = u"C:\\chosen\\battery.txt";
  EXPECT_FALSE(Run(options, [](HWND dialog) {
    SetDlgItemTextW(dialog, IDC_ADV_LOG_FILENAME, L"C:\\typed.txt");
    Click(dialog, IDC_ADV_BROWSE);
    EXPECT_EQ(ControlText(dialog, IDC_ADV_LOG_FILENAME), L"C:\\chosen\\battery.txt");
    Click(dialog, IDCANCEL);
  }));
  // The chooser starts from the text in the field, not from the stored option: C:\typed.txt and
  // not C:\before.txt.
  EXPECT_EQ(ChooserAnswer::proposed, u"C:\\typed.txt");
  EXPECT_EQ(ChooserAnswer::title, u"Choose the desired log filename");
  // The extension is passed without its dot.
  EXPECT_EQ(ChooserAnswer::extension, u"txt");
  EXPECT_FALSE(ChooserAnswer::confirmed);  // the log is appended to: nothing to overwrite
  // Browse changed the field and nothing else; the choice would reach the options through OK.
  EXPECT_EQ(options.LogFilename, u"C:\\before.txt");
}

// The metrics file: its check enables its own name and button, the button
// offers a .prom file, and OK stores both; the log file's controls stay apart.
TEST_F(AdvancedOptionsDialogTest, MetricsFileCheckNameAndChooser) {
  AppOptions options;
  options.LogFilename = u"C:\\log.txt";
  ChooserAnswer::answer = u"C:\\ProgramData\\textfile_inputs\\ohmbrook.prom";
  ASSERT_TRUE(Run(options, [](HWND dialog) {
    // The default options write no metrics file, so both controls start disabled.
    EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_METRICS_FILENAME));
    EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_METRICS_BROWSE));
    ClickCheckBox(dialog, IDC_ADV_METRICS_TO_FILE);
    EXPECT_TRUE(IsEnabled(dialog, IDC_ADV_METRICS_FILENAME));
    EXPECT_TRUE(IsEnabled(dialog, IDC_ADV_METRICS_BROWSE));
    // Logging is off here as well, and checking the metrics box must not wake the log file's
    // controls.
    EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_LOG_FILENAME));
    SetDlgItemTextW(dialog, IDC_ADV_METRICS_FILENAME, L"typed.prom");
    Click(dialog, IDC_ADV_METRICS_BROWSE);
    // Both Browse buttons end in the same Choose, so this shows that the answer went to the
    // metrics name and did not land in the log name.
    EXPECT_EQ(ControlText(dialog, IDC_ADV_LOG_FILENAME), L"C:\\log.txt");
    Click(dialog, IDOK);
  }));
  EXPECT_EQ(ChooserAnswer::proposed, u"typed.prom");
  EXPECT_EQ(ChooserAnswer::title, u"Choose the metrics file");
  EXPECT_EQ(ChooserAnswer::extension, u"prom");
  EXPECT_EQ(options.WriteMetricsFile, 1);
  EXPECT_EQ(options.MetricsFilename, u"C:\\ProgramData\\textfile_inputs\\ohmbrook.prom");
  EXPECT_EQ(options.LogFilename, u"C:\\log.txt");
}

// Alerts come from the tray icon: without it their checks are off and a note
// says why; with it, "Charged to" takes its percent, and a checked box
// without a usable number stores the suggestion rather than nothing.
TEST_F(AdvancedOptionsDialogTest, AlertsFollowTheTrayIconAndChargedTakesItsPercent) {
  // The default options have no tray icon, which is the case under test.
  AppOptions off;
  Run(off, [](HWND dialog) {
    for (int id : {IDC_ADV_ALERT_LOW, IDC_ADV_ALERT_CRITICAL, IDC_ADV_ALERT_LIMIT, IDC_ADV_ALERT_CHARGED,
                   IDC_ADV_ALERT_CHARGED_PERCENT}) {
      EXPECT_FALSE(IsEnabled(dialog, id)) << id;
    }
    EXPECT_TRUE(Shown(dialog, IDC_ADV_ALERTS_NEED_TRAY));
    Click(dialog, IDCANCEL);
  });

  // "85" and the upper end "100" are taken as typed; "0" and an empty field are not usable and
  // give the suggested 80.
  const struct {
    const wchar_t* typed;
    std::int32_t stored;
  } kCases[] = {{L"85", 85}, {L"0", 80}, {L"", 80}, {L"100", 100}};
  for (const auto& c : kCases) {
    // Fresh options for each case, so the percent saved by one case cannot become the starting
    // text of the next.
    AppOptions options;
    options.TrayIcon = 1;
    ASSERT_TRUE(Run(options, [&c](HWND dialog) {
      EXPECT_FALSE(Shown(dialog, IDC_ADV_ALERTS_NEED_TRAY));
      EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ADV_ALERT_LOW), BST_CHECKED);
      EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ADV_ALERT_CHARGED), BST_UNCHECKED);  // off by default
      EXPECT_FALSE(IsEnabled(dialog, IDC_ADV_ALERT_CHARGED_PERCENT));
      ClickCheckBox(dialog, IDC_ADV_ALERT_CHARGED);
      EXPECT_TRUE(IsEnabled(dialog, IDC_ADV_ALERT_CHARGED_PERCENT));
      // Checking the box brings up the suggestion, the same 80 that the unusable entries above
      // fall back to.
      EXPECT_EQ(ControlText(dialog, IDC_ADV_ALERT_CHARGED_PERCENT), L"80");
      SetDlgItemTextW(dialog, IDC_ADV_ALERT_CHARGED_PERCENT, c.typed);
      // Low starts checked, so this click turns it off and 0 is stored; Critical is not touched
      // and keeps its 1.
      ClickCheckBox(dialog, IDC_ADV_ALERT_LOW);
      Click(dialog, IDOK);
    }));
    EXPECT_EQ(options.AlertChargedPercent, c.stored) << c.typed;
    EXPECT_EQ(options.AlertLow, 0);
    EXPECT_EQ(options.AlertCritical, 1);
  }
}

TEST_F(AdvancedOptionsDialogTest, UnknownFormatLeavesTheComboEmptyAndOkStoresZero) {
  AppOptions options;
  options.AddLogLinesToFile = 1;
  options.LogFileFormat = 3;
  ASSERT_TRUE(Run(options, [](HWND dialog) {
    // The two entries carry 2 and 4 as item data, so a stored 3 matches neither and the combo has
    // no selection.
    EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_ADV_LOG_FORMAT, CB_GETCURSEL, 0, 0), CB_ERR);
    Click(dialog, IDOK);
  }));
  // Without a selection OK writes 0; the unknown 3 is not carried over.
  EXPECT_EQ(options.LogFileFormat, 0);
}

TEST_F(AdvancedOptionsDialogTest, NeverSmallerThanItsTemplateAndTheFileNameWidensWithIt) {
  AppOptions options;
  Run(options, [](HWND dialog) {
    PauseForScreenshot(dialog, "advanced-options");
    RECT frame{};
    GetWindowRect(dialog, &frame);
    // The size on opening is the reference for the whole test: it is the lower limit asked for
    // next and the size the dialog must come back to at the end.
    const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    MINMAXINFO limits{};
    // limits starts zeroed, so both numbers have to come from the handling of this message.
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, width);
    EXPECT_EQ(limits.ptMinTrackSize.y, height);

    RECT client{};
    GetClientRect(dialog, &client);
    auto rect_of = [dialog](int id) { return ClientRectOf(GetDlgItem(dialog, id)); };
    // Recorded before the first resize; every later position is compared with these.
    const RECT ok = rect_of(IDOK), cancel = rect_of(IDCANCEL), name = rect_of(IDC_ADV_LOG_FILENAME),
               browse = rect_of(IDC_ADV_BROWSE), format = rect_of(IDC_ADV_LOG_FORMAT),
               metrics = rect_of(IDC_ADV_METRICS_FILENAME), metrics_browse = rect_of(IDC_ADV_METRICS_BROWSE);

    SetWindowPos(dialog, nullptr, 0, 0, width + 60, height + 30, SWP_NOMOVE | SWP_NOZORDER);
    RECT grown{};
    GetClientRect(dialog, &grown);
    // Measured on the client area, where the controls live. The frame's borders do not change with
    // its size, so 60 by 30 more outside is 60 by 30 more inside.
    const LONG dx = grown.right - client.right, dy = grown.bottom - client.bottom;
    EXPECT_EQ(dx, 60);
    EXPECT_EQ(dy, 30);
    // OK and Cancel follow the lower right corner: they move by both differences and keep their
    // width.
    for (auto [id, before] : {std::pair{IDOK, ok}, std::pair{IDCANCEL, cancel}}) {
      const RECT after = rect_of(id);
      EXPECT_EQ(after.left, before.left + dx) << id;
      EXPECT_EQ(after.top, before.top + dy) << id;
      EXPECT_EQ(after.right - after.left, before.right - before.left) << id;
    }
    // The name stretches: its left edge and top stay and its right edge moves by the 60.
    const RECT name_after = rect_of(IDC_ADV_LOG_FILENAME);
    EXPECT_EQ(name_after.left, name.left);
    EXPECT_EQ(name_after.right, name.right + dx);
    EXPECT_EQ(name_after.top, name.top);
    const RECT browse_after = rect_of(IDC_ADV_BROWSE);
    EXPECT_EQ(browse_after.left, browse.left + dx);  // stays beside the name
    EXPECT_EQ(browse_after.top, browse.top);
    EXPECT_EQ(browse_after.right - browse_after.left, browse.right - browse.left);
    EXPECT_EQ(rect_of(IDC_ADV_METRICS_FILENAME).right, metrics.right + dx);
    EXPECT_EQ(rect_of(IDC_ADV_METRICS_BROWSE).left, metrics_browse.left + dx);
    // The format combo is tied to the left on both edges and neither moves nor widens.
    const RECT format_after = rect_of(IDC_ADV_LOG_FORMAT);
    EXPECT_EQ(format_after.left, format.left);
    EXPECT_EQ(format_after.right, format.right);

    // 100 by 50 is below the limit, so the dialog stops at its opening size. The name's right edge
    // must then be exactly where it began: growing and shrinking leaves no drift.
    SetWindowPos(dialog, nullptr, 0, 0, 100, 50, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(dialog, &frame);
    EXPECT_EQ(frame.right - frame.left, width);
    EXPECT_EQ(frame.bottom - frame.top, height);
    EXPECT_EQ(rect_of(IDC_ADV_LOG_FILENAME).right, name.right);
    Click(dialog, IDCANCEL);
  });
}

// Moved to a screen of twice the DPI, the dialog scales and keeps its corner
// buttons at the corner; made larger, they follow it as before.
TEST_F(AdvancedOptionsDialogTest, ADpiChangeScalesTheLayoutAndTheCaptionIcon) {
  AppOptions options;
  AdvancedOptionsDialog dialog(options);
  // Modeless, so the test keeps control and can send a message and look at the result in the next
  // line.
  dialog.CreateModeless(owner_.Handle());
  HWND window = dialog.Window();
  ASSERT_NE(window, nullptr);
  const int dpi = WindowDpi(window);
  // Asks the window anew on each call, because the DPI change may replace the icon.
  auto icon = [&] { return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)); };
  EXPECT_EQ(IconSide(icon()), SmallIconSize(dpi));

  // Distance from a control's lower right to that of the client area. With a client 400 wide and a
  // right edge at 390 it gives 10, and a control tied to the corner keeps it at any window size.
  auto margins = [&](int id) {
    RECT client{};
    GetClientRect(window, &client);
    const RECT r = ClientRectOf(GetDlgItem(window, id));
    return std::pair<long, long>{client.right - r.right, client.bottom - r.bottom};
  };
  const auto ok_before = margins(IDOK);
  const RECT check_before = ClientRectOf(GetDlgItem(window, IDC_ADV_LOG_SUSPEND));
  LOGFONTW font_before{};
  GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(window, IDOK, WM_GETFONT, 0, 0)), sizeof(font_before),
             &font_before);
  RECT frame{};
  GetWindowRect(window, &frame);
  const int twice = 2 * dpi;
  // The message carries a proposed window rectangle; this one keeps the corner and doubles the
  // size. A frame from 100 to 400 is proposed as 100 to 700.
  RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                 frame.top + 2 * (frame.bottom - frame.top)};
  // Sent and not posted, so the new layout is in place when the call returns.
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(twice, twice), reinterpret_cast<LPARAM>(&suggested));

  const auto ok_after = margins(IDOK);
  // A margin is the difference of two edges, each of which may be rounded, so it is allowed 2
  // pixels; the single coordinates below get 1.
  EXPECT_NEAR(ok_after.first, 2 * ok_before.first, 2);
  EXPECT_NEAR(ok_after.second, 2 * ok_before.second, 2);
  const RECT check_after = ClientRectOf(GetDlgItem(window, IDC_ADV_LOG_SUSPEND));
  EXPECT_NEAR(check_after.left, 2 * check_before.left, 1);
  EXPECT_NEAR(check_after.top, 2 * check_before.top, 1);
  LOGFONTW font_after{};
  GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(window, IDOK, WM_GETFONT, 0, 0)), sizeof(font_after),
             &font_after);
  // lfHeight may be negative, and the comparison by factor holds for either sign.
  EXPECT_NEAR(font_after.lfHeight, 2 * font_before.lfHeight, 1);
  EXPECT_EQ(IconSide(icon()), SmallIconSize(twice));
  PauseForScreenshot(window, "advanced-options-after-dpi-change");

  const auto cancel_after = margins(IDCANCEL);
  const auto name_after = margins(IDC_ADV_LOG_FILENAME);
  // Read again, since the dialog no longer has the size it opened with.
  GetWindowRect(window, &frame);
  SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 40, frame.bottom - frame.top + 30,
               SWP_NOMOVE | SWP_NOZORDER);
  // No scaling is involved this time, so the margins must match exactly.
  EXPECT_EQ(margins(IDOK), ok_after);
  EXPECT_EQ(margins(IDCANCEL), cancel_after);
  EXPECT_EQ(margins(IDC_ADV_LOG_FILENAME).first, name_after.first);  // it widens
  // Nothing else closes a modeless dialog, and the window has to go while its dialog object still
  // exists.
  DestroyWindow(window);
}

}  // namespace
}  // namespace ohm::test
