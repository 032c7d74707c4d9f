#include "app/app_roads_win32.h"

#include <windows.h>
#include <objbase.h>

#include <string>

#include "app/chart_export.h"
#include "app/command_line_export.h"
#include "app/command_line_usage.h"
#include "app/health_export.h"
#include "app/health_recording.h"
#include "app/main_window_win32.h"
#include "core/format.h"
#include "gui/error_box_win32.h"
#include "lang/language_settings.h"
#include "lang/language_writer.h"
#include "lang/load_text.h"
#include "platform/platform.h"
#include "settings/machine_defaults_win32.h"

namespace ohm {

namespace {

bool IsValid(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }

// A GUI program has no console of its own: its standard handles are either
// inherited through redirection or, from a command prompt, those of the
// parent's console once attached to it.
void ConnectStandardHandles() {
  const bool has_output = IsValid(GetStdHandle(STD_OUTPUT_HANDLE));
  const bool has_error = IsValid(GetStdHandle(STD_ERROR_HANDLE));
  if ((has_output && has_error) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  auto open_console = [] {
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  };
  if (!has_output) SetStdHandle(STD_OUTPUT_HANDLE, open_console());
  if (!has_error) SetStdHandle(STD_ERROR_HANDLE, open_console());
}

// A console shows UTF-16 as it is; a pipe or file gets the ANSI bytes.
void WriteText(HANDLE handle, TextView text) {
  DWORD written = 0;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.data()), static_cast<DWORD>(text.size()), &written,
                  nullptr);
  } else {
    std::string bytes = Ansi().Encode(text);
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
}

// The error goes to standard error when there is one; a box nobody sees
// would hold a scripted export for ever.
void ReportFileError(TextView file_name, int code) {
  const Text text = FileErrorReportText(file_name, code);
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (IsValid(error)) {
    WriteText(error, text);
  } else {
    ShowMessageBox(nullptr, W(text), L"Error", MB_ICONWARNING | MB_OK);
  }
}

// What an import says goes to standard output, or standard error when it
// failed; a box when the program has neither.
void SayText(TextView text, bool failed) {
  HANDLE stream = GetStdHandle(failed ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (IsValid(stream)) {
    WriteText(stream, Text(text) + u"\r\n");
  } else {
    ShowMessageBox(nullptr, W(Text(text)), L"Ohmbrook", (failed ? MB_ICONWARNING : MB_ICONINFORMATION) | MB_OK);
  }
}

int ImportHistory(TextView file_name) {
  const Text file(file_name);
  const ImportOutcome outcome = ImportHistoryFiles({&file, 1});
  if (outcome.NotAReport) {
    SayText(Format(LoadText(1713), file), true);
    return 1;
  }
  if (!outcome.Result) {
    ReportFileError(outcome.FailedPath, outcome.Result.Error);
    return 1;
  }
  SayText(ImportSummary(outcome, file), false);
  return 0;
}

}  // namespace

bool WindowsRoads::AnswerUsage(int& exit_code) {
  // Measured before a console is attached: "" means a pipe or a file, not the window of a prompt.
  const bool has_output = IsValid(GetStdHandle(STD_OUTPUT_HANDLE));
  const UsageCheck check = CheckUsage(command_line_, has_output);
  if (check.Verdict == UsageVerdict::kRun) return false;
  LoadLanguageFile();
  ConnectStandardHandles();
  const bool help = check.Verdict == UsageVerdict::kHelp;
  exit_code = help ? 0 : kUsageErrorExitCode;
  const Text problem = help ? Text() : UsageProblemText(command_line_, check) + u"\r\n\r\n";
  HANDLE stream = GetStdHandle(help ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (IsValid(stream)) {
    WriteText(stream, problem + UsageText(UsageLayout::kStream));
  } else {
    ShowMessageBox(nullptr, W(problem + UsageText(UsageLayout::kMessageBox)), L"Ohmbrook",
                   help ? MB_ICONINFORMATION | MB_OK : MB_ICONWARNING | MB_OK);
  }
  return true;
}

int WindowsRoads::PrintVersion() {
  ConnectStandardHandles();
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsValid(output)) WriteText(output, Text(kVersionLine) + u"\r\n");
  return 0;
}

int WindowsRoads::SaveLanguageFile() {
  ::ohm::SaveLanguageFile();
  return 0;
}

void WindowsRoads::LoadLanguageFile() { ::ohm::LoadLanguageFile(); }

bool WindowsRoads::RunCommandLineExport(int& exit_code) {
  const int chart = FindChartRequest(command_line_);
  if (chart >= 0) {
    ConnectStandardHandles();
    const ChartOutcome outcome = RunChartExport(state_, TextView(), command_line_.ArgumentAt(chart));
    exit_code = outcome.Result ? 0 : 1;
    if (outcome.NothingToChart) {
      HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
      if (IsValid(error)) {
        WriteText(error, Text(LoadText(1453)) + u"\r\n");
      } else {
        MessageBoxW(nullptr, W(LoadText(1453)), W(LoadText(1440)), MB_ICONWARNING);
      }
    } else if (!outcome.Result) {
      ReportFileError(outcome.FailedPath, outcome.Result.Error);
    }
    return true;
  }
  const ExportRequest request = FindExportRequest(command_line_);
  if (request.Format == 0) return false;
  ConnectStandardHandles();
  if (request.Format == kImportHistory) {
    exit_code = ImportHistory(command_line_.ArgumentAt(request.FileNameIndex));
    return true;
  }
  if (request.Format == kHealthExport) {
    const TextView file_name = command_line_.ArgumentAt(request.FileNameIndex);
    const SaveResult result = SaveHealthJson(file_name);
    if (!result) ReportFileError(file_name, result.Error);
    exit_code = result ? 0 : 1;
    return true;
  }
  StartHealthRecording(SettingsKeepBatteryHistory());
  ExportOutcome outcome = ohm::RunCommandLineExport(state_);
  exit_code = 0;
  if (!outcome.Result) {
    ReportFileError(command_line_.ArgumentAt(FindExportRequest(command_line_).FileNameIndex), outcome.Result.Error);
    exit_code = 1;
  }
  return true;
}

int WindowsRoads::RunWindow() {
  CoInitialize(nullptr);
  ReadMachineDefaults(state_.Defaults);
  state_.Options = state_.Defaults;  // what a run without a settings file sees
  {
    MainWindow window(state_);
    // Without a window the loop would wait for ever.
    if (window.Create()) {
      window.ShowAtStart();
      RunMessageLoop(window.Window());
    }
  }
  CoUninitialize();
  return 0;
}

}  // namespace ohm
