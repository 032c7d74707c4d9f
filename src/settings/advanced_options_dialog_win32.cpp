/*
 * Runs the advanced options dialog on a private copy of the options, block_. DataExchange moves
 * values between that copy and the controls, and each button click reads the controls into the
 * copy before the dependent controls are enabled from it. The caller's record changes only in
 * ApplyTo. OnInitDialog notes the starting frame size and sets up the anchors, which the size and
 * paint messages then use.
 */
#include "settings/advanced_options_dialog_win32.h"

#include <array>

#include "gui/control_utils_win32.h"
#include "gui/file_filter.h"
#include "gui/save_dialog_win32.h"
#include "lang/load_text.h"
#include "platform/win32/system_library_win32.h"
#include "res/resource_ids.h"

namespace ohm {

namespace {

// SHACF_FILESYSTEM | SHACF_AUTOSUGGEST_FORCE_ON
constexpr DWORD kFileNameCompletion = 0x10000001;

// File-name completion where the system has it; shlwapi.dll may lack the function.
void TurnOnFileNameCompletion(HWND edit) {
  HMODULE shlwapi = LoadSystemLibrary(L"shlwapi.dll");
  if (!shlwapi) return;
  using AutoComplete = HRESULT(WINAPI*)(HWND, DWORD);
  auto complete = reinterpret_cast<AutoComplete>(
      reinterpret_cast<void (*)()>(GetProcAddress(shlwapi, "SHAutoComplete")));
  if (complete) complete(edit, kFileNameCompletion);
  FreeLibrary(shlwapi);
}

}  // namespace

AdvancedOptionsDialog::AdvancedOptionsDialog(const AppOptions& options)
    : ExchangeDialog(IDD_ADVANCED_OPTIONS), block_(options) {}

void AdvancedOptionsDialog::ApplyTo(AppOptions& options) const {
  // Copied field by field, so options not edited here keep the value the caller's record has now,
  // even if it changed since the dialog was built. A newly edited option needs a line here and one
  // in DataExchange.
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
}

INT_PTR AdvancedOptionsDialog::DialogProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      // Size messages can arrive before OnInitDialog has called Init, when there is no layout to
      // apply.
      if (anchors_.Count() > 0) {
        anchors_.OnSize({{IDOK, Anchor::Corner},
                         {IDCANCEL, Anchor::Corner},
                         {IDC_ADV_LOG_FILENAME, Anchor::Width},
                         {IDC_ADV_BROWSE, Anchor::Right}});
      }
      break;
    case WM_PAINT:
      if (anchors_.Count() > 0) anchors_.PaintGrip();
      break;
    case WM_GETMINMAXINFO:
      // Not smaller than the template: every control keeps its room.
      if (min_track_.cx > 0) reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {min_track_.cx, min_track_.cy};
      break;
    default:
      break;
  }
  // The cases above only add to the handling: each message still goes on to the base class.
  return RouteDialogMessage(message, wparam, lparam);
}

void AdvancedOptionsDialog::DataExchange(int to_controls) {
  // A nonzero to_controls shows the copy in the controls; 0 reads the controls back into it.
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
  ExchangeEstimateMethod(to_controls);
}

void AdvancedOptionsDialog::ExchangeEstimateMethod(int to_controls) {
  if (to_controls) {
    // An unknown stored value shows as the rate choice: a 7 checks IDC_ADV_ESTIMATE_RATE.
    const int checked = block_.EstimateMethod == kEstimateFromCapacityChange ? IDC_ADV_ESTIMATE_CAPACITY
                                                                             : IDC_ADV_ESTIMATE_RATE;
    // This clears the whole id range before checking one, so the rate id must be the lower and no
    // other button's id may lie between the two.
    CheckRadioButton(Window(), IDC_ADV_ESTIMATE_RATE, IDC_ADV_ESTIMATE_CAPACITY, checked);
  } else if (IsDlgButtonChecked(Window(), IDC_ADV_ESTIMATE_CAPACITY) == BST_CHECKED) {
    // When neither button is checked, the copy keeps its earlier value.
    block_.EstimateMethod = kEstimateFromCapacityChange;
  } else if (IsDlgButtonChecked(Window(), IDC_ADV_ESTIMATE_RATE) == BST_CHECKED) {
    block_.EstimateMethod = kEstimateFromRate;
  }
}

void AdvancedOptionsDialog::EnableDependents() {
  // Any nonzero number counts as on, so a stored 2 enables the field as 1 does.
  EnableControl(*this, IDC_ADV_REFRESH_TIME, block_.AutoRefreshBatInfo != 0);
  EnableControl(*this, IDC_ADV_LOG_TIME, block_.AutoUpdateLog != 0);
  const bool to_file = block_.AddLogLinesToFile != 0;
  EnableControl(*this, IDC_ADV_LOG_FILENAME, to_file);
  EnableControl(*this, IDC_ADV_BROWSE, to_file);
  EnableControl(*this, IDC_ADV_LOG_FORMAT, to_file);
}

void AdvancedOptionsDialog::FillFormatCombo() {
  HWND combo = GetDlgItem(Window(), IDC_ADV_LOG_FORMAT);
  // The last argument is the report format of the entry, the same 2 or 4 that LogFileFormat holds.
  AddComboItem(combo, LoadText(502), 2);  // "Tab Delimited Text File"
  AddComboItem(combo, LoadText(507), 4);  // "Comma Delimited Text File"
}

INT_PTR AdvancedOptionsDialog::OnInitDialog() {
  RECT frame{};
  GetWindowRect(Window(), &frame);
  // Taken before the user can resize the window, so it is the template's size, which
  // WM_GETMINMAXINFO sets as the lower limit.
  min_track_ = {frame.right - frame.left, frame.bottom - frame.top};
  anchors_.Init(Window());
  // This works before any exchange with the controls, because it looks at the copy.
  EnableDependents();
  // The entries must be in place before a stored format can be shown as selected.
  FillFormatCombo();
  TurnOnFileNameCompletion(GetDlgItem(Window(), IDC_ADV_LOG_FILENAME));
  SetFocus(GetDlgItem(Window(), IDC_ADV_AUTO_REFRESH));
  return ExchangeDialog::OnInitDialog();
}

void AdvancedOptionsDialog::ChooseLogFile() {
  const std::array<FileFilterEntry, 1> entries = {{{LoadText(601), u"*.*"}}};  // "Log Filename"
  const Text filter = BuildFileFilter(entries);
  const TextView title = LoadText(10);  // "Choose the desired log filename"
  // Works on a separate text, so cancelling leaves the chosen file name unchanged.
  Text name = block_.LogFilename;
  // The log is only ever appended to: choosing an existing file overwrites nothing.
  if (!ChooseSaveFile(Window(), filter, title, u"txt", name, nullptr, false)) return;
  block_.LogFilename = name.substr(0, AppOptions::kMaxLogFilenameChars);
  // Rewrites all the controls, not only the name. No typing is lost, because OnCommand has just
  // read them into the copy.
  DataExchange(1);
}

INT_PTR AdvancedOptionsDialog::OnCommand(WORD code, WORD id, HWND control) {
  if (code == BN_CLICKED) {
    // This must come first, since the next two steps look only at the copy: without it, ticking
    // the log-to-file box would leave the file name disabled.
    DataExchange(0);
    EnableDependents();
    if (id == IDC_ADV_BROWSE) ChooseLogFile();
  }
  return ExchangeDialog::OnCommand(code, id, control);
}

}  // namespace ohm
