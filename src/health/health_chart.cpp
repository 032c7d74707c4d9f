/*
 * Builds the health page as one string of HTML. Each battery's samples are first filtered and
 * sorted by ChartSamples, and a battery with none left gets no section. The rest go through
 * AppendBattery, which writes the heading, has AppendHealthSvg draw the chart and adds the table
 * of figures. The drawing and the table rely on samples that are not empty, run oldest first and
 * have a design capacity. The legend is shared by all sections and appears only when there is one.
 */
#include "health/health_chart.h"

#include <algorithm>
#include <cmath>

#include "battery/log_chart_report.h"
#include "battery/log_chart_svg.h"
#include "core/civil_days.h"
#include "core/format.h"
#include "health/health_chart_svg.h"
#include "health/health_history.h"
#include "lang/load_text.h"
#include "platform/number_format.h"

namespace ohm {

namespace {

// Texts of the health summary that the chart shares.
constexpr std::uint32_t kHealthNow = 1701, kWear = 1703, kHealth80 = 1704, kNoWear = 1706, kTooShort = 1707,
                        kWearPerYear = 1709;  // "%s of design a year"
// Texts of the log chart that read the same here.
constexpr std::uint32_t kBatteryNumber = 1441, kFirstEntry = 1444, kLastEntry = 1445, kMwh = 1260;
constexpr std::uint32_t kTitle = 1750, kCapacity = 1751, kFull = 1752, kDesign = 1753, kTrend = 1754,
                        kMark = 1755, kSerial = 1756, kCycles = 1757, kNothing = 1758;

// What the log chart's stylesheet lacks: this chart's lines, and their keys drawn as lines.
constexpr char kHealthStyle[] =
    ".design{fill:none;stroke:var(--e3);stroke-width:1.2}.mark{fill:none;stroke:var(--e5);stroke-dasharray:2 3}"
    ".trend{fill:none;stroke:var(--rate);stroke-width:1.4;stroke-dasharray:6 4}.forecast{fill:var(--rate)}"
    ".dot{fill:var(--line)}\n"
    ".key.line{width:18px;height:0;border-top:2px solid;vertical-align:middle}.key.full{border-color:var(--line)}"
    ".key.design{border-color:var(--e3)}.key.trend{border-top-style:dashed;border-color:var(--rate)}"
    ".key.mark{border-top-style:dotted;border-color:var(--e5)}.empty{color:var(--muted)}\n";

void Append(std::string& out, const char* text) { out += text; }

// The range DateText can convert, and the filter for both samples and forecast dates.
bool IsChartDay(std::int32_t day) { return day >= kFirstChartDay && day <= kLastChartDay; }

// The user's short date of a UTC day, which is a date and needs no conversion;
// the ISO date where the user's form has none.
Text DateText(std::int32_t day) {
  // FileTime counts in steps of 100 nanoseconds: 86400 seconds times 10,000,000.
  constexpr std::uint64_t kTicksPerDay = 864000000000ULL;
  // The first chart day is where FileTime starts.
  const std::uint64_t ticks = static_cast<std::uint64_t>(day - kFirstChartDay) * kTicksPerDay;
  // The day must not lie before kFirstChartDay, or the unsigned tick count would wrap around. Day
  // 0, 1970-01-01, becomes 134774 days of ticks.
  Text text = FormatFileTime(FileTime::FromValue(ticks), kDateOnly);
  if (!text.empty()) return text;
  char iso[10];
  IsoDateInto(day, iso);
  // The buffer holds exactly the ten characters of YYYY-MM-DD and no terminator, so the text is
  // built from a range.
  return Text(iso, iso + sizeof iso);
}

Text MwhText(std::uint32_t mwh) { return FormatUnsigned(mwh) + u" " + LoadText(kMwh); }

Text BatteryTitle(const BatteryHistory& battery, int number) {
  Text title = battery.Battery.Manufacturer;
  // The space goes in only between two parts that are both present; with neither, the battery is
  // titled by its number.
  if (!title.empty() && !battery.Battery.Name.empty()) title += u' ';
  title += battery.Battery.Name;
  return title.empty() ? Format(LoadText(kBatteryNumber), number) : title;
}

// The samples a chart can draw, oldest first.
std::vector<HealthSample> ChartSamples(const std::vector<HealthSample>& samples) {
  std::vector<HealthSample> kept;
  kept.reserve(samples.size());
  for (const HealthSample& s : samples) {
    // Health is a division by the design capacity, so a sample without one cannot be shown as a
    // percentage.
    if (s.DesignMwh > 0 && IsChartDay(s.Day)) kept.push_back(s);
  }
  SortSamplesByDay(kept);
  return kept;
}

// The forecast as a date, or else the reason there is none. A date off the calendar is not passed
// to DateText, which could not convert it.
Text ForecastText(const HealthForecast& forecast) {
  if (forecast.HasDate && IsChartDay(forecast.Health80Day)) return DateText(forecast.Health80Day);
  return LoadText(forecast.Reason == ForecastReason::kNoMeasurableWear ? kNoWear : kTooShort);
}

// Needs at least one sample, oldest first: the last gives the current figures, the first and last
// give the dates.
void AppendFigures(std::string& out, const BatteryHistory& battery, std::span<const HealthSample> samples) {
  const HealthSample& latest = samples.back();
  const HealthForecast& forecast = battery.Forecast;
  Append(out, "<table class=\"summary\">");
  // The factor 100.0 comes first so that the whole expression is floating point: 45000 of 50000
  // mWh gives 90.0%, where an integer division would give 0.
  AppendChartRow(out, kHealthNow, Format(u"%0.1f%%", 100.0 * latest.FullMwh / latest.DesignMwh));
  AppendChartRow(out, kFull, MwhText(latest.FullMwh));
  AppendChartRow(out, kDesign, MwhText(latest.DesignMwh));
  // The forecast was computed from the unfiltered history, whose last sample may lack a design
  // capacity; dividing by that 0 makes the wear infinite, and the row is then left out.
  if (forecast.HasWear && std::isfinite(forecast.WearPercentPerYear))
    AppendChartRow(out, kWear, Format(LoadText(kWearPerYear), Format(u"%0.1f%%", forecast.WearPercentPerYear)));
  AppendChartRow(out, kHealth80, ForecastText(forecast));
  // Searched from the newest sample back, because the latest one may carry no count while an
  // earlier one does. The row is left out when none has one.
  const auto counted = std::find_if(samples.rbegin(), samples.rend(),
                                    [](const HealthSample& s) { return s.CycleCount >= 0; });
  if (counted != samples.rend())
    AppendChartRow(out, kCycles, FormatUnsigned(static_cast<std::uint32_t>(counted->CycleCount)));
  AppendChartRow(out, kFirstEntry, DateText(samples.front().Day));
  AppendChartRow(out, kLastEntry, DateText(latest.Day));
  if (!battery.Battery.Serial.empty()) AppendChartRow(out, kSerial, battery.Battery.Serial);
  Append(out, "</table>\n");
}

void AppendLegend(std::string& out) {
  Append(out, "<ul class=\"legend\">");
  // Key is the CSS class that joins "key line" on the span, so it must match a .key rule in
  // kHealthStyle.
  const struct {
    const char* Key;
    std::uint32_t Text;
  } items[] = {{"full", kFull}, {"design", kDesign}, {"trend", kTrend}, {"mark", kMark}};
  for (const auto& item : items) {
    Append(out, "<li><span class=\"key line ");
    Append(out, item.Key);
    Append(out, "\"></span>");
    AppendChartText(out, item.Text);
    Append(out, "</li>");
  }
  Append(out, "</ul>\n");
}

void AppendBattery(std::string& out, const BatteryHistory& battery, std::span<const HealthSample> samples,
                   int number) {
  const Text title = BatteryTitle(battery, number);
  Append(out, "<section>\n<h2>");
  // Manufacturer and name are text from the battery's data, so markup characters in them must not
  // reach the page raw.
  AppendEscaped(out, title);
  Append(out, "</h2>\n<h3>");
  AppendChartText(out, kCapacity);
  Append(out, "</h3>\n");
  AppendHealthSvg(out, samples, battery.Forecast, title + u" " + LoadText(kCapacity), ForecastText(battery.Forecast));
  AppendFigures(out, battery, samples);
  Append(out, "</section>\n");
}

}  // namespace

std::string HealthChartHtml(const std::vector<BatteryHistory>& batteries) {
  std::string out;
  out.reserve(16 * 1024);
  // Void elements closed as XML would have them, so that the page reads as XML too.
  Append(out, "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/>"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>"
              "<meta name=\"color-scheme\" content=\"light dark\"/><title>");
  AppendChartText(out, kTitle);
  Append(out, "</title>\n<style>\n");
  Append(out, kChartStyle);
  // Follows the log chart's styles, so that where two rules are equally specific this chart's rule
  // wins.
  Append(out, kHealthStyle);
  Append(out, "</style></head>\n<body>\n<h1>");
  AppendChartText(out, kTitle);
  Append(out, "</h1>\n");
  // Collected apart from the page, because whether the legend or the empty notice comes first is
  // known only after all batteries have been tried.
  std::string sections;
  int number = 0;
  for (const BatteryHistory& battery : batteries) {
    // Counted before the filter, so a battery's number is its place in the input: if the first has
    // nothing to draw, an unnamed second one is still number 2.
    ++number;
    const std::vector<HealthSample> samples = ChartSamples(battery.Samples);
    if (!samples.empty()) AppendBattery(sections, battery, samples, number);
  }
  if (sections.empty()) {
    Append(out, "<p class=\"empty\">");
    AppendChartText(out, kNothing);
    Append(out, "</p>\n");
  } else {
    AppendLegend(out);
    out += sections;
  }
  Append(out, "</body></html>\n");
  return out;
}

}  // namespace ohm
