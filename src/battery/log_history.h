// A battery log as the chart reads it: the entries of each battery in time
// order, from the log file or from the rows of the log page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ohm {

class LogList;

struct LogSample {
  std::int64_t Time = 0;      // local time, whole seconds since 1601
  double Percent = -1.0;      // below 0 when unknown
  std::int32_t RateMw = 0;    // negative while discharging
  bool RateKnown = false;
  bool OnAc = false;
  std::int32_t Event = 0;     // LogEventType; 0 when the text was not one of ours
};

// Lines beyond this many batteries at one moment are not charted.
inline constexpr std::size_t kMaxChartBatteries = 8;

struct LogHistory {
  std::vector<std::vector<LogSample>> Batteries;
  std::size_t UsableLines = 0;
  std::size_t SkippedLines = 0;
};

// Sorts consecutive entries into batteries. An event logs one line per
// battery in enumeration order, all with the same moment and kind, so the
// n-th entry of such a run belongs to battery n.
class LogHistoryBuilder {
 public:
  explicit LogHistoryBuilder(LogHistory& history) : history_(history) {}
  void Add(const LogSample& sample);
  void Skip() { ++history_.SkippedLines; }

 private:
  LogHistory& history_;
  std::size_t next_battery_ = 0;
  std::int64_t run_time_ = -1;
  std::int32_t run_event_ = -1;
};

// The rows of the log page in the order they were logged.
LogHistory HistoryOfLogList(const LogList& list);

}  // namespace ohm
