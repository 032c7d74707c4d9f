#include "battery/log_chart_report.h"

#include <gtest/gtest.h>

#include "battery/log_chart_axes.h"
#include "battery/log_list.h"
#include "platform/fake/fake_platform.h"

namespace ohm {
namespace {

// 2026-03-02 08:00:00 in local seconds.
constexpr std::int64_t kEight = 13416912000;
constexpr std::int64_t kHour = 3600;

LogSample At(std::int64_t after, double percent, std::int32_t rate_mw, bool ac = false, std::int32_t event = 1) {
  LogSample s;
  s.Time = kEight + after;
  s.Percent = percent;
  s.RateMw = rate_mw;
  s.RateKnown = true;
  s.OnAc = ac;
  s.Event = event;
  return s;
}

std::string Chart(std::vector<LogSample> samples, std::size_t skipped = 0) {
  LogHistory history;
  history.Batteries.push_back(std::move(samples));
  history.UsableLines = history.Batteries[0].size();
  history.SkippedLines = skipped;
  return ChartReportHtml(history);
}

// The d attribute of the n-th series path (0 capacity, 1 rate).
std::string SeriesPath(const std::string& html, int n) {
  std::size_t at = 0;
  for (int i = 0; i <= n; ++i) at = html.find("<path class=\"series\" d=\"", at + 1);
  if (at == std::string::npos) return {};
  at += 24;
  return html.substr(at, html.find('"', at) - at);
}

TEST(ChartReport, PutsPointsAndAxesAtTheirCoordinates) {
  FakePlatform platform;
  const std::string html = Chart({At(0, 100.0, -9000), At(kHour, 50.0, -5000), At(2 * kHour, 0.0, 0)});
  // Plot from x 60 to 780 over the two hours; capacity from y 212 (0 %) to 12 (100 %).
  EXPECT_EQ(SeriesPath(html, 0), "M60.0,12.0L420.0,112.0L780.0,212.0");
  // Rate: a round -10 W at the bottom (y 152), 0 W at the top of its 140 units.
  EXPECT_EQ(SeriesPath(html, 1), "M60.0,138.0L420.0,82.0L780.0,12.0");
  EXPECT_NE(html.find("<text x=\"54.0\" y=\"16.0\">100</text>"), std::string::npos);
  EXPECT_NE(html.find("<text x=\"54.0\" y=\"216.0\">0</text>"), std::string::npos);
  EXPECT_NE(html.find("<text x=\"54.0\" y=\"156.0\">-10</text>"), std::string::npos);
  // Two hours get a tick every quarter of an hour, named by the time of day.
  EXPECT_NE(html.find("<text x=\"60.0\" y=\"229.0\">08:00</text><text x=\"150.0\" y=\"229.0\">08:15</text>"),
            std::string::npos);
  EXPECT_NE(html.find("<text x=\"780.0\" y=\"229.0\">10:00</text></g>"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("@media (prefers-color-scheme:dark)"), std::string::npos);
}

TEST(ChartReport, DrawsAGapAsAGap) {
  FakePlatform platform;
  // Every five minutes, then nothing for fifty.
  const std::string html = Chart({At(0, 90.0, -9000), At(300, 89.0, -9000), At(600, 88.0, -9000),
                                  At(3600, 80.0, -9000), At(3900, 79.0, -9000), At(4200, 78.0, -9000)});
  const std::string path = SeriesPath(html, 0);
  EXPECT_NE(path.find("L162.9,36.0M677.1,52.0L"), std::string::npos) << path;
  EXPECT_NE(html.find("<g class=\"gap\"><rect x=\"162.9\" y=\"12.0\" width=\"514.3\" height=\"200.0\"/></g>"),
            std::string::npos);
}

TEST(ChartReport, ShadesTheSpansOnAcAndMarksTheEvents) {
  FakePlatform platform;
  const std::string html = Chart({At(0, 50.0, -9000), At(kHour, 40.0, 20000, true),
                                  At(2 * kHour, 60.0, 20000, true, kLogSuspend), At(3 * kHour, 59.0, 0, true, kLogResume)});
  // On AC from the second entry on; the suspended hour is a gap, not AC.
  EXPECT_NE(html.find("<g class=\"ac\"><rect x=\"300.0\" y=\"12.0\" width=\"240.0\" height=\"200.0\"/></g>"
                      "<g class=\"gap\"><rect x=\"540.0\" y=\"12.0\" width=\"240.0\" height=\"200.0\"/></g>"),
            std::string::npos);
  EXPECT_NE(html.find("<path class=\"event e2\" d=\"M540.0,12.0v200.0\"><title>Computer Suspended</title></path>"
                      "<path class=\"event e3\" d=\"M780.0,12.0v200.0\"><title>Computer Resumed</title></path>"),
            std::string::npos);
  EXPECT_EQ(SeriesPath(html, 0), "M60.0,112.0L300.0,132.0L540.0,92.0M780.0,94.0");
}

TEST(ChartReport, SumsUpEachBatteryInATable) {
  FakePlatform platform;
  LogSample unknown = At(3 * kHour, -1.0, 0, true);
  unknown.RateKnown = false;
  const std::string html =
      Chart({At(0, 80.0, -10000), At(kHour, 60.0, -14000), At(2 * kHour, 45.5, 0, true), unknown}, 3);
  EXPECT_NE(html.find("<tr><th>First entry</th><td>2026-03-02 08:00:00</td></tr>"
                      "<tr><th>Last entry</th><td>2026-03-02 11:00:00</td></tr>"
                      "<tr><th>Time on battery</th><td>02:00:00</td></tr>"
                      "<tr><th>Average discharge rate</th><td>12.00 W</td></tr>"
                      "<tr><th>Lowest capacity</th><td>45.5%</td></tr>"
                      "<tr><th>Highest capacity</th><td>80.0%</td></tr>"),
            std::string::npos);
  EXPECT_NE(html.find("3 line(s) of the log could not be read and were skipped."), std::string::npos);
}

TEST(ChartReport, TicksHoursForADayDaysForAMonthAndFewForCenturies) {
  FakePlatform platform;
  // From 08:00 for a day: every three hours, the day named at midnight.
  std::vector<TimeTick> ticks = TimeTicks(kEight, kEight + 24 * kHour);
  ASSERT_EQ(ticks.size(), 8u);
  EXPECT_EQ(ticks[0].Label, u"09:00");
  EXPECT_EQ(ticks[5].Label, u"2026-03-03");
  // A month: weeks, from Monday to Monday, named by their dates.
  ticks = TimeTicks(kEight, kEight + 30 * 24 * kHour);
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks[0].Label, u"2026-03-09");
  EXPECT_EQ(ticks[1].Time - ticks[0].Time, 7 * 24 * kHour);
  // A log whose dates went wrong over centuries still gets a handful.
  ticks = TimeTicks(kEight, kEight + std::int64_t{900} * 365 * 24 * kHour);
  EXPECT_GE(ticks.size(), 2u);
  EXPECT_LE(ticks.size(), 9u);
}

// A long log is reduced per pixel column: the page stays small whatever comes in.
TEST(ChartReport, StaysSmallForALongLog) {
  FakePlatform platform;
  std::vector<LogSample> samples;
  for (int i = 0; i < 100000; ++i) {
    // Jagged values, AC on and off, an event and a missing rate now and then.
    LogSample s = At(i * 30, (i * 7919) % 1000 / 10.0, (i % 3 == 0 ? 1 : -1) * (i % 50) * 400, i % 4 < 2,
                     i % 97 == 0 ? kLogResume : kLogTimer);
    s.RateKnown = i % 11 != 0;
    samples.push_back(s);
  }
  const std::string html = Chart(std::move(samples));
  EXPECT_LT(html.size(), 200000u);
  for (int n = 0; n < 2; ++n) {
    const std::string path = SeriesPath(html, n);
    EXPECT_LE(static_cast<std::size_t>(std::count(path.begin(), path.end(), 'L')), 4u * 720u);
  }
}

}  // namespace
}  // namespace ohm
