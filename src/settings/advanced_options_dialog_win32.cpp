/*
 * Runs the dialog on a private copy of the options, block_, which the caller's record does not see
 * until ApplyTo. DataExchange moves values between that copy and the controls: 1 fills the
 * controls, 0 reads them back. A button click first reads the controls into the copy, then enables
 * the dependent controls from it, and only then opens a file chooser if a browse button was meant.
 * Layout has state of its own: OnInitDialog measures the DPI, the smallest frame and the anchors,
 * and WM_SIZE, WM_GETMINMAXINFO and WM_DPICHANGED work from those.
 */
#include "settings/advanced_options_dialog_win32.h"

#include <array>
#include <utility>

#include "gui/control_utils_win32.h"
#include "gui/dialog_font_win32.h"
#include "gui/dpi_win32.h"
#include "gui/file_filter.h"
#include "gui/save_dialog_win32.h"
#include "lang/load_text.h"
#include "lang/translate_win32.h"
#include "platform/win32/system_library_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

// What "Charged to" offers when it is turned on: a level that spares the cells.
constexpr std::int32_t kChargedAlertSuggestion = 80;

// SHACF_FILESYSTEM | SHACF_AUTOSUGGEST_FORCE_ON
constexpr DWORD kFileNameCompletion = 0x10000001;

// File-name completion where the system has it; shlwapi.dll may lack the function.
void TurnOnFileNameCompletion(HWND edit) {
  HMODULE shlwapi = LoadSystemLibrary(L"shlwapi.dll");
  if (!shlwapi) return;
  using AutoComplete = HRESULT(WINAPI*)(HWND, DWORD);
  // The step through void (*)() keeps compilers from warning about a cast between unrelated
  // function types.
  auto complete = reinterpret_cast<AutoComplete>(
      reinterpret_cast<void (*)()>(GetProcAddress(shlwapi, "SHAutoComplete")));
  // The result is ignored: when completion cannot be turned on, the field still works as a plain
  // edit box.
  if (complete) complete(edit, kFileNameCompletion);
  FreeLibrary(shlwapi);
}

}  // namespace

// Copies the whole record, not just the edited block, because EnableDependents also reads
// TrayIcon, which this dialog does not edit.
AdvancedOptionsDialog::AdvancedOptionsDialog(const AppOptions& options)
    : ExchangeDialog(IDD_ADVANCED_OPTIONS), block_(options) {}

// Goes field by field instead of assigning the whole record, so that options this dialog does not
// edit, such as TrayIcon or DarkMode, keep what the caller has now and not what they were when the
// dialog was made. An option added to DataExchange needs a line here too, or its edit is lost on
// OK.
void AdvancedOptionsDialog::ApplyTo(AppOptions& options) const {
  options.AutoRefreshBatInfo = block_.AutoRefreshBatInfo;
  options.AutoUpdateLog = block_.AutoUpdateLog;
  options.BatInfoRefreshTime = block_.BatInfoRefreshTime;
  options.LogInfoTime = block_.LogInfoTime;
  options.LogSuspend = block_.LogSuspend;
  options.LogResume = block_.LogResume;
  options.LogResumeCritical = block_.LogResumeCritical;
  options.LogLowBattery = block_.LogLowBattery;
  options.AddLogLinesToFile = block_.AddLogLinesToFile;
  options.LogFilename = block_.LogFilename;
  options.LogFileFormat = block_.LogFileFormat;
  options.EstimateMethod = block_.EstimateMethod;
  options.WriteMetricsFile = block_.WriteMetricsFile;
  options.MetricsFilename = block_.MetricsFilename;
  options.AlertLow = block_.AlertLow;
  options.AlertCritical = block_.AlertCritical;
  options.AlertLimitReached = block_.AlertLimitReached;
  options.AlertChargedPercent = block_.AlertChargedPercent;
}

INT_PTR AdvancedOptionsDialog::DialogProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      // WM_SIZE can arrive while the window is being created, before OnInitDialog has set up the
      // anchors; there is nothing to move then.
      if (anchors_.Count() > 0) {
        anchors_.OnSize({{IDOK, Anchor::Corner},
                         {IDCANCEL, Anchor::Corner},
                         {IDC_ADV_LOG_FILENAME, Anchor::Width},
                         {IDC_ADV_BROWSE, Anchor::Right},
                         {IDC_ADV_METRICS_FILENAME, Anchor::Width},
                         {IDC_ADV_METRICS_BROWSE, Anchor::Right}});
      }
      break;
    case WM_PAINT:
      if (anchors_.Count() > 0) anchors_.PaintGrip();
      break;
    case WM_DPICHANGED:
      if (const auto* suggested = reinterpret_cast<const RECT*>(lparam)) OnDpiChanged(HIWORD(wparam), *suggested);
      // Returns without RouteDialogMessage, since OnDpiChanged has already done the whole
      // rescaling.
      return TRUE;
    // Also arrives before OnInitDialog has measured the frame. min_track_ is still 0 then, and the
    // system's own minimum stands.
    case WM_GETMINMAXINFO:
      // Not smaller than the template: every control keeps its room.
      if (min_track_.cx > 0) reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {min_track_.cx, min_track_.cy};
      break;
    default:
      break;
  }
  return RouteDialogMessage(message, wparam, lparam);
}

// One list serves both directions, so a control cannot be filled from one field and read into
// another. The helpers take the field by reference and, with to_controls 0, overwrite it in
// block_.
void AdvancedOptionsDialog::DataExchange(int to_controls) {
  ExchangeCheck(*this, block_.AutoRefreshBatInfo, to_controls, IDC_ADV_AUTO_REFRESH);
  ExchangeCheck(*this, block_.AutoUpdateLog, to_controls, IDC_ADV_AUTO_LOG);
  ExchangeInt(*this, block_.BatInfoRefreshTime, to_controls, IDC_ADV_REFRESH_TIME);
  ExchangeInt(*this, block_.LogInfoTime, to_controls, IDC_ADV_LOG_TIME);
  ExchangeCheck(*this, block_.LogSuspend, to_controls, IDC_ADV_LOG_SUSPEND);
  ExchangeCheck(*this, block_.LogResume, to_controls, IDC_ADV_LOG_RESUME);
  ExchangeCheck(*this, block_.LogResumeCritical, to_controls, IDC_ADV_LOG_RESUME_CRITICAL);
  ExchangeCheck(*this, block_.LogLowBattery, to_controls, IDC_ADV_LOG_LOW_BATTERY);
  ExchangeCheck(*this, block_.AddLogLinesToFile, to_controls, IDC_ADV_LOG_TO_FILE);
  ExchangeLogFileName(*this, to_controls, block_.LogFilename);
  ExchangeFormatCombo(*this, block_.LogFileFormat, to_controls);
  ExchangeCheck(*this, block_.WriteMetricsFile, to_controls, IDC_ADV_METRICS_TO_FILE);
  ExchangeFileName(to_controls, IDC_ADV_METRICS_FILENAME, block_.MetricsFilename);
  ExchangeCheck(*this, block_.AlertLow, to_controls, IDC_ADV_ALERT_LOW);
  ExchangeCheck(*this, block_.AlertCritical, to_controls, IDC_ADV_ALERT_CRITICAL);
  ExchangeCheck(*this, block_.AlertLimitReached, to_controls, IDC_ADV_ALERT_LIMIT);
  ExchangeChargedAlert(to_controls);
  ExchangeEstimateMethod(to_controls);
}

// Two controls share one number, where 0 means off. A stored 65 shows as a checked box with 65; a
// stored 0 shows as an unchecked box with 80, ready for when the user turns it on.
void AdvancedOptionsDialog::ExchangeChargedAlert(int to_controls) {
  if (to_controls) {
    CheckDlgButton(Window(), IDC_ADV_ALERT_CHARGED, block_.AlertChargedPercent > 0 ? BST_CHECKED : BST_UNCHECKED);
    // A local variable, so that the suggestion is displayed without turning the alert on in
    // block_.
    std::int32_t shown = block_.AlertChargedPercent > 0 ? block_.AlertChargedPercent : kChargedAlertSuggestion;
    ExchangeInt(*this, shown, 1, IDC_ADV_ALERT_CHARGED_PERCENT);
    return;
  }
  // Unchecking drops the number: after 65 is switched off, the next fill of the controls offers 80
  // again.
  if (IsDlgButtonChecked(Window(), IDC_ADV_ALERT_CHARGED) != BST_CHECKED) {
    block_.AlertChargedPercent = 0;
    return;
  }
  // Read into a local first, so that a number out of range does not reach block_: 65 is kept, as
  // are 1 and 100, while 0 or 150 becomes 80.
  std::int32_t percent = 0;
  ExchangeInt(*this, percent, 0, IDC_ADV_ALERT_CHARGED_PERCENT);
  // Checked with no usable number: the suggestion, not an alert that cannot fire.
  block_.AlertChargedPercent = percent >= 1 && percent <= 100 ? percent : kChargedAlertSuggestion;
}

void AdvancedOptionsDialog::ExchangeFileName(int to_controls, int id, Text& name) {
  if (to_controls) {
    SetDlgItemTextW(Window(), id, W(name));
    return;
  }
  // Room for kMaxLogFilenameChars characters and the terminator; a longer text is cut by
  // GetDlgItemTextW. An empty field gives length 0 and so an empty name.
  wchar_t text[kPathChars] = {};
  const UINT length = GetDlgItemTextW(Window(), id, text, kPathChars);
  name.assign(U(text), length);
}

void AdvancedOptionsDialog::ExchangeEstimateMethod(int to_controls) {
  if (to_controls) {
    // Any stored value other than kEstimateFromCapacityChange shows as the rate. A hand-edited 7
    // therefore selects the rate button and becomes 0 at the next read.
    const int checked = block_.EstimateMethod == kEstimateFromCapacityChange ? IDC_ADV_ESTIMATE_CAPACITY
                                                                             : IDC_ADV_ESTIMATE_RATE;
    // Clears all buttons with ids from the first to the second before checking one, so these two
    // ids must stay a range that holds no other button.
    CheckRadioButton(Window(), IDC_ADV_ESTIMATE_RATE, IDC_ADV_ESTIMATE_CAPACITY, checked);
  } else if (IsDlgButtonChecked(Window(), IDC_ADV_ESTIMATE_CAPACITY) == BST_CHECKED) {
    block_.EstimateMethod = kEstimateFromCapacityChange;
  } else if (IsDlgButtonChecked(Window(), IDC_ADV_ESTIMATE_RATE) == BST_CHECKED) {
    block_.EstimateMethod = kEstimateFromRate;
  }
}

// Reads block_ alone, so after a click DataExchange(0) has to come first, or the controls would
// follow the previous state.
void AdvancedOptionsDialog::EnableDependents() {
  EnableControl(*this, IDC_ADV_REFRESH_TIME, block_.AutoRefreshBatInfo != 0);
  EnableControl(*this, IDC_ADV_LOG_TIME, block_.AutoUpdateLog != 0);
  const bool to_file = block_.AddLogLinesToFile != 0;
  EnableControl(*this, IDC_ADV_LOG_FILENAME, to_file);
  EnableControl(*this, IDC_ADV_BROWSE, to_file);
  EnableControl(*this, IDC_ADV_LOG_FORMAT, to_file);
  const bool metrics = block_.WriteMetricsFile != 0;
  EnableControl(*this, IDC_ADV_METRICS_FILENAME, metrics);
  EnableControl(*this, IDC_ADV_METRICS_BROWSE, metrics);
  // Alerts come from the tray icon: without it they are off, and the note says why.
  const bool tray = block_.TrayIcon != 0;
  for (int id : {IDC_ADV_ALERT_LOW, IDC_ADV_ALERT_CRITICAL, IDC_ADV_ALERT_LIMIT, IDC_ADV_ALERT_CHARGED}) {
    EnableControl(*this, id, tray);
  }
  // The percentage stands in for the checkbox here. That works because ExchangeChargedAlert stores
  // at least 1 while the box is checked, even with the field empty.
  EnableControl(*this, IDC_ADV_ALERT_CHARGED_PERCENT, tray && block_.AlertChargedPercent > 0);
  ShowWindow(GetDlgItem(Window(), IDC_ADV_ALERTS_NEED_TRAY), tray ? SW_HIDE : SW_SHOWNA);
}

// The number beside each text is the LogFileFormat value it stands for, 2 for tabs and 4 for
// commas, whatever the order in the list.
void AdvancedOptionsDialog::FillFormatCombo() {
  HWND combo = GetDlgItem(Window(), IDC_ADV_LOG_FORMAT);
  AddComboItem(combo, LoadText(502), 2);  // "Tab Delimited Text File"
  AddComboItem(combo, LoadText(507), 4);  // "Comma Delimited Text File"
}

void AdvancedOptionsDialog::SetCaptionIcon(int dpi) {
  OwnedIcon icon(LoadSmallIcon(ResourceModule(), IDI_PROGRAM, dpi));
  // On failure the caption keeps the icon it has, and icon_ goes on owning it.
  if (!icon) return;
  // Sent before icon_ is replaced, so that the window has let go of the old icon by the time its
  // owner gives it up.
  SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.Get()));
  // The window keeps no copy: the one it shows lives as long as the dialog.
  icon_ = std::move(icon);
}

void AdvancedOptionsDialog::OnDpiChanged(int dpi, const RECT& suggested) {
  if (dpi <= 0 || dpi == dpi_) return;
  // Ours rather than the system's scaling, which knows nothing of the
  // anchors, and which systems before Windows 10 1703 do not do at all.
  OwnedFont font(CreateDialogFont(dpi));
  // Before the dialog takes the new size, which must not be held to the old minimum.
  min_track_ = {MulDiv(min_track_.cx, dpi, dpi_), MulDiv(min_track_.cy, dpi, dpi_)};
  // dpi_ must still hold the old value here and in the scaling above, as both go from old to new:
  // a minimum width of 480 at 96 DPI becomes 720 at 144.
  anchors_.Rescale(dpi_, dpi, font.Get(), suggested);
  // The old font is released only after Rescale has been given the new one. If none could be
  // created, font_ stays as it was.
  if (font) font_ = std::move(font);
  dpi_ = dpi;
  SetCaptionIcon(dpi);
}

INT_PTR AdvancedOptionsDialog::OnInitDialog() {
  dpi_ = WindowDpi(Window());
  SetCaptionIcon(dpi_);
  // The whole window with its borders, which is what ptMinTrackSize counts, taken before the user
  // can resize anything.
  RECT frame{};
  GetWindowRect(Window(), &frame);
  min_track_ = {frame.right - frame.left, frame.bottom - frame.top};
  anchors_.Init(Window());
  // Can run before the controls hold any values, because it looks at block_.
  EnableDependents();
  FillFormatCombo();
  TurnOnFileNameCompletion(GetDlgItem(Window(), IDC_ADV_LOG_FILENAME));
  TurnOnFileNameCompletion(GetDlgItem(Window(), IDC_ADV_METRICS_FILENAME));
  SetFocus(GetDlgItem(Window(), IDC_ADV_AUTO_REFRESH));
  return ExchangeDialog::OnInitDialog();
}

void AdvancedOptionsDialog::ChooseLogFile() {
  const std::array<FileFilterEntry, 1> entries = {{{LoadText(601), u"*.*"}}};  // "Log Filename"
  const Text filter = BuildFileFilter(entries);
  const TextView title = LoadText(10);  // "Choose the desired log filename"
  // A copy, so that cancelling the file dialog leaves block_ untouched.
  Text name = block_.LogFilename;
  // The log is only ever appended to: choosing an existing file overwrites nothing.
  if (!ChooseSaveFile(Window(), filter, title, u"txt", name, nullptr, false)) return;
  block_.LogFilename = name.substr(0, AppOptions::kMaxLogFilenameChars);
  // Refills every control, not just the name. This relies on OnCommand having read them into
  // block_ just before; otherwise edits made elsewhere in the dialog would jump back.
  DataExchange(1);
}

void AdvancedOptionsDialog::ChooseMetricsFile() {
  const std::array<FileFilterEntry, 1> entries = {{{LoadText(1651), u"*.prom"}}};  // "Metrics File"
  const Text filter = BuildFileFilter(entries);
  Text name = block_.MetricsFilename;
  // Replaced whole at every write: asking before overwriting would only ask twice.
  if (!ChooseSaveFile(Window(), filter, LoadText(1652), u"prom", name, nullptr, false)) return;
  // Cut to the same limit as the log file name, the most that ExchangeFileName can read back from
  // the field.
  block_.MetricsFilename = name.substr(0, AppOptions::kMaxLogFilenameChars);
  DataExchange(1);
}

INT_PTR AdvancedOptionsDialog::OnCommand(WORD code, WORD id, HWND control) {
  if (code == BN_CLICKED) {
    // Runs for any button, OK included, so block_ is current before the base class handles the
    // click. Cancel reads the controls too, which changes nothing for the caller without ApplyTo.
    // Typing alone does not come here: a typed number waits for the next click.
    DataExchange(0);
    EnableDependents();
    if (id == IDC_ADV_BROWSE) ChooseLogFile();
    if (id == IDC_ADV_METRICS_BROWSE) ChooseMetricsFile();
  }
  return ExchangeDialog::OnCommand(code, id, control);
}

}  // namespace ohm
