// Histories out of the ledger: one a battery, a sample a day, oldest first,
// and the forecast of a real laptop whose gauge froze.
#include "health/health_history.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/civil_days.h"
#include "health/battery_report_import.h"
#include "tests/test_paths.h"

namespace ohm {
namespace {

std::string FixtureBytes(const char* relative) {
  std::ifstream in(ToUtf8(test::SourcePath(relative)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::int32_t Day(int y, int m, int d) { return DaysFromCivil({y, m, d}); }

TEST(HealthHistoryTest, ADayOutOfOrderIsSortedAndTheLaterLineOfADayWins) {
  Ledger ledger;
  ParseLedger(
      "2026-03-01\tM\tN\t1\t50000\t48000\t5\t\n"
      "2026-01-01\tM\tN\t1\t50000\t49000\t3\t\n"
      "2026-03-01\tOther\tX\t\t40000\t39000\t\t\n"
      "2026-03-01\tM\tN\t1\t50000\t47000\t6\tLiP\n",
      ledger);
  const std::vector<BatteryHistory> histories = HistoriesOf(ledger);
  ASSERT_EQ(histories.size(), 2u);
  const BatteryHistory& first = histories[0];
  EXPECT_EQ(first.Chemistry, u"LiP");
  ASSERT_EQ(first.Samples.size(), 2u);
  EXPECT_EQ(first.Samples[0].Day, Day(2026, 1, 1));
  EXPECT_EQ(first.Samples[1].FullMwh, 47000u);
  EXPECT_EQ(first.Samples[1].CycleCount, 6);
  EXPECT_EQ(HealthTenths(first.Samples[1]), 940);
  EXPECT_EQ(YearAgoSample(first), &first.Samples[0]);
  EXPECT_EQ(histories[1].Battery.Manufacturer, u"Other");
}

// The ThinkBook's 15 months: wear in its first months, then a full charge
// that the gauge held at 69,451 mWh for eleven. The last year's median slope
// is that flat stretch, so the trend sees no wear, where a least-squares
// line would still follow the early fall.
TEST(HealthHistoryTest, TheThinkBooksFrozenGaugeForecastsNoMeasurableWear) {
  const ImportedReport report = ReadBatteryReport(FixtureBytes("tests/fixtures/history-real/lenovo-thinkbook-20ym/batteryreport.html"));
  ASSERT_EQ(report.Kind, ReportKind::kHtml);
  std::string text;
  for (const LedgerEntry& entry : report.Entries) AppendLedgerLine(entry, text);
  Ledger ledger;
  ParseLedger(text, ledger);
  const std::vector<BatteryHistory> histories = HistoriesOf(ledger);
  ASSERT_EQ(histories.size(), 1u);
  const BatteryHistory& history = histories[0];
  EXPECT_EQ(history.Samples.front().Day, Day(2021, 10, 4));
  EXPECT_EQ(history.Samples.back().Day, Day(2023, 1, 12));
  EXPECT_EQ(history.Samples.back().DesignMwh, 71000u);
  EXPECT_EQ(HealthTenths(history.Samples.back()), 978);
  const HealthForecast& f = history.Forecast;
  EXPECT_FALSE(f.HasDate);
  EXPECT_EQ(f.Reason, ForecastReason::kNoMeasurableWear);
  ASSERT_TRUE(f.HasWear);
  EXPECT_EQ(f.WearPercentPerYear, 0.0);
  // A year before its last day it held more than its design.
  const HealthSample* year_ago = YearAgoSample(history);
  ASSERT_NE(year_ago, nullptr);
  EXPECT_EQ(year_ago->Day, Day(2022, 1, 11));
  EXPECT_GT(year_ago->FullMwh, year_ago->DesignMwh);
}

}  // namespace
}  // namespace ohm
