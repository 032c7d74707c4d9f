// The battery history out of the program and into it: `--health` and
// "/shealth FILE" as JSON, the chart page, and the import of Windows'
// battery report ("/importhistory FILE", `--import-history FILE...`).
#pragma once

#include <span>
#include <vector>

#include "core/text.h"
#include "health/ledger_entry.h"
#include "itemlist/report_writer.h"

namespace ohm {

struct HealthLoad {
  std::vector<BatteryHistory> Batteries;
  Text Path;        // the ledger's file
  SaveResult Result;
};

// The user's ledger as histories with their forecasts; a missing file is an
// empty history.
HealthLoad LoadHealth();

SaveResult SaveHealthJson(TextView file_name);
SaveResult SaveHealthChart(TextView file_name);

struct ImportOutcome {
  SaveResult Result;
  Text FailedPath;           // the file that failed: unreadable, or no report
  bool NotAReport = false;   // the file is neither form of the report
  bool NoBattery = false;    // a report of a machine without a battery
  std::size_t Periods = 0;   // history periods read from the reports
  std::size_t Added = 0;     // lines the ledger gained
};

// Reads every file first: when one is unreadable or no report, the ledger
// stays untouched. Then appends their periods in one write.
ImportOutcome ImportHistoryFiles(std::span<const Text> files);

// What the import says on success (or of a report without a battery), one line a file.
Text ImportSummary(const ImportOutcome& outcome, TextView file);

}  // namespace ohm
