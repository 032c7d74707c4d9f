#include "health/health_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/civil_days.h"
#include "core/format.h"
#include "fuzz/xml_checker.h"
#include "health/health_chart_svg.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

std::int32_t Day(int year, int month, int day = 1) { return DaysFromCivil(CivilDate{year, month, day}); }

HealthSample Sample(std::int32_t day, std::uint32_t design, std::uint32_t full, std::int32_t cycles = kUnknownCycles) {
  return HealthSample{day, design, full, cycles};
}

BatteryHistory History(const char16_t* maker, const char16_t* name, std::vector<HealthSample> samples) {
  BatteryHistory history;
  history.Battery = MakeIdentity(maker, name, u"SN 42");
  history.Samples = std::move(samples);
  return history;
}

// A forecast wearing `slope` mWh a day from `full` on `day`, that reaches the mark on `date`.
HealthForecast Wearing(std::int32_t day, double full, double slope, std::int32_t date) {
  HealthForecast forecast;
  forecast.HasWear = true;
  forecast.WearPercentPerYear = 4.5;
  forecast.SlopeMwhPerDay = slope;
  forecast.InterceptMwh = full - slope * day;
  forecast.HasDate = true;
  forecast.Health80Day = date;
  forecast.Reason = ForecastReason::kNone;
  return forecast;
}

// The page as the XML checker can read it: attributes must be name="value"
// with a value that is good XML text; they are then left out, since the
// checker reads elements without them.
bool IsWellFormedPage(const std::string& html) {
  const std::string doctype = "<!DOCTYPE html>\n";
  if (html.compare(0, doctype.size(), doctype) != 0) return false;
  const Text page = FromUtf8(std::string_view(html).substr(doctype.size()));
  Text bare;
  for (std::size_t i = 0; i < page.size();) {
    bare += page[i];
    if (page[i++] != u'<' || i >= page.size() || page[i] == u'/') continue;
    while (i < page.size() && page[i] != u' ' && page[i] != u'>' && page[i] != u'/') bare += page[i++];
    while (i < page.size() && page[i] == u' ') {
      const std::size_t equals = page.find(u"=\"", i);
      const std::size_t end = equals == Text::npos ? Text::npos : page.find(u'"', equals + 2);
      if (end == Text::npos) return false;
      const Text name = page.substr(i + 1, equals - i - 1), value = page.substr(equals + 2, end - equals - 2);
      if (!xml_check::IsName(name) || !xml_check::IsWellFormed(u"<v>" + value + u"</v>")) return false;
      i = end + 1;
    }
  }
  return xml_check::IsWellFormed(bare);
}

// The numbers of an element's attribute or path, in their order.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> numbers;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = text.find_first_of("-0123456789", i);
    if (start == std::string::npos) break;
    std::size_t used = 0;
    numbers.push_back(std::stod(text.substr(start), &used));
    i = start + used;
  }
  return numbers;
}

// The d of each path of the class, in the page's order.
std::vector<std::string> Paths(const std::string& html, const std::string& path_class) {
  std::vector<std::string> paths;
  const std::string start = "<path class=\"" + path_class + "\" d=\"";
  for (std::size_t at = html.find(start); at != std::string::npos; at = html.find(start, at + 1)) {
    const std::size_t from = at + start.size();
    paths.push_back(html.substr(from, html.find('"', from) - from));
  }
  return paths;
}

// The labels of a group of axis labels by their text, with the coordinate
// they are placed at (x for the months, y for the values).
std::map<std::string, double> Labels(const std::string& html, const std::string& group, bool x) {
  std::map<std::string, double> labels;
  const std::size_t begin = html.find("<g class=\"" + group + "\">");
  const std::size_t end = html.find("</g>", begin);
  for (std::size_t at = html.find("<text ", begin); at < end; at = html.find("<text ", at + 1)) {
    const std::size_t close = html.find('>', at);
    const std::vector<double> xy = Numbers(html.substr(at, close - at));
    labels[html.substr(close + 1, html.find('<', close) - close - 1)] = x ? xy[0] : xy[1];
  }
  return labels;
}

// Where the chart's axes put a day and a capacity, read from its labels
// ("2026-01" names the first of the month; a value label stands 4 units
// below its line).
struct Axes {
  double DayX0, DayX1, Day0, Day1, ValueY0, ValueY1, Value0, Value1;
  explicit Axes(const std::string& html) {
    const auto months = Labels(html, "time-labels", true), values = Labels(html, "value-labels", false);
    EXPECT_GE(months.size(), 2u);
    EXPECT_GE(values.size(), 2u);
    const auto month = [](const std::string& label) {
      return Day(std::stoi(label.substr(0, 4)), std::stoi(label.substr(5, 2)));
    };
    Day0 = month(months.begin()->first), DayX0 = months.begin()->second;
    Day1 = month(months.rbegin()->first), DayX1 = months.rbegin()->second;
    Value0 = std::stod(values.begin()->first), ValueY0 = values.begin()->second - 4;
    Value1 = std::stod(values.rbegin()->first), ValueY1 = values.rbegin()->second - 4;
  }
  double X(double day) const { return DayX0 + (day - Day0) * (DayX1 - DayX0) / (Day1 - Day0); }
  double Y(double mwh) const { return ValueY0 + (mwh - Value0) * (ValueY1 - ValueY0) / (Value1 - Value0); }
};

TEST(HealthChart, PutsSamplesTrendAndMarkWhereTheAxesSay) {
  FakePlatform platform;
  // A day of a year before, then wearing 10 mWh a day; the design drops to 71,000 in the fourth month.
  const std::int32_t first = Day(2026, 1, 10), date = Day(2027, 9, 15);
  BatteryHistory battery =
      History(u"Maker", u"Pack", {Sample(first - 400, 75000, 78000), Sample(first, 75000, 74000),
                                  Sample(first + 30, 75000, 73700), Sample(first + 95, 71000, 73050),
                                  Sample(first + 180, 71000, 72200)});
  battery.Forecast = Wearing(first, 74000, -10, date);
  const std::string html = HealthChartHtml({battery});
  ASSERT_TRUE(IsWellFormedPage(html));
  const Axes axes(html);

  const std::vector<double> full = Numbers(Paths(html, "series").at(0));
  ASSERT_EQ(full.size(), 10u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(full[2 * i], axes.X(battery.Samples[i].Day), 0.15);
    EXPECT_NEAR(full[2 * i + 1], axes.Y(battery.Samples[i].FullMwh), 0.15);
  }
  // The design steps down on the day it was first read: M x0,y(75000) H x2 V y(71000) H x3.
  const std::vector<double> design = Numbers(Paths(html, "design").at(0));
  ASSERT_EQ(design.size(), 5u);
  EXPECT_NEAR(design[1], axes.Y(75000), 0.15);
  EXPECT_NEAR(design[2], axes.X(first + 95), 0.15);
  EXPECT_NEAR(design[3], axes.Y(71000), 0.15);
  EXPECT_NEAR(design[4], axes.X(first + 180), 0.15);
  // The mark of 80 % of the latest design, and the trend over the year it was fitted to, on to the mark on the date.
  EXPECT_NEAR(Numbers(Paths(html, "mark").at(0))[1], axes.Y(0.8 * 71000), 0.15);
  const std::vector<double> trend = Numbers(Paths(html, "trend").at(0));
  ASSERT_EQ(trend.size(), 4u);
  EXPECT_NEAR(trend[0], axes.X(first), 0.15);
  EXPECT_NEAR(trend[1], axes.Y(74000), 0.15);
  EXPECT_NEAR(trend[2], axes.X(date), 0.15);
  EXPECT_NEAR(trend[3], axes.Y(0.8 * 71000), 0.15);
  EXPECT_NE(html.find("<title>2027-09-15</title></circle>"), std::string::npos);
  // The months run on to the date, so that the point is inside the plot.
  const std::size_t frame = html.find("<rect class=\"frame\"");
  const std::vector<double> plot = Numbers(html.substr(frame, html.find('>', frame) - frame));
  EXPECT_LE(trend[2], plot[0] + plot[2]);
}

TEST(HealthChart, TablesEachBatteryUnderItsChart) {
  FakePlatform platform;
  BatteryHistory worn = History(u"Maker", u"Pack", {Sample(Day(2026, 5, 2), 71000, 66000, 310),
                                                    Sample(Day(2025, 10, 1), 75000, 75058, 250)});
  worn.Forecast = Wearing(Day(2026, 5, 2), 66000, -9, Day(2028, 1, 4));
  const BatteryHistory unnamed =
      History(u"", u"", {Sample(Day(2026, 4, 1), 50000, 49000), Sample(Day(2026, 5, 10), 50000, 48950)});
  const BatteryHistory no_samples = History(u"Gone", u"Pack", {});
  const std::string html = HealthChartHtml({worn, no_samples, unnamed});
  ASSERT_TRUE(IsWellFormedPage(html));
  EXPECT_EQ(Paths(html, "series").size(), 2u);
  EXPECT_EQ(html.find("Gone"), std::string::npos);
  // In their order; a battery without names is called by its place in the list.
  const std::size_t first = html.find("<h2>Maker Pack</h2>"), second = html.find("<h2>Battery 3</h2>");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  // Sorted by day, the figures are the latest sample's: 66,000 of 71,000 is 93.0 %.
  EXPECT_NE(html.find("<tr><th>Health now</th><td>93.0%</td></tr>"
                      "<tr><th>Full-charge capacity</th><td>66,000 mWh</td></tr>"
                      "<tr><th>Design capacity</th><td>71,000 mWh</td></tr>"
                      "<tr><th>Wear</th><td>4.5% of design a year</td></tr>"
                      "<tr><th>80% health</th><td>2028-01-04</td></tr>"
                      "<tr><th>Cycle count</th><td>310</td></tr>"
                      "<tr><th>First entry</th><td>2025-10-01</td></tr>"
                      "<tr><th>Last entry</th><td>2026-05-02</td></tr>"
                      "<tr><th>Serial number</th><td>SN 42</td></tr>"),
            std::string::npos)
      << html;
  // The month axis of 40 days: each month's first day inside them, in ISO form.
  const auto months = Labels(html.substr(second), "time-labels", true);
  EXPECT_EQ(months.size(), 3u);
  EXPECT_EQ(months.begin()->first, "2026-04");
}

TEST(HealthChart, WithoutADateTheTrendStopsAtTheLastSampleAndTheReasonIsShown) {
  FakePlatform platform;
  const std::int32_t first = Day(2026, 1, 1), last = first + 120;
  HealthForecast flat = Wearing(first, 60000, 0.5, 0);
  flat.HasDate = false;
  flat.Reason = ForecastReason::kNoMeasurableWear;
  HealthForecast too_short;  // as the forecast leaves it: no wear, no line
  too_short.Reason = ForecastReason::kNotEnoughHistory;
  // Already below the mark: the date is history, there is nothing to continue to.
  const HealthForecast past = Wearing(first, 60000, 0.5, first + 60);
  const struct {
    HealthForecast Forecast;
    const char* Reason;
    std::size_t Trends;
  } cases[] = {{flat, "no measurable wear", 1}, {too_short, "not enough history yet", 0}, {past, "2026-03-02", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Reason);
    BatteryHistory battery = History(u"Maker", u"Pack", {Sample(first, 70000, 60000), Sample(last, 70000, 60060)});
    battery.Forecast = c.Forecast;
    const std::string html = HealthChartHtml({battery});
    ASSERT_TRUE(IsWellFormedPage(html));
    EXPECT_NE(html.find(std::string("<tr><th>80% health</th><td>") + c.Reason + "</td></tr>"), std::string::npos);
    EXPECT_EQ(html.find("class=\"forecast\""), std::string::npos);
    EXPECT_EQ(html.find("<th>Wear</th>") != std::string::npos, c.Forecast.HasWear);
    const std::vector<std::string> trends = Paths(html, "trend");
    ASSERT_EQ(trends.size(), c.Trends);
    if (trends.empty()) continue;
    const Axes axes(html);
    const std::vector<double> trend = Numbers(trends[0]);
    EXPECT_NEAR(trend[2], axes.X(last), 0.15);
    EXPECT_NEAR(trend[3], axes.Y(60000 + 0.5 * 120), 0.15);
  }
}

TEST(HealthChart, NamesCannotLeaveTheirText) {
  FakePlatform platform;
  BatteryHistory battery = History(u"<script>&\"", u"</h2><b x=\"", {Sample(Day(2026, 3, 3), 50000, 45000)});
  battery.Battery.Serial = u"'<!--";
  const std::string html = HealthChartHtml({battery});
  EXPECT_TRUE(IsWellFormedPage(html));
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("<h2>&lt;script&gt;&amp;&quot; &lt;/h2&gt;&lt;b x=&quot;</h2>"), std::string::npos);
  EXPECT_NE(html.find("aria-label=\"&lt;script&gt;&amp;&quot; &lt;/h2&gt;"), std::string::npos);
  EXPECT_NE(html.find("<td>'&lt;!--</td>"), std::string::npos);
}

TEST(HealthChart, APageWithoutAnyDayToChartSaysSo) {
  FakePlatform platform;
  const std::vector<BatteryHistory> cases[] = {
      {}, {History(u"A", u"B", {})}, {History(u"A", u"B", {Sample(Day(2026, 1, 1), 0, 40000)})}};
  for (const auto& batteries : cases) {
    SCOPED_TRACE(batteries.size());
    const std::string html = HealthChartHtml(batteries);
    EXPECT_TRUE(IsWellFormedPage(html));
    EXPECT_NE(html.find("<p class=\"empty\">The battery history holds no day that can be charted.</p>"),
              std::string::npos);
    EXPECT_EQ(html.find("<svg"), std::string::npos);
  }
}

// Whatever the history holds, the page stays whole and its numbers are numbers.
TEST(HealthChart, BadHistoriesGiveAWholePage) {
  FakePlatform platform;
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  HealthForecast wild = Wearing(0, 1e300, -1e300, kMax);
  HealthForecast not_a_number = Wearing(0, kNan, kNan, Day(2030, 1));
  not_a_number.WearPercentPerYear = kNan;
  HealthForecast at_the_end = Wearing(Day(2026, 1), 50000, -1, kLastChartDay);
  HealthForecast past = Wearing(Day(2026, 1), 50000, -1, Day(1990, 1));
  const std::vector<HealthSample> samples[] = {
      {Sample(kMax, 50000, 1), Sample(kMin, 50000, 1), Sample(Day(2026, 1), 50000, 60000)},
      {Sample(kLastChartDay, 4294967295u, 4294967295u, kMax), Sample(kFirstChartDay, 1, 0, -7)},
      {Sample(Day(2026, 1), 50000, 40000), Sample(Day(2026, 1), 50000, 41000), Sample(Day(2025, 1), 50000, 0)}};
  for (const HealthForecast& forecast : {wild, not_a_number, at_the_end, past}) {
    for (const auto& list : samples) {
      BatteryHistory battery = History(u"A", u"B", list);
      battery.Forecast = forecast;
      const std::string html = HealthChartHtml({battery, battery});
      ASSERT_TRUE(IsWellFormedPage(html));
      EXPECT_EQ(html.find("nan"), std::string::npos);
      EXPECT_EQ(html.find("inf"), std::string::npos);
      for (const char* kind : {"series", "design", "trend", "mark"}) {
        for (const std::string& path : Paths(html, kind))
          EXPECT_EQ(path.find_first_not_of("MLHVh0123456789.,-"), std::string::npos) << path;
      }
      EXPECT_LT(html.size(), 30000u);
    }
  }
}

TEST(MonthTicks, FewRoundMonthsWhateverTheSpan) {
  const struct {
    std::int32_t First, Last;
    const char16_t* FirstLabel;
    std::int32_t StepMonths;
  } cases[] = {{Day(2026, 4), Day(2026, 6), u"2026-04", 1},
               {Day(2025, 10), Day(2027, 1), u"2025-11", 2},
               {Day(2025, 10, 5), Day(2045, 3), u"2030-01", 60},
               {kFirstChartDay, kLastChartDay, u"", 0}};  // only few
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Last);
    const std::vector<TimeTick> ticks = MonthTicks(c.First, c.Last);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 9u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      const CivilDate date = CivilFromDays(static_cast<std::int32_t>(ticks[i].Time));
      EXPECT_EQ(date.Day, 1);
      EXPECT_GE(ticks[i].Time, c.First);
      EXPECT_LE(ticks[i].Time, c.Last);
      EXPECT_EQ(ticks[i].Label, Format(u"%.4d-%.2d", date.Year, date.Month));
      if (i > 0 && c.StepMonths > 0) {
        const CivilDate before = CivilFromDays(static_cast<std::int32_t>(ticks[i - 1].Time));
        EXPECT_EQ((date.Year - before.Year) * 12 + date.Month - before.Month, c.StepMonths);
      }
    }
    if (c.StepMonths > 0) {
      EXPECT_EQ(ticks[0].Label, c.FirstLabel);
    }
  }
}

}  // namespace
}  // namespace ohm
