// One line of the health ledger: what a battery could hold on one day.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace ohm {

// Who a battery is, across reads, reinstalls and systems: its maker, name
// and serial, each trimmed. The design capacity is no part of it, since
// some batteries report a new one over the years.
struct BatteryIdentity {
  Text Manufacturer;
  Text Name;
  Text Serial;
};

bool SameIdentity(const BatteryIdentity& a, const BatteryIdentity& b);
// The three parts trimmed of blanks (and of the NULs some drivers pad with).
BatteryIdentity MakeIdentity(TextView manufacturer, TextView name, TextView serial);

inline constexpr std::int32_t kUnknownCycles = -1;

struct LedgerEntry {
  std::int32_t Day = 0;  // days since 1970-01-01, UTC
  BatteryIdentity Battery;
  Text Chemistry;        // empty when not known
  std::uint32_t DesignMwh = 0;
  std::uint32_t FullMwh = 0;
  std::int32_t CycleCount = kUnknownCycles;
};

// One battery's figures on one day, as a history holds them.
struct HealthSample {
  std::int32_t Day = 0;  // days since 1970-01-01, UTC
  std::uint32_t DesignMwh = 0;
  std::uint32_t FullMwh = 0;
  std::int32_t CycleCount = kUnknownCycles;
};

inline HealthSample SampleOf(const LedgerEntry& entry) {
  return {entry.Day, entry.DesignMwh, entry.FullMwh, entry.CycleCount};
}

// Why a forecast has no date.
enum class ForecastReason : std::uint8_t { kNone, kNoMeasurableWear, kNotEnoughHistory };

struct HealthForecast {
  bool HasDate = false;
  std::int32_t Health80Day = 0;          // when the trend reaches 80 % of the latest design
  bool HasWear = false;
  double WearPercentPerYear = 0;         // of the latest design; positive while wearing
  ForecastReason Reason = ForecastReason::kNotEnoughHistory;
  // The trend line: full-charge mWh = Intercept + Slope * day.
  double SlopeMwhPerDay = 0;
  double InterceptMwh = 0;
};

// One battery's lines, oldest first, and what they forecast.
struct BatteryHistory {
  BatteryIdentity Battery;
  Text Chemistry;
  std::vector<HealthSample> Samples;
  HealthForecast Forecast;
};

}  // namespace ohm
