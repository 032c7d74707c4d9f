// The battery log page: one row per battery for every logged event, and the
// optional log file that receives each new row as a line.
#pragma once

#include <cstdint>

#include "battery/battery_set.h"
#include "battery/log_file_writer.h"
#include "itemlist/row_page_list.h"

namespace ohm {

class BatteryDevices;
class Clock;

// The kinds of logged event; the text of each is string 1300 + code.
enum LogEventType : std::int32_t {
  kLogTimer = 1,
  kLogSuspend = 2,
  kLogResume = 3,
  kLogResumeCritical = 4,
  kLogLowBattery = 5,
};

class LogEntry final : public ListItem {
 public:
  const char16_t* GetText(int column, std::span<char16_t> buffer) const override;
  TextView GetTextView(int column, std::span<char16_t> buffer) const override;
  int Compare(int column, const ListItem& other) const override;

  FileTime EventTime;  // UTC
  std::int32_t LogEventType = 0;
  std::uint32_t Capacity = 0;
  std::uint32_t PowerState = 0;
  double CapacityPercentValue = 0.0;  // kNoPercent when unknown
  std::uint32_t Voltage = 0;          // or BATTERY_UNKNOWN_VOLTAGE
  std::int32_t Rate = 0;              // or kUnknownRate
  bool Relative = false;              // capacity in relative units, never in mAh
  std::uint32_t ChargeMicroAh = 0;    // a charge battery's own, which mAh shows; 0: none
};

class LogList : public RowPageList<LogEntry> {
 public:
  void SetupLogList(std::unique_ptr<ListViewPort> control);
  void SetBatterySource(BatteryDevices* devices, Clock* clock) {
    devices_ = devices;
    clock_ = clock;
  }

  // Reads the batteries and adds one row per battery, appending each to the log file.
  void AddLogEntries(std::int32_t event_type);
  // Appends the entry to the log file when the options ask for it, in the
  // file's own encoding (see battery/log_file_writer.h).
  void AppendLogFileLine(const LogEntry& entry);
  // Why log lines do not reach the file, for the status bar; empty while they
  // do. Set by the first failed line and cleared by the next written one.
  const Text& LogFileProblem() const { return log_file_.Problem(); }
  // Moves when such a problem starts and when it ends: a window that keeps
  // the value it last saw knows when to show the text or take it away.
  std::uint32_t LogFileProblemGeneration() const { return log_file_.ProblemGeneration(); }
  const LogFileWriter& LogFile() const { return log_file_; }
  // The batteries as the last log entries read them.
  const BatterySet& Batteries() const { return batteries_; }
  LogFileWriter& LogFile() { return log_file_; }

 private:
  TextView ColumnSample(int column, std::span<char16_t> buffer) override;

  BatterySet batteries_;
  LogFileWriter log_file_;
  BatteryDevices* devices_ = nullptr;
  Clock* clock_ = nullptr;
};

}  // namespace ohm
