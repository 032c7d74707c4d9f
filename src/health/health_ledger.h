// The battery history's text: a line a battery a day of what it could hold,
// tab-separated, UTF-8, oldest first as written:
//   2027-01-04<TAB>maker<TAB>name<TAB>serial<TAB>design mWh<TAB>full mWh<TAB>cycles<TAB>chemistry
// Cycles and chemistry may be empty; lines that begin with '#' are remarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "health/ledger_entry.h"

namespace ohm {

inline constexpr std::string_view kLedgerHeader =
    "# Ohmbrook battery history: UTC date, manufacturer, name, serial, design mWh, full-charge mWh, cycle count, "
    "chemistry\n";

// A battery of the ledger, as its first line names it.
struct LedgerBattery {
  BatteryIdentity Battery;
  Text Chemistry;
  std::string Key;  // its three names as the file writes them, for matching lines without decoding them
};

struct LedgerLine {
  std::uint32_t Battery = 0;  // index into Ledger::Batteries
  HealthSample Sample;
};

struct Ledger {
  std::vector<LedgerBattery> Batteries;
  std::vector<LedgerLine> Lines;  // in the file's order
  std::size_t Unreadable = 0;     // lines that are no ledger line; kept in the file
  bool TornEnd = false;           // the last line has no line end: cut by a power loss
  bool Empty = true;              // the file holds no byte
};

// Reads the file's bytes; every line that is not a ledger line is counted.
void ParseLedger(std::string_view bytes, Ledger& ledger);

// The battery's index, or -1 when the ledger has no line of it.
int FindLedgerBattery(const Ledger& ledger, const BatteryIdentity& battery);
// Its last line in the file's order; null when it has none.
const HealthSample* LastSampleOf(const Ledger& ledger, int battery);
// Whether it has the period already: a line that day, or among the first
// `earlier` lines (those before this import) the same figures a day before
// or after. Windows' report dates a period by its end in UTC in its XML
// form and by the local day in its HTML form, which can differ by one.
bool HasPeriod(const Ledger& ledger, int battery, const HealthSample& period, std::size_t earlier);

enum class RecordDecision : std::uint8_t {
  kRecord,
  kSameDay,      // the battery has a line for this day (or a later one: a clock set back)
  kUnchanged,    // nothing moved by 0.5 % of design, and its last line is under 30 days old
  kImplausible,  // no design, or a full charge outside 20..150 % of it
};

// Whether a read of the battery makes a new line, given its last one.
RecordDecision DecideRecord(const HealthSample* last, const HealthSample& now);
// Full charge within 20..150 % of a known design.
bool PlausibleSample(const HealthSample& sample);

// The three names as a line holds them, tab-separated.
std::string LedgerKeyOf(const BatteryIdentity& battery);

// Appends the line with its line end; tabs and line ends in names become blanks.
void AppendLedgerLine(const LedgerEntry& entry, std::string& out);

}  // namespace ohm
