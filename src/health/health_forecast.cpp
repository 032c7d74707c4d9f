/*
 * Fits a straight line to the recent samples and solves it for the day the full charge falls to 80
 * % of the last design capacity. The slope is a median of slopes and the intercept a median of
 * what remains, so a few outliers move neither much. The result is filled in stages, with Reason
 * set ahead of each early return to say why the date is missing.
 */
#include "health/health_forecast.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "health/median_slope.h"

namespace ohm {

namespace {

// The median, reordering the values; the mean of the middle two for an even count.
double MedianOf(std::vector<double>& values) {
  // The values must not be empty. For 4, 1, 3, 2 the middle index is 2: nth_element puts 3 there
  // with the smaller values before it, their maximum is 2, and the median is 2.5.
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const double upper = values[middle];
  if (values.size() % 2 != 0) return upper;
  const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
  return (lower + upper) / 2;
}

}  // namespace

HealthForecast ForecastHealth(std::span<const HealthSample> samples) {
  HealthForecast forecast;
  forecast.Reason = ForecastReason::kNotEnoughHistory;
  if (samples.empty()) return forecast;
  const HealthSample& last = samples.back();
  // Walks back from the newest sample, which relies on the order by day. With a last day of 1000,
  // days 636 to 1000 are in the window.
  std::size_t first = samples.size();
  while (first > 0 && samples[first - 1].Day > last.Day - kForecastWindowDays) --first;
  const std::span<const HealthSample> window = samples.subspan(first);
  if (window.size() < kForecastMinimumSamples || last.Day - window.front().Day < kForecastMinimumSpanDays) {
    return forecast;
  }

  // One point a day, the later sample of a day kept.
  std::vector<std::int64_t> days, full;
  days.reserve(window.size());
  full.reserve(window.size());
  for (const HealthSample& s : window) {
    // Two points on one day would have no slope between them, as the days would differ by 0.
    if (!days.empty() && days.back() == s.Day) {
      full.back() = s.FullMwh;
      continue;
    }
    days.push_back(s.Day);
    full.push_back(s.FullMwh);
  }
  const double slope = MedianSlope(days, full);
  std::vector<double> values;
  values.reserve(window.size());
  for (const HealthSample& s : window) values.push_back(static_cast<double>(s.FullMwh) - slope * s.Day);
  const double intercept = MedianOf(values);

  // The line is in absolute day numbers: capacity = InterceptMwh + SlopeMwhPerDay * day.
  forecast.SlopeMwhPerDay = slope;
  forecast.InterceptMwh = intercept;
  forecast.HasWear = true;
  // A flat trend wears 0, not -0.
  forecast.WearPercentPerYear = slope == 0 ? 0.0 : -slope * 365.25 * 100.0 / last.DesignMwh;
  // Holds for both returns below: a trend that does not fall, and one that reaches 80 % only
  // beyond the horizon.
  forecast.Reason = ForecastReason::kNoMeasurableWear;
  if (!(slope < 0)) return forecast;
  // With a design of 50000, an intercept of 60000 and a slope of -1, this is (40000 - 60000) / -1
  // = day 20000.
  const double day = (0.8 * last.DesignMwh - intercept) / slope;
  // Written as a negated comparison so that a NaN also ends here without a date.
  if (!(day <= static_cast<double>(last.Day) + kForecastHorizonDays)) return forecast;
  forecast.HasDate = true;
  forecast.Health80Day = static_cast<std::int32_t>(std::floor(day + 0.5));
  forecast.Reason = ForecastReason::kNone;
  return forecast;
}

}  // namespace ohm
