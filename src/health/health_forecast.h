// How fast a battery wears: the Theil-Sen trend (the median of the slopes
// between every two days) of its full charge over its last 365 days, robust
// against the odd calibration jump that a least-squares line would follow.
#pragma once

#include <span>

#include "health/ledger_entry.h"

namespace ohm {

// The window of history and how much of it a forecast needs.
inline constexpr std::int32_t kForecastWindowDays = 365;
inline constexpr std::int32_t kForecastMinimumSpanDays = 90;
inline constexpr std::size_t kForecastMinimumSamples = 4;
// A date further out than this is no forecast but a battery that keeps.
inline constexpr std::int32_t kForecastHorizonDays = 20 * 365 + 5;

// The samples sorted by day, oldest first. The window ends at the last one,
// so that an imported history of past years still forecasts.
HealthForecast ForecastHealth(std::span<const HealthSample> samples);

}  // namespace ohm
