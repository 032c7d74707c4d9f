#include <cstdio>

#include "app/json_export.h"
#include "app/metrics_export.h"
#include "app/resume_detector_posix.h"
#include "app/smoothed_snapshots_posix.h"
#include "app/stop_signals_posix.h"
#include "app/tool_loops_posix.h"
#include "app/tool_messages_posix.h"
#include "platform/platform.h"

namespace ohm {

namespace {

constexpr int kFallbackInterval = 60;  // seconds, when the .cfg file has no timer

int IntervalOf(AppState& state, const ToolOptions& options) {
  if (options.IntervalSeconds != 0) return options.IntervalSeconds;
  state.Log.SetupLogList(nullptr);
  state.Info.SetupInfoList(nullptr);
  ExchangeSettings(state, SettingsStore::Direction::Read);
  return state.Options.LogInfoTime > 0 ? state.Options.LogInfoTime : kFallbackInterval;
}

}  // namespace

int RunMetricsLoop(AppState& state, const ToolOptions& options) {
  const int interval = IntervalOf(state, options);
  InstallStopSignals();
  SmoothedSnapshots reads;
  MachineSnapshot snapshot;
  bool first = true;
  bool failing = false;
  while (!StopRequested()) {
    reads.Read(snapshot);  // times from the smoothed rate, as --watch shows them
    const SaveResult result = SaveMetricsOf(snapshot, options.MetricsFile, static_cast<std::uint32_t>(interval));
    // A file that cannot be written at the start fails the run; later, a
    // failure is said once, and again only after a write got through.
    if (!result && first) return SayFileError(options.MetricsFile, result.Error);
    if (!result && !failing) SayFileError(options.MetricsFile, result.Error);
    failing = !result;
    first = false;
    WaitForKeyOrStop(std::int64_t{interval} * 1000, -1);
  }
  return 0;
}

}  // namespace ohm
