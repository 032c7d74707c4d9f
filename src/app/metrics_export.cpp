/*
 * Joins the machine's metrics and those of its battery history into one text, then replaces the
 * named file with it or writes it to the standard output, reporting failure through SaveResult.
 */
#include "app/metrics_export.h"

#include "app/health_export.h"
#include "app/json_export.h"
#include "battery/battery_metrics.h"
#include "health/health_metrics.h"
#include "platform/platform.h"

namespace ohm {

SaveResult SaveMetricsOf(const MachineSnapshot& snapshot, TextView file_name, std::uint32_t interval_seconds) {
  std::string bytes = MachineMetrics(snapshot, interval_seconds);
  const HealthLoad history = LoadHealth();
  AppendHealthMetrics(snapshot, history.Batteries, bytes);
  Files& files = FileSystem();
  if (!file_name.empty()) {
    if (!files.ReplaceFileContents(file_name, bytes)) return SaveResult{false, files.LastError()};
    return SaveResult{};
  }
  // Reached only with an empty name; a null stream and a failed write both return the last error.
  std::unique_ptr<OutputFile> out = files.StandardOutput();
  if (!out || !out->Write(bytes.data(), bytes.size())) return SaveResult{false, files.LastError()};
  return SaveResult{};
}

SaveResult SaveMachineMetrics(TextView file_name, std::uint32_t interval_seconds) {
  MachineSnapshot snapshot;
  ReadSystemSnapshot(snapshot);
  return SaveMetricsOf(snapshot, file_name, interval_seconds);
}

}  // namespace ohm
