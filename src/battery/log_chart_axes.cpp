#include "battery/log_chart_axes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/calendar.h"
#include "core/fixed_decimal.h"
#include "core/format.h"
#include "platform/number_format.h"

namespace ohm {

namespace {

constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400;
constexpr std::int64_t kSteps[] = {1,          2,           5,            10,           15,           30,
                                   kMinute,    5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
                                   kHour,      2 * kHour,   3 * kHour,    6 * kHour,    12 * kHour,
                                   kDay,       2 * kDay,    7 * kDay,     14 * kDay,    28 * kDay,
                                   56 * kDay,  91 * kDay,   182 * kDay,   364 * kDay};
constexpr std::int64_t kMaxTicks = 8;

Text Label(std::int64_t time, bool with_date, bool with_seconds) {
  if (with_date) {
    const FileTime file_time = FileTime::FromValue(static_cast<std::uint64_t>(time) * 10000000u);
    return FormatFileTime(file_time, kDateOnly);
  }
  if (with_seconds) {
    return Format(u"%.2d:%.2d:%.2d", static_cast<int>(time % kDay / kHour), static_cast<int>(time % kHour / kMinute),
                  static_cast<int>(time % kMinute));
  }
  return Format(u"%.2d:%.2d", static_cast<int>(time % kDay / kHour), static_cast<int>(time % kHour / kMinute));
}

}  // namespace

std::vector<TimeTick> TimeTicks(std::int64_t first, std::int64_t last) {
  std::vector<TimeTick> ticks;
  if (last <= first) return ticks;
  // Beyond the longest step (a log over years), whole multiples of it.
  constexpr std::int64_t kLongest = kSteps[std::size(kSteps) - 1];
  std::int64_t step = ((last - first) / kMaxTicks / kLongest + 1) * kLongest;
  for (std::int64_t candidate : kSteps) {
    if ((last - first) / candidate <= kMaxTicks) {
      step = candidate;
      break;
    }
  }
  // 1601-01-01 was a Monday at midnight, so whole steps fall on midnights and weeks.
  for (std::int64_t t = (first + step - 1) / step * step; t <= last; t += step) {
    // Hours name their day at midnight; days always do.
    ticks.push_back({t, Label(t, step >= kDay || t % kDay == 0, step < kMinute)});
  }
  return ticks;
}

void AppendAxisValue(std::string& out, double value, double step) {
  constexpr int kMostDecimals = 9;
  step = std::fabs(step);
  // A sum of steps that should be zero is a rounding error away from it: no "-0".
  if (std::fabs(value) < step * 1e-6) value = 0.0;
  int decimals = 0;
  for (double scaled = step; decimals < kMostDecimals; scaled *= 10.0, ++decimals) {
    if (std::round(scaled) != 0.0 && std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) break;
  }
  if (decimals == 0) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(std::llround(value)));
    out.append(buffer, result.ptr);
    return;
  }
  char buffer[kFixedDecimalChars];
  out.append(buffer, FormatFixedDecimal(value, decimals, buffer));
}

ValueAxis RoundRangeAxis(double low, double high) {
  ValueAxis axis;
  if (high - low < 1e-9) high = low + 1.0;
  const double rough = (high - low) / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  axis.Step = step;
  axis.Low = std::floor(low / step) * step;
  axis.High = std::ceil(high / step) * step;
  return axis;
}

ValueAxis RoundValueAxis(double low, double high) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  // Widened here as well, since the room below is measured from it.
  if (high - low < 1e-9) high = low + 1.0;
  ValueAxis axis = RoundRangeAxis(low, high);
  const double step = axis.Step;
  // A line along the frame would hide in it: an extreme away from zero gets a step of room.
  if (low < 0.0 && low - axis.Low < step / 10) axis.Low -= step;
  if (high > 0.0 && axis.High - high < step / 10) axis.High += step;
  return axis;
}

}  // namespace ohm
