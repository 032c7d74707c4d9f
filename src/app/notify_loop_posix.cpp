#include <cstdio>
#include <string>
#include <vector>

#include "app/alert_watch.h"
#include "app/desktop_notifications_posix.h"
#include "app/json_export.h"
#include "app/resume_detector_posix.h"
#include "app/smoothed_snapshots_posix.h"
#include "app/stop_signals_posix.h"
#include "app/tool_loops_posix.h"
#include "app/tool_messages_posix.h"

namespace ohm {

namespace {

constexpr int kFallbackInterval = 60;  // seconds, when the .cfg file has no timer
// The levels of a Linux machine, which has no power plan to ask.
constexpr int kLinuxLowPercent = 10;
constexpr int kLinuxCriticalPercent = 5;

const char* IconOf(AlertKind kind) {
  switch (kind) {
    case AlertKind::kCritical: return "battery-caution";
    case AlertKind::kLow:
    case AlertKind::kDeviceLow: return "battery-low";
    default: return "battery-full-charged";
  }
}

}  // namespace

int RunNotifyLoop(AppState& state, const ToolOptions& options) {
  state.Log.SetupLogList(nullptr);
  state.Info.SetupInfoList(nullptr);
  ExchangeSettings(state, SettingsStore::Direction::Read);
  int interval = options.IntervalSeconds;
  if (interval == 0) interval = state.Options.LogInfoTime > 0 ? state.Options.LogInfoTime : kFallbackInterval;
  const AlertLevels levels = AlertLevelsOf(state.Options, kLinuxLowPercent, kLinuxCriticalPercent);

  DesktopNotifications notifications;
  std::string why;
  if (!notifications.Open(why)) return SayProblem("--notify: " + why, 1);
  InstallStopSignals();
  SmoothedSnapshots reads;
  AlertWatch watch;
  MachineSnapshot snapshot;
  std::vector<Alert> fired;
  bool failing = false;
  while (!StopRequested()) {
    reads.Read(snapshot);  // times from the smoothed rate, as --watch shows them
    fired.clear();
    watch.Update(snapshot, levels, fired);
    for (const Alert& alert : fired) {
      const std::string summary = ToUtf8(AlertSummary(alert));
      const std::string body = ToUtf8(AlertBody(alert));
      // A line for the journal, whatever the desktop does with it.
      std::printf("%s: %s\n", summary.c_str(), body.c_str());
      std::fflush(stdout);
      const bool shown = notifications.Show(summary, body, alert.Kind == AlertKind::kCritical, IconOf(alert.Kind), why);
      // A server that stops answering is said once, and again after it came back.
      if (!shown && !failing) SayProblem("--notify: " + why, 1);
      failing = !shown;
    }
    WaitForKeyOrStop(std::int64_t{interval} * 1000, -1);
  }
  return 0;
}

}  // namespace ohm
