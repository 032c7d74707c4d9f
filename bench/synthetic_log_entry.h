// Log rows for the benchmarks: one a minute from 2024-03-05 13:04:05 UTC
// (100,000 of them span about ten weeks), events, states and rates varying
// with the index.
#pragma once

#include <cstdint>

#include "battery/log_list.h"

inline ohm::LogEntry SyntheticLogEntry(int i) {
  ohm::LogEntry entry;
  entry.EventTime = ohm::FileTime::FromValue(133541174450000000ull + std::uint64_t(i) * 600000000ull);
  entry.LogEventType = 1 + i % 5;
  entry.Capacity = 40000 - static_cast<std::uint32_t>(i % 30000);
  entry.PowerState = (i % 3 == 0) ? 5u : 2u;
  entry.CapacityPercentValue = entry.Capacity * 100.0 / 78000;
  entry.Voltage = 16900 - static_cast<std::uint32_t>(i % 500);
  entry.Rate = (i % 3 == 0) ? 25100 : -14760;
  return entry;
}
