// One battery's health chart as inline SVG: its full-charge and design
// capacity over the months, the mark of 80 % of its latest design, and the
// forecast's trend, continued to that mark when the forecast has a date.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "battery/log_chart_axes.h"
#include "core/text.h"
#include "health/ledger_entry.h"

namespace ohm {

// The days a chart can show: 1601-01-01 to 9999-12-31, the years that dates
// are written with four digits in.
inline constexpr std::int32_t kFirstChartDay = -134774;
inline constexpr std::int32_t kLastChartDay = 2932896;

// Ticks on the first days of months, every 1, 2, 3 or 6 months or whole
// years, at most about eight from first to last (both chart days), labelled
// YYYY-MM. Their times are days.
std::vector<TimeTick> MonthTicks(std::int32_t first_day, std::int32_t last_day);

// Whether the forecast's date can be drawn: a chart day after the last sample.
bool ContinuesTrend(const HealthForecast& forecast, std::int32_t last_day);

// Appends <svg>...</svg>. The samples are sorted by day, at least one, each on
// a chart day with a design capacity. `date_text` names the forecast's date.
void AppendHealthSvg(std::string& out, std::span<const HealthSample> samples, const HealthForecast& forecast,
                     TextView label, TextView date_text);

}  // namespace ohm
