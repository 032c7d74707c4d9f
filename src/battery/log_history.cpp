/*
 * Sorts log entries into one series per battery for the chart. HistoryOfLogList turns each stored
 * row into a LogSample and hands it to the builder, which finds the battery from the entry's place
 * in its run, so rows must arrive in logged order.
 */
#include "battery/log_history.h"

#include "battery/battery_record.h"
#include "battery/log_list.h"
#include "platform/platform.h"

namespace ohm {

namespace {
constexpr std::int64_t kTicksPerSecond = 10000000;
}

void LogHistoryBuilder::Add(const LogSample& sample) {
  const bool same_run = sample.Time == run_time_ && sample.Event == run_event_;
  // Three entries with the same time and event go to batteries 0, 1 and 2; the next entry with
  // another time starts again at 0.
  next_battery_ = same_run ? next_battery_ + 1 : 0;
  run_time_ = sample.Time;
  run_event_ = sample.Event;
  if (next_battery_ >= kMaxChartBatteries) {
    ++history_.SkippedLines;
    return;
  }
  if (history_.Batteries.size() <= next_battery_) history_.Batteries.resize(next_battery_ + 1);
  history_.Batteries[next_battery_].push_back(sample);
  ++history_.UsableLines;
}

LogHistory HistoryOfLogList(const LogList& list) {
  LogHistory history;
  LogHistoryBuilder builder(history);
  const RowStorage& rows = list.ItemStorage();
  for (int i = 0; i < rows.Count(); ++i) {
    const auto& entry = static_cast<const LogEntry&>(rows.At(i));
    FileTime local;
    if (!SystemClock().UtcToLocal(entry.EventTime, local)) {
      builder.Skip();
      continue;
    }
    LogSample sample;
    // Dropping the fraction lets entries stamped milliseconds apart count as the same moment in
    // Add.
    sample.Time = static_cast<std::int64_t>(local.Value() / kTicksPerSecond);
    sample.Percent = entry.CapacityPercentValue;
    sample.RateKnown = static_cast<std::uint32_t>(entry.Rate) != BATTERY_UNKNOWN_RATE;
    sample.RateMw = sample.RateKnown ? entry.Rate : 0;
    sample.OnAc = (entry.PowerState & BATTERY_POWER_ON_LINE) != 0;
    sample.Event = entry.LogEventType;
    builder.Add(sample);
  }
  return history;
}

}  // namespace ohm
