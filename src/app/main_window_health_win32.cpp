// The main window's side of the battery history: what its reads leave in
// it, the health page, its chart, and the import of Windows' own report.
#include <windows.h>

#include "app/health_export.h"
#include "app/health_recording.h"
#include "app/main_window_win32.h"
#include "core/format.h"
#include "gui/error_box_win32.h"
#include "gui/file_filter.h"
#include "gui/save_dialog_win32.h"
#include "gui/window_utils_win32.h"
#include "lang/load_text.h"
#include "platform/win32/hidden_process_win32.h"

namespace ohm {

namespace {

// Numbers for LoadText. The values put into a Format text go in by position: kTooLongFormat, for
// one, takes the program first and the seconds second, so a changed text must keep that order.
constexpr std::uint32_t kNotAReportFormat = 1713;
constexpr std::uint32_t kReportName = 1741;
constexpr std::uint32_t kNotRunFormat = 1742;
constexpr std::uint32_t kNoReportFormat = 1743;
constexpr std::uint32_t kTooLongFormat = 1744;
constexpr std::uint32_t kHistoryProblemFormat = 1745;
constexpr std::uint32_t kHtmlFile = 1746;
constexpr std::uint32_t kSaveTitle = 7;
// powercfg takes a few seconds; a hung one must not keep the window for ever.
constexpr int kReportLimitSeconds = 60;

// The recorder takes a plain function: the window it speaks to.
MainWindow* g_health_window = nullptr;

Text ErrorLine(TextView path, int error) { return Format(u"%s: %s", path, OneLineErrorMessage(error)); }

Text PowercfgPath() {
  wchar_t path[MAX_PATH] = {};
  // The count includes the ending null, and a count above MAX_PATH is the size that would have
  // been needed: 260 still fits, 261 falls back to the bare name.
  const DWORD n = ExpandEnvironmentStringsW(L"%SystemRoot%\\System32\\powercfg.exe", path, MAX_PATH);
  return n > 0 && n <= MAX_PATH ? Text(U(path)) : Text(u"powercfg.exe");
}

// Makes the report into `report`; the sentence of what failed, or empty.
Text MakeBatteryReport(const Text& report) {
  const Text program = PowercfgPath();
  // Both paths are quoted because a folder name may contain spaces.
  const Text line = Format(u"\"%s\" /batteryreport /xml /output \"%s\"", program, report);
  const HiddenRun run = RunHidden(program, line, kReportLimitSeconds * 1000);
  if (run.Error != 0) return Format(LoadText(kNotRunFormat), program, OneLineErrorMessage(static_cast<int>(run.Error)));
  if (run.TimedOut) return Format(LoadText(kTooLongFormat), program, kReportLimitSeconds);
  // An exit code of 0 is not enough: the report must also exist, or the import would have nothing
  // to read.
  if (run.ExitCode != 0 || GetFileAttributesW(W(report)) == INVALID_FILE_ATTRIBUTES) {
    return Format(LoadText(kNoReportFormat), program, run.ExitCode);
  }
  return Text();
}

}  // namespace

void MainWindow::StartHealth() {
  g_health_window = this;
  // The sayer is set before recording starts, so that a problem met while starting already reaches
  // the window. StopHealth undoes the steps in reverse.
  SetHealthProblemSayer(&MainWindow::SayHealthProblem);
  StartHealthRecording(options_.KeepBatteryHistory != 0);
}

void MainWindow::StopHealth() {
  // A window that is not the registered one must not stop the recording, and a second call finds
  // nullptr here and does nothing.
  if (g_health_window != this) return;
  StopHealthRecording();
  SetHealthProblemSayer(nullptr);
  g_health_window = nullptr;
}

// A static function, as the recorder takes no object: it finds the window through
// `g_health_window` and does nothing once StopHealth has cleared it.
void MainWindow::SayHealthProblem(TextView path, int error) {
  MainWindow* window = g_health_window;
  if (!window) return;
  window->health_problem_.Failed(path, error, LoadText(kHistoryProblemFormat));
  window->RequestStateUpdate();
}

// The page is filled with what was loaded even when the load reports an error; the error goes to
// the status bar, with no box to interrupt the user.
void MainWindow::ReloadHealthPage() {
  HealthLoad load = LoadHealth();
  state_.Health.Fill(std::move(load.Batteries));
  if (!load.Result) status_bar_.SetMessage(ErrorLine(load.Path, load.Result.Error));
  RequestStateUpdate();
}

void MainWindow::OpenHealthChart() {
  const FileFilterEntry entries[] = {{LoadText(kHtmlFile), u"*.htm;*.html"}};
  Text path;
  if (!ChooseSaveFile(Window(), BuildFileFilter(entries), LoadText(kSaveTitle), u"html", path, nullptr, true)) return;
  const SaveResult result = SaveHealthChart(path);
  if (!result) {
    ShowErrorBox(static_cast<DWORD>(result.Error), Window());
    return;
  }
  OpenWithShell(Window(), path);
}

void MainWindow::ImportWindowsBatteryReport() {
  wchar_t folder[MAX_PATH] = {};
  wchar_t scratch[MAX_PATH] = {};
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"obr", 0, scratch)) {
    ShowErrorBox(0, Window());
    return;
  }
  // The unique name made above, with the extension the report is written under.
  const Text report = Text(U(scratch)) + u".xml";
  // Making the report blocks this thread, for up to kReportLimitSeconds, so the wait cursor is
  // shown meanwhile.
  HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  Text said = MakeBatteryReport(report);
  bool failed = !said.empty();
  if (!failed) {
    const ImportOutcome outcome = ImportHistoryFiles({&report, 1});
    const Text name = LoadText(kReportName);
    failed = !outcome.Result;
    // A file that is no report has its own sentence, so it is tested before the general failure.
    if (outcome.NotAReport) {
      said = Format(LoadText(kNotAReportFormat), name);
    } else if (failed) {
      said = ErrorLine(outcome.FailedPath, outcome.Result.Error);
    } else {
      said = ImportSummary(outcome, name);
    }
  }
  // There are two files to remove: the report and the empty one that was created to reserve the
  // name.
  DeleteFileW(W(report));
  DeleteFileW(scratch);
  SetCursor(before);
  // When another page is in view nothing is reloaded: SwitchPage does it when the health page is
  // next opened.
  if (options_.DisplayMode == 3) ReloadHealthPage();
  ShowMessageBox(Window(), W(said), L"Ohmbrook", (failed ? MB_ICONWARNING : MB_ICONINFORMATION) | MB_OK);
}

}  // namespace ohm
