// The forecast in the metrics: a sample for each battery of the snapshot
// whose history forecasts a day, under the snapshot's own battery label.
#include "health/health_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/civil_days.h"

namespace ohm {
namespace {

// Fills a fixed-size field as a terminated string. The text may have at most kBatteryTextChars - 1
// characters, since the terminator goes right behind it and nothing here checks the length.
void Name(char16_t (&field)[kBatteryTextChars], TextView text) {
  std::copy(text.begin(), text.end(), field);
  field[text.size()] = 0;
}

BatteryRecord Battery(TextView maker, TextView name, TextView serial) {
  BatteryRecord r;
  Name(r.ManufactureName, maker);
  Name(r.DeviceName, name);
  Name(r.SerialNumber, serial);
  return r;
}

// The one sample lies 200 days before the given day. With has_date false the day is still stored,
// so the metrics must go by HasDate and not by the day's value.
BatteryHistory History(TextView maker, TextView name, TextView serial, bool has_date, std::int32_t day) {
  BatteryHistory h;
  h.Battery = MakeIdentity(maker, name, serial);
  h.Samples.push_back({day - 200, 50000, 45000, 3});
  h.Forecast.HasDate = has_date;
  h.Forecast.Health80Day = day;
  return h;
}

// The histories stand in another order than the batteries, so they must be matched by identity;
// the blank in "1234 " must not prevent it. BAT1 has a history without a date, BAT2 has no
// history, and the third history belongs to no battery of the snapshot.
TEST(HealthMetricsTest, EachBatteryWhoseHistoryForecastsADayHasItsSample) {
  MachineSnapshot snapshot;
  snapshot.Batteries = {Battery(u"SMP", u"5B10W13975", u"1234 "), Battery(u"LGC", u"Bay", u"9"),
                        Battery(u"Other", u"Pack", u"7")};
  // Ids run parallel to Batteries: the label of a battery is the id at the same index.
  snapshot.Ids = {u"BAT0", u"BAT1", u"BAT2"};
  // Day 21,622 since 1970-01-01; times 86,400 seconds that is the 1868140800 expected below.
  const std::int32_t day = DaysFromCivil({2029, 3, 14});
  const std::vector<BatteryHistory> histories = {History(u"LGC", u"Bay", u"9", false, 0),
                                                 History(u"SMP", u"5B10W13975", u"1234", true, day),
                                                 History(u"Gone", u"Old", u"1", true, day)};
  std::string out;
  AppendHealthMetrics(snapshot, histories, out);
  EXPECT_EQ(out.rfind("# HELP ohmbrook_battery_health_80_timestamp_seconds ", 0), 0u) << out;
  EXPECT_NE(out.find("# TYPE ohmbrook_battery_health_80_timestamp_seconds gauge\n"), std::string::npos);
  // 2029-03-14 00:00 UTC.
  EXPECT_NE(out.find("ohmbrook_battery_health_80_timestamp_seconds{battery=\"BAT0\"} 1868140800\n"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("BAT1"), std::string::npos);
  EXPECT_EQ(out.find("BAT2"), std::string::npos);

  std::string none;
  // With no date to give, even the HELP and TYPE lines are left out.
  AppendHealthMetrics(snapshot, {histories[0]}, none);
  EXPECT_TRUE(none.empty()) << none;
}

}  // namespace
}  // namespace ohm
