#include <cstdio>

#include "app/command_line_export.h"
#include "app/dash_standard_output.h"
#include "app/health_recording.h"
#include "app/linux_file_bytes.h"
#include "app/resume_detector_posix.h"
#include "app/stop_signals_posix.h"
#include "app/tool_loops_posix.h"
#include "app/tool_messages_posix.h"
#include "platform/file_name_bytes.h"
#include "platform/platform.h"
#include "platform/text_encoding.h"

namespace ohm {

namespace {

constexpr int kFallbackInterval = 60;  // seconds, when the .cfg file has no timer

// A log file that stops taking lines is said once, and again only after lines
// were written in between.
void SayLogFileProblem(const LogList& log, std::uint32_t& said) {
  if (log.LogFileProblemGeneration() == said) return;
  said = log.LogFileProblemGeneration();
  const LogFileWriter& file = log.LogFile();
  if (file.Problem().empty()) return;
  const TextView path = file.ProblemPath() == u"-" ? TextView() : TextView(file.ProblemPath());
  std::fprintf(stderr, "ohmbrook: %s: %s\n", path.empty() ? "standard output" : FileNameBytes(path).c_str(),
               ToUtf8(file.ProblemMessage()).c_str());
  std::fflush(stderr);
}

}  // namespace

int RunLogLoop(AppState& state, const ToolOptions& options) {
  DashStandardOutput files(FileSystem());
  Platform platform;
  platform.files = &files;
  ScopedPlatform scope(platform);

  state.Log.SetupLogList(nullptr);
  state.Info.SetupInfoList(nullptr);
  ExchangeSettings(state, SettingsStore::Direction::Read);
  state.Options.AddLogLinesToFile = 1;
  state.Options.LogFilename = options.LogFile;
  state.Log.BuildVisibleColumns();
  state.Log.LogFile().SetLinuxText(!WindowsFileBytesChosen());
  // A file that cannot be opened fails now, not silently at every line.
  if (!FileSystem().OpenForAppend(options.LogFile)) {
    return SayFileError(options.LogFile == u"-" ? TextView() : TextView(options.LogFile), FileSystem().LastError());
  }
  int interval = options.IntervalSeconds != 0 ? options.IntervalSeconds : state.Options.LogInfoTime;
  if (interval <= 0) interval = kFallbackInterval;

  InstallStopSignals();
  ResumeDetector sleep;
  std::int32_t event = kLogTimer;
  std::uint32_t problem_said = state.Log.LogFileProblemGeneration();
  while (!StopRequested()) {
    state.Log.AddLogEntries(event);
    RecordHealthOf(state.Log.Batteries());
    SayLogFileProblem(state.Log, problem_said);
    state.Log.ItemStorage().Clear();  // the file keeps the lines; memory need not
    WaitForKeyOrStop(std::int64_t{interval} * 1000, -1);
    event = sleep.Resumed() ? kLogResume : kLogTimer;
  }
  return 0;
}

}  // namespace ohm
