#include "health/health_chart_svg.h"

#include <algorithm>
#include <cmath>

#include "battery/log_chart_svg.h"
#include "core/civil_days.h"
#include "core/format.h"
#include "health/health_forecast.h"

namespace ohm {

namespace {

// The largest capacity a sample can hold; a trend beyond it is no capacity.
constexpr double kMostMwh = 4294967295.0;
constexpr std::int32_t kMaxTicks = 8;

void Append(std::string& out, const char* text) { out += text; }

std::int32_t MonthIndex(std::int32_t day) {
  const CivilDate date = CivilFromDays(day);
  return date.Year * 12 + date.Month - 1;
}

std::int32_t FirstDayOfMonth(std::int32_t month_index) {
  return DaysFromCivil(CivilDate{month_index / 12, month_index % 12 + 1, 1});
}

struct Trend {
  bool Drawn = false;
  bool Continued = false;
  std::int32_t FromDay = 0, ToDay = 0;
  double From = 0, To = 0;
};

bool HasLine(const HealthForecast& forecast) {
  return forecast.HasWear && std::isfinite(forecast.SlopeMwhPerDay) && std::isfinite(forecast.InterceptMwh);
}

double LineAt(const HealthForecast& forecast, std::int32_t day) {
  const double mwh = forecast.InterceptMwh + forecast.SlopeMwhPerDay * day;
  return std::isfinite(mwh) ? std::clamp(mwh, 0.0, kMostMwh) : 0.0;
}

// The trend over the days it was fitted to, up to the mark when it gets there later.
Trend TrendOf(std::span<const HealthSample> samples, const HealthForecast& forecast, double mark) {
  Trend trend;
  if (!HasLine(forecast)) return trend;
  const std::int32_t last_day = samples.back().Day;
  const auto first = std::find_if(samples.begin(), samples.end(), [last_day](const HealthSample& s) {
    return s.Day > last_day - kForecastWindowDays;
  });
  trend.Drawn = true;
  trend.Continued = ContinuesTrend(forecast, last_day);
  trend.FromDay = first->Day;
  trend.ToDay = trend.Continued ? forecast.Health80Day : last_day;
  trend.From = LineAt(forecast, trend.FromDay);
  // Ends exactly on the mark: the date is the trend's rounded crossing of it.
  trend.To = trend.Continued ? mark : LineAt(forecast, trend.ToDay);
  return trend;
}

void AppendPoint(std::string& out, double x, double y) {
  AppendCoordinate(out, x);
  out += ',';
  AppendCoordinate(out, y);
}

void AppendDesign(std::string& out, std::span<const HealthSample> samples, const ChartFrame& frame,
                  const ValueAxis& axis) {
  Append(out, "<path class=\"design\" d=\"M");
  AppendPoint(out, ChartX(frame, samples[0].Day), ChartY(frame, axis, samples[0].DesignMwh));
  // A new design capacity holds from the day it was first read.
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i].DesignMwh == samples[i - 1].DesignMwh) continue;
    Append(out, "H");
    AppendCoordinate(out, ChartX(frame, samples[i].Day));
    Append(out, "V");
    AppendCoordinate(out, ChartY(frame, axis, samples[i].DesignMwh));
  }
  Append(out, "H");
  AppendCoordinate(out, ChartX(frame, samples.back().Day));
  Append(out, "\"/>");
}

// One point a day at most (the ledger keeps one a day), so no reduction is needed.
void AppendFull(std::string& out, std::span<const HealthSample> samples, const ChartFrame& frame,
                const ValueAxis& axis) {
  Append(out, "<path class=\"series\" d=\"");
  for (std::size_t i = 0; i < samples.size(); ++i) {
    out += i == 0 ? 'M' : 'L';
    AppendPoint(out, ChartX(frame, samples[i].Day), ChartY(frame, axis, samples[i].FullMwh));
  }
  Append(out, "\"/>");
  // A lone day makes no line: it gets a dot.
  if (samples.size() == 1) {
    Append(out, "<circle class=\"dot\" cx=\"");
    AppendCoordinate(out, ChartX(frame, samples[0].Day));
    Append(out, "\" cy=\"");
    AppendCoordinate(out, ChartY(frame, axis, samples[0].FullMwh));
    Append(out, "\" r=\"3\"/>");
  }
}

void AppendTrend(std::string& out, const Trend& trend, const ChartFrame& frame, const ValueAxis& axis,
                 TextView date_text) {
  if (!trend.Drawn) return;
  Append(out, "<path class=\"trend\" d=\"M");
  AppendPoint(out, ChartX(frame, trend.FromDay), ChartY(frame, axis, trend.From));
  Append(out, "L");
  AppendPoint(out, ChartX(frame, trend.ToDay), ChartY(frame, axis, trend.To));
  Append(out, "\"/>");
  if (!trend.Continued) return;
  Append(out, "<circle class=\"forecast\" cx=\"");
  AppendCoordinate(out, ChartX(frame, trend.ToDay));
  Append(out, "\" cy=\"");
  AppendCoordinate(out, ChartY(frame, axis, trend.To));
  Append(out, "\" r=\"3.5\"><title>");
  AppendEscaped(out, date_text);
  Append(out, "</title></circle>");
}

}  // namespace

std::vector<TimeTick> MonthTicks(std::int32_t first_day, std::int32_t last_day) {
  std::vector<TimeTick> ticks;
  if (last_day < first_day) return ticks;
  const std::int32_t first = MonthIndex(first_day), last = MonthIndex(last_day);
  const std::int32_t span = last - first + 1;
  std::int32_t step = 0;
  for (std::int32_t candidate : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200}) {
    if (span / candidate <= kMaxTicks) {
      step = candidate;
      break;
    }
  }
  // Beyond them (thousands of years), whole multiples of the longest.
  if (step == 0) step = (span / kMaxTicks / 1200 + 1) * 1200;
  for (std::int32_t month = (first + step - 1) / step * step; month <= last; month += step) {
    const std::int32_t day = FirstDayOfMonth(month);
    if (day < first_day || day > last_day) continue;
    ticks.push_back({day, Format(u"%.4d-%.2d", month / 12, month % 12 + 1)});
  }
  return ticks;
}

bool ContinuesTrend(const HealthForecast& forecast, std::int32_t last_day) {
  return HasLine(forecast) && forecast.HasDate && forecast.Health80Day > last_day &&
         forecast.Health80Day <= kLastChartDay;
}

void AppendHealthSvg(std::string& out, std::span<const HealthSample> samples, const HealthForecast& forecast,
                     TextView label, TextView date_text) {
  const HealthSample& latest = samples.back();
  const double mark = 0.8 * latest.DesignMwh;
  const Trend trend = TrendOf(samples, forecast, mark);

  double low = mark, high = mark;
  for (const HealthSample& s : samples) {
    low = std::min({low, static_cast<double>(s.FullMwh), static_cast<double>(s.DesignMwh)});
    high = std::max({high, static_cast<double>(s.FullMwh), static_cast<double>(s.DesignMwh)});
  }
  if (trend.Drawn) {
    low = std::min({low, trend.From, trend.To});
    high = std::max({high, trend.From, trend.To});
  }
  ValueAxis axis = RoundRangeAxis(low, high);
  // A line along the frame would hide in it: an extreme gets a step of room, never below zero.
  if (axis.High - high < axis.Step / 10) axis.High += axis.Step;
  if (low - axis.Low < axis.Step / 10 && axis.Low >= axis.Step) axis.Low -= axis.Step;

  ChartFrame frame;
  frame.PlotWidth = 710;  // room on the right for the last month's label
  frame.First = FirstDayOfMonth(MonthIndex(samples.front().Day));
  // A little room after the last day, so that the forecast's point is not drawn on the frame.
  const std::int32_t end = std::max(latest.Day, trend.ToDay);
  frame.Last = FirstDayOfMonth(MonthIndex(std::min(end + (end - samples.front().Day) / 50, kLastChartDay)) + 1);
  const std::vector<TimeTick> ticks = MonthTicks(static_cast<std::int32_t>(frame.First),
                                                 static_cast<std::int32_t>(frame.Last));

  AppendSvgStart(out, "chart health", frame, label);
  AppendGrid(out, frame, axis, ticks);
  AppendAxisLabels(out, frame, axis, ticks);
  Append(out, "<path class=\"mark\" d=\"M");
  AppendPoint(out, frame.Left, ChartY(frame, axis, mark));
  Append(out, "h");
  AppendCoordinate(out, frame.PlotWidth);
  Append(out, "\"/>");
  AppendDesign(out, samples, frame, axis);
  AppendTrend(out, trend, frame, axis, date_text);
  AppendFull(out, samples, frame, axis);
  AppendSvgEnd(out, frame);
}

}  // namespace ohm
