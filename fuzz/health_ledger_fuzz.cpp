// Arbitrary bytes as the battery history file: every line is either read or
// counted as unreadable, what is read writes back to a line that reads the
// same, and the histories and forecasts of it hold no value out of range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "health/health_history.h"
#include "health/health_ledger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ohm::Ledger ledger;
  ohm::ParseLedger(bytes, ledger);
  std::size_t lines = 0;
  for (char c : bytes) lines += c == '\n' ? 1 : 0;
  if (ledger.Lines.size() + ledger.Unreadable > lines) std::abort();

  std::string written;
  for (const ohm::LedgerLine& line : ledger.Lines) {
    const ohm::LedgerBattery& battery = ledger.Batteries.at(line.Battery);
    ohm::LedgerEntry entry;
    entry.Day = line.Sample.Day;
    entry.Battery = battery.Battery;
    entry.Chemistry = battery.Chemistry;
    entry.DesignMwh = line.Sample.DesignMwh;
    entry.FullMwh = line.Sample.FullMwh;
    entry.CycleCount = line.Sample.CycleCount;
    ohm::AppendLedgerLine(entry, written);
  }
  ohm::Ledger again;
  ohm::ParseLedger(written, again);
  if (again.Lines.size() != ledger.Lines.size() || again.Unreadable != 0) std::abort();
  for (std::size_t i = 0; i < again.Lines.size(); ++i) {
    const ohm::HealthSample& a = ledger.Lines[i].Sample;
    const ohm::HealthSample& b = again.Lines[i].Sample;
    if (a.Day != b.Day || a.DesignMwh != b.DesignMwh || a.FullMwh != b.FullMwh || a.CycleCount != b.CycleCount) {
      std::abort();
    }
  }

  for (const ohm::BatteryHistory& history : ohm::HistoriesOf(ledger)) {
    for (std::size_t i = 1; i < history.Samples.size(); ++i) {
      if (history.Samples[i - 1].Day >= history.Samples[i].Day) std::abort();
    }
    const ohm::HealthForecast& f = history.Forecast;
    if (f.HasWear && !std::isfinite(f.WearPercentPerYear)) std::abort();
    if (f.HasDate && f.Reason != ohm::ForecastReason::kNone) std::abort();
  }
  return 0;
}
