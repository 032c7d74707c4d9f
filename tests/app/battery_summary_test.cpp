/*
 * Checks that the readable summary and the JSON tell the same story about one battery. Each test
 * builds a BatteryRecord, sends it through Write, which wraps it in a snapshot and renders both
 * forms, and then searches the texts for expected fragments. The cases cover states given by the
 * kernel, states derived from the power state, and charge shown in ampere-hours.
 */
#include "app/battery_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "battery/battery_json.h"
#include "battery/machine_snapshot.h"
#include "platform/fake/fake_platform.h"
#include "settings/app_options.h"

namespace ohm {
namespace {

class BatterySummaryTest : public testing::Test {
 protected:
  // The fixture's own options are registered by address, so a test can change options_ directly.
  // TearDown withdraws the pointer before the object is destroyed.
  void SetUp() override { SetProcessOptions(&options_); }
  void TearDown() override { SetProcessOptions(nullptr); }

  // The percentage is marked as reported and the voltage as unknown, so a test that needs voltage
  // or capacities sets them itself.
  static BatteryRecord Kernel(SourceStatus status, std::uint8_t percent, std::int32_t rate) {
    BatteryRecord record;
    record.Status = status;
    record.HasReportedPercent = true;
    record.ReportedPercent = percent;
    record.Rate = rate;
    record.Voltage = BATTERY_UNKNOWN_VOLTAGE;
    return record;
  }

  // The summary's lines and the JSON of one battery.
  void Write(const BatteryRecord& record, std::string& summary, std::string& json) {
    // One entry goes into each of the three lists, so that index 0 means the same battery in all
    // of them.
    MachineSnapshot snapshot;
    snapshot.Batteries.push_back(record);
    snapshot.Ids.push_back(u"BAT0");
    snapshot.Estimates.emplace_back();
    summary = ToUtf8(MachineSummary(snapshot, false));
    json = MachineJson(snapshot, JsonWriter::Layout::kOneLine);
  }

  FakePlatform platform_;
  AppOptions options_;
};

// The kernel's status stands whatever the percentage; a state inferred where
// it gave none says so, and the document keeps to the kernel's word. A rate
// of unknown direction carries no direction in either.
TEST_F(BatterySummaryTest, StatesAndRatesAsTheKernelGivesThem) {
  // Status holds the inferred state here. The summary shows it in brackets after "Unknown", while
  // the JSON says only "unknown"; the rate keeps its sign in both, -5000 becoming -5.0 W.
  BatteryRecord inferred = Kernel(SourceStatus::kDischarging, 40, -5000);
  inferred.StatusInferred = true;
  BatteryRecord resting = Kernel(SourceStatus::kNotCharging, 70, 0);
  resting.StatusInferred = true;
  // The expected rate text ends with a line break, so a direction in brackets after 5.0 W would
  // fail the test. The JSON gives null instead of a number whose sign could mislead.
  BatteryRecord undirected = Kernel(SourceStatus::kUnknown, 60, 5000);
  undirected.RateDirectionUnknown = true;
  const struct {
    BatteryRecord record;
    const char* state_line;
    const char* rate_line;  // nullptr: none
    const char* json_state;
    const char* json_rate;
  } cases[] = {
      {Kernel(SourceStatus::kFull, 97, 0), "State: Full, 97.0%", "Rate:  0.0 W", "\"full\"", "0"},
      {Kernel(SourceStatus::kNotCharging, 100, 0), "State: Not charging, 100.0%", "Rate:  0.0 W", "\"not_charging\"",
       "0"},
      {inferred, "State: Unknown (on battery), 40.0%", "Rate:  -5.0 W (Discharging)", "\"unknown\"", "-5000"},
      {resting, "State: Unknown (not charging), 70.0%", "Rate:  0.0 W", "\"unknown\"", "0"},
      {undirected, "State: 60.0%", "Rate:  5.0 W\n", "\"unknown\"", "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state_line);
    std::string summary;
    std::string json;
    Write(c.record, summary, json);
    EXPECT_NE(summary.find(c.state_line), std::string::npos) << summary;
    EXPECT_NE(summary.find(c.rate_line), std::string::npos) << summary;
    EXPECT_NE(json.find(std::string("\"state\":") + c.json_state), std::string::npos) << json;
    // The added comma pins the end of the value: without it, an expected 0 would also match 0.5,
    // and -5000 would match -50000.
    EXPECT_NE(json.find(std::string("\"rate_mw\":") + c.json_rate + ","), std::string::npos) << json;
  }
}

// The battery class's records still take their state from the power state
// and the level.
TEST_F(BatterySummaryTest, TheBatteryClassStateIsUnchanged) {
  // With no status given, the level decides on mains power: 100 percent reads as full and 97 as
  // not charging. In the table above the kernel's own "full" stands at 97.
  BatteryRecord record = Kernel(SourceStatus::kNotGiven, 100, 0);
  record.PowerState = BATTERY_POWER_ON_LINE;
  std::string summary;
  std::string json;
  Write(record, summary, json);
  EXPECT_NE(summary.find("State: Full, 100.0%"), std::string::npos) << summary;
  EXPECT_NE(json.find("\"state\":\"full\""), std::string::npos) << json;
  record.ReportedPercent = 97;
  Write(record, summary, json);
  EXPECT_NE(json.find("\"state\":\"not_charging\""), std::string::npos) << json;
}

// In Ah a charge battery shows its own µAh, whatever its voltage.
TEST_F(BatterySummaryTest, ChargeInAmpHoursIsTheBatterysOwn) {
  options_.ShowCapacityInmAh = 1;
  BatteryRecord record = Kernel(SourceStatus::kDischarging, 50, -14760);
  record.ChargeBased = true;
  // The voltage is chosen to tell the two sources apart: 22800 / 12300 would show 1.85 Ah now,
  // while the battery's own 2000000 µAh shows 2.00. For the full charge it would be 3.71 against
  // 4.00.
  record.Voltage = 12300;
  record.Capacity = 22800;
  record.FullChargedCapacity = 45600;
  record.DesignedCapacity = 50160;
  record.ChargeNowMicroAh = 2000000;
  record.ChargeFullMicroAh = 4000000;
  record.ChargeDesignMicroAh = 4400000;
  std::string summary;
  std::string json;
  Write(record, summary, json);
  EXPECT_NE(summary.find("Charge:  2.00 Ah now, 4.00 Ah full, 4.40 Ah design"), std::string::npos) << summary;
}

}  // namespace
}  // namespace ohm
