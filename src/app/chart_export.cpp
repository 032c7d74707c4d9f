/*
 * Charts a log file without a window. The list pages are set up first, then the settings are read
 * into them, and only then are the visible columns built, because the log is parsed by those
 * columns. An early return leaves in the outcome what the caller needs to word the failure.
 */
#include "app/chart_export.h"

#include <string>

#include "battery/log_chart_report.h"
#include "battery/log_line_parser.h"
#include "platform/platform.h"

namespace ohm {

namespace {
// Years of a log kept every few seconds; a larger file is charted from its start.
constexpr std::size_t kMaxLogBytes = std::size_t{1} << 30;
}  // namespace

int FindChartRequest(const CommandLine& command_line) {
  const int index = command_line.FindArgument(u"/schart");
  // As the last argument the option has no file name and counts as absent.
  return index >= 0 && index + 1 < command_line.Count() ? index + 1 : -1;
}

ChartOutcome RunChartExport(AppState& state, TextView log_file, TextView out_file) {
  ChartOutcome outcome;
  state.Log.SetupLogList(nullptr);
  state.Info.SetupInfoList(nullptr);
  // The settings are read even under "/nosaveload", since the log's name and columns come from
  // them.
  state.SettingsDisabled = false;
  ExchangeSettings(state, SettingsStore::Direction::Read);
  state.Log.BuildVisibleColumns();
  const Text path(log_file.empty() ? TextView(state.Options.LogFilename) : log_file);
  std::string bytes;
  if (path.empty()) {
    outcome.NothingToChart = true;
    outcome.Result.Ok = false;
    return outcome;
  }
  if (!FileSystem().ReadFile(path, bytes, kMaxLogBytes)) {
    outcome.Result = SaveResult{false, FileSystem().LastError()};
    outcome.FailedPath = path;
    return outcome;
  }
  LogHistory history = ReadLogHistory(bytes, state.Log.VisibleColumns());
  if (history.UsableLines == 0) {
    outcome.NothingToChart = true;
    outcome.Result.Ok = false;
    return outcome;
  }
  outcome.Result = WriteChartReport(history, out_file);
  if (!outcome.Result) outcome.FailedPath.assign(out_file);
  return outcome;
}

}  // namespace ohm
