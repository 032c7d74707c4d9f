// Every user option of the program, holding its default from construction on,
// so that a run without a settings file sees the defaults.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace ohm {

// How the information page estimates its times: from the battery's rate,
// smoothed, or (any other stored value falls back to the first) from the
// capacity change over more than 30 seconds.
inline constexpr std::int32_t kEstimateFromRate = 0;
inline constexpr std::int32_t kEstimateFromCapacityChange = 1;

struct AppOptions {
  std::int32_t ShowGridLines = 0;
  std::int32_t ShowInfoTip = 1;
  std::int32_t SaveFilterIndex = 0;
  std::int32_t DisplayMode = 1;  // 1 the information page, anything else the log page
  std::int32_t TrayIcon = 0;
  std::int32_t MarkOddEvenRows = 0;
  std::int32_t StartAsHidden = 0;
  std::int32_t AutoScrollDown = 0;
  std::int32_t AlwaysOnTop = 0;
  std::int32_t ShowCapacityInmAh = 0;
  std::int32_t DarkMode = 0;  // 0 follows Windows' app mode, 1 light, 2 dark
  // From here to LogFileFormat: the block that the advanced options edit as a whole.
  std::int32_t AutoRefreshBatInfo = 1;
  std::int32_t AutoUpdateLog = 1;
  std::int32_t BatInfoRefreshTime = 10;  // seconds, 0 = no timer
  std::int32_t LogInfoTime = 60;         // seconds, 0 = no timer
  std::int32_t LogSuspend = 1;
  std::int32_t LogResume = 1;
  std::int32_t LogResumeCritical = 1;
  std::int32_t LogLowBattery = 1;
  std::int32_t AddLogLinesToFile = 0;
  Text LogFilename;  // at most kMaxLogFilenameChars
  std::int32_t LogFileFormat = 2;  // report format 2 (tab) or 4 (comma)
  std::int32_t EstimateMethod = kEstimateFromRate;
  // The Prometheus text of the batteries, rewritten on the log timer.
  std::int32_t WriteMetricsFile = 0;
  Text MetricsFilename;  // at most kMaxLogFilenameChars
  // Alerts from the tray icon (Linux: --notify).
  std::int32_t AlertLow = 1;
  std::int32_t AlertCritical = 1;
  std::int32_t AlertChargedPercent = 0;  // 0: off
  std::int32_t AlertLimitReached = 1;
  // The battery history: a line a battery a day of what it can hold.
  std::int32_t KeepBatteryHistory = 1;

  static constexpr std::size_t kMaxLogFilenameChars = kPathChars - 1;
};

// On becomes off, whatever number made it on (a hand-edited 2 as well).
inline void ToggleOption(std::int32_t& flag) { flag = flag != 0 ? 0 : 1; }

// The process-wide options that row formatting reads. The owner installs its
// record; until then (and in code without an owner) the defaults are seen.
const AppOptions& ProcessOptions();
void SetProcessOptions(const AppOptions* options);

}  // namespace ohm
