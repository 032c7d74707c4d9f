/*
 * Moves battery history between the ledger file and the outside. The two savers go through
 * LoadHealth, which turns the ledger into histories, and write nothing when that load fails.
 * Importing gathers the entries of all the reports first and merges them into the ledger
 * afterwards; ImportSummary then words the outcome.
 */
#include "app/health_export.h"

#include <memory>

#include "core/format.h"
#include "health/battery_report_import.h"
#include "health/health_chart.h"
#include "health/health_history.h"
#include "health/health_json.h"
#include "health/health_ledger_file.h"
#include "lang/load_text.h"
#include "platform/platform.h"

namespace ohm {

namespace {
// Windows' report of years of use stays under a few megabytes.
constexpr std::size_t kMaxReportBytes = 64u << 20;
constexpr std::uint32_t kImportedFormat = 1714;
constexpr std::uint32_t kNoBatteryFormat = 1715;
}  // namespace

HealthLoad LoadHealth() {
  HealthLoad load;
  Files& files = FileSystem();
  load.Path = LedgerPath(files);
  Ledger ledger;
  int error = 0;
  // An empty path skips the read, so the histories come from an empty ledger and no error is set.
  if (!load.Path.empty() && !ReadLedger(files, load.Path, ledger, error)) {
    load.Result = SaveResult{false, error};
    return load;
  }
  load.Batteries = HistoriesOf(ledger);
  return load;
}

SaveResult SaveHealthJson(TextView file_name) {
  const HealthLoad load = LoadHealth();
  if (!load.Result) return load.Result;
  return SaveBytes(file_name, HealthJson(load.Batteries));
}

SaveResult SaveHealthChart(TextView file_name) {
  const HealthLoad load = LoadHealth();
  if (!load.Result) return load.Result;
  return SaveBytes(file_name, HealthChartHtml(load.Batteries));
}

ImportOutcome ImportHistoryFiles(std::span<const Text> names) {
  ImportOutcome outcome;
  Files& files = FileSystem();
  std::vector<LedgerEntry> entries;
  for (const Text& name : names) {
    std::string bytes;
    if (!files.ReadFile(name, bytes, kMaxReportBytes)) {
      outcome.Result = SaveResult{false, files.LastError()};
      outcome.FailedPath = name;
      return outcome;
    }
    ImportedReport report = ReadBatteryReport(bytes);
    // No system error lies behind this, so Error is 0 and NotAReport tells the case apart from an
    // unreadable file.
    if (report.Kind == ReportKind::kNone) {
      outcome.Result = SaveResult{false, 0};
      outcome.NotAReport = true;
      outcome.FailedPath = name;
      return outcome;
    }
    if (report.Batteries == 0) outcome.NoBattery = true;
    // Periods counts what was read and Added what the merge appended, so the two can differ.
    outcome.Periods += report.Entries.size();
    for (LedgerEntry& entry : report.Entries) entries.push_back(std::move(entry));
  }
  if (entries.empty()) return outcome;
  const Text path = LedgerPath(files);
  const LedgerOutcome merged = MergeIntoLedger(files, path, entries, LedgerMerge::kImport);
  if (!merged.Ok) {
    outcome.Result = SaveResult{false, merged.Error};
    outcome.FailedPath = path;
    return outcome;
  }
  outcome.Added = merged.Appended;
  return outcome;
}

Text ImportSummary(const ImportOutcome& outcome, TextView file) {
  // NoBattery alone does not decide: a batteryless report read beside one with 12 periods still
  // gets the imported text, with 12.
  if (outcome.NoBattery && outcome.Periods == 0) return Format(LoadText(kNoBatteryFormat), file);
  return Format(LoadText(kImportedFormat), file, static_cast<int>(outcome.Periods), static_cast<int>(outcome.Added));
}

}  // namespace ohm
