// The input is the bytes of a file offered as a battery report. Besides
// crashes, hangs and stray reads, it traps when the result breaks what the
// importer promises, or changes when a UTF-8 byte-order mark is put before it.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "health/battery_report_import.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool Same(const ohm::ImportedReport& a, const ohm::ImportedReport& b) {
  if (a.Kind != b.Kind || a.SkippedRows != b.SkippedRows || a.Batteries != b.Batteries ||
      a.Entries.size() != b.Entries.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.Entries.size(); ++i) {
    const ohm::LedgerEntry& x = a.Entries[i];
    const ohm::LedgerEntry& y = b.Entries[i];
    if (x.Day != y.Day || x.DesignMwh != y.DesignMwh || x.FullMwh != y.FullMwh || x.CycleCount != y.CycleCount ||
        !ohm::SameIdentity(x.Battery, y.Battery) || x.Chemistry != y.Chemistry) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ohm::ImportedReport report = ohm::ReadBatteryReport(bytes);

  if (report.Kind == ohm::ReportKind::kNone) {
    Check(report.Entries.empty() && report.SkippedRows == 0 && report.Batteries == 0);
  }
  if (report.Batteries == 0) Check(report.Entries.empty());
  std::set<std::tuple<std::int32_t, std::uint32_t, std::uint32_t, std::int32_t>> seen;
  for (const ohm::LedgerEntry& e : report.Entries) {
    Check(e.FullMwh > 0);
    Check(e.CycleCount == ohm::kUnknownCycles || e.CycleCount > 0);
    Check(seen.insert({e.Day, e.DesignMwh, e.FullMwh, e.CycleCount}).second);
    Check(ohm::SameIdentity(e.Battery, report.Entries.front().Battery));
  }

  const bool has_bom = bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
                       bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (!has_bom) Check(Same(report, ohm::ReadBatteryReport("\xEF\xBB\xBF" + std::string(bytes))));
  return 0;
}
