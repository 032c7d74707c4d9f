// Reading the capacity history out of Windows' battery report
// (powercfg /batteryreport, its XML and its HTML form) as ledger entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "health/ledger_entry.h"

namespace ohm {

enum class ReportKind : std::uint8_t { kNone, kXml, kHtml };

struct ImportedReport {
  ReportKind Kind = ReportKind::kNone;  // kNone: the bytes are neither form of the report
  std::vector<LedgerEntry> Entries;     // one per history period kept, in the report's order
  std::size_t SkippedRows = 0;          // periods without a full-charge capacity, unreadable
                                        // ones, all of a report that names no battery
  std::size_t Batteries = 0;            // batteries the report names
};

// The bytes of the file as read: UTF-8 (with or without a byte-order mark)
// or UTF-16 with one. Each period is dated by its last day; the XML gives it
// in UTC, the HTML as the machine's local date. A period whose day and
// figures repeat an earlier one is left out (weekly and daily periods overlap).
ImportedReport ReadBatteryReport(std::string_view bytes);

}  // namespace ohm
