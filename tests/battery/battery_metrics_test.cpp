/*
 * Builds machine snapshots, turns them into metrics text and checks that text series by series. A
 * small parser does double duty: it maps series to values and fails the running test when the
 * layout of the text is wrong, so some tests call it just for its checks. Most snapshots are put
 * together by hand from one battery record; the last test reads directory trees through the sysfs
 * source instead. Values go in as mWh, mW, mV and tenths of a kelvin and are expected as joules,
 * watts, volts and degrees Celsius.
 */
#include "battery/battery_metrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "battery/sysfs_battery_devices.h"
#include "platform/fake/fake_platform.h"
#include "tests/test_paths.h"

namespace ohm {
namespace {

// The samples of an exposition by series ("name{labels}") after checking its
// shape: LF lines ending in a newline, every family's samples together and
// after its own HELP and TYPE, no NaN.
std::map<std::string, std::string> Samples(const std::string& text) {
  // Keys keep their labels exactly as written, escapes included, so lookups have to spell the
  // escaped form.
  std::map<std::string, std::string> samples;
  EXPECT_TRUE(text.empty() || text.back() == '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::set<std::string> finished;
  std::string family, helped, typed;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("# HELP ", 0) == 0) {
      // A family counts as finished when the next HELP line comes, but only if it had a sample. A
      // second HELP for a finished name then fails the check below.
      if (!family.empty()) finished.insert(family);
      // "# HELP " is 7 characters long, so the name runs from offset 7 up to the next space.
      helped = line.substr(7, line.find(' ', 7) - 7);
      family.clear();
      EXPECT_EQ(finished.count(helped), 0u) << "family written twice: " << helped;
      continue;
    }
    if (line.rfind("# TYPE ", 0) == 0) {
      typed = line.substr(7, line.find(' ', 7) - 7);
      // TYPE must name the family that the HELP line before it announced.
      EXPECT_EQ(typed, helped) << line;
      continue;
    }
    // The name ends at the brace, or at the space when a series has no labels, as with
    // ohmbrook_ac_online.
    const std::string name = line.substr(0, line.find_first_of("{ "));
    EXPECT_EQ(name, typed) << "sample outside its family: " << line;
    family = name;
    // The last space is the separator, since label values may hold spaces of their own, as in
    // name="Wireless Mouse M560".
    const std::size_t space = line.rfind(' ');
    const std::string value = line.substr(space + 1);
    // Only plain decimals pass; NaN, infinities and exponents contain letters and fail here.
    EXPECT_EQ(value.find_first_not_of("-0123456789."), std::string::npos) << line;
    // emplace does not overwrite, so a repeated series is reported and the first value stays in
    // the map.
    EXPECT_TRUE(samples.emplace(line.substr(0, space), value).second) << "series twice: " << line;
  }
  return samples;
}

// Makes a record in mWh and mW at 12.3 V. The sign of the rate picks the status: negative is
// discharging, while zero counts as charging. Tests that need another status set it afterwards.
BatteryRecord Energy(std::uint32_t now, std::uint32_t full, std::uint32_t design, std::int32_t rate) {
  BatteryRecord record;
  record.Capacity = now;
  record.FullChargedCapacity = full;
  record.DesignedCapacity = design;
  record.Rate = rate;
  record.Voltage = 12300;
  record.Status = rate < 0 ? SourceStatus::kDischarging : SourceStatus::kCharging;
  return record;
}

// Batteries, Ids and Estimates run in parallel, one entry per battery at the same index, so all
// three must grow together. The empty estimate can be replaced by the caller.
MachineSnapshot OneBattery(const BatteryRecord& record, TextView id = u"1") {
  MachineSnapshot snapshot;
  snapshot.Batteries.push_back(record);
  snapshot.Ids.emplace_back(id);
  snapshot.Estimates.emplace_back();
  return snapshot;
}

// Gives the lookup key of a family whose sole label is the battery. Its default id matches that of
// OneBattery; families with more labels need their key written out.
std::string Battery(const char* family, const char* id = "1") {
  return std::string(family) + "{battery=\"" + id + "\"}";
}

// Each case: the series that must be there with their values, and the
// families that must have no sample at all.
TEST(BatteryMetricsTest, ValuesInBaseUnitsAndNoSampleForTheUnknown) {
  // All three readings carry their "unknown" sentinel; none of these may come out as a number.
  BatteryRecord unknown;
  unknown.Capacity = BATTERY_UNKNOWN_CAPACITY;
  unknown.Voltage = BATTERY_UNKNOWN_VOLTAGE;
  unknown.Rate = kUnknownRate;
  // The level is a ratio and survives relative units: 50 / 100 = 0.5. The rate of -7 has no known
  // unit and must not become watts.
  BatteryRecord relative = Energy(50, 100, 100, -7);
  relative.Capabilities = BATTERY_CAPACITY_RELATIVE;
  BatteryRecord undirected = Energy(30000, 50000, 50000, 9000);
  undirected.RateDirectionUnknown = true;
  // One mWh is 3.6 J, so 30780 mWh gives 110808 J. Health is 51300 / 57000 = 0.9 and charge is
  // 30780 / 51300 = 0.6. The other readings come out as 30.5 degrees, 123 cycles and a limit of
  // 0.8.
  BatteryRecord rich = Energy(30780, 51300, 57000, -9250);
  rich.Temperature = kZeroCelsiusTenthsKelvin + 305;
  rich.CycleCount = 123;
  rich.ChargeLimitPercent = 80;
  BatteryRecord frozen = rich;
  // Below zero the difference in tenths is negative: -48 has to read -4.8, without wrapping
  // around.
  frozen.Temperature = kZeroCelsiusTenthsKelvin - 48;
  // The last case writes joules as mWh: 167724 / 36 * 10 = 46590 and 163008 / 36 * 10 = 45280.
  // Their ratio, 1.02893, shows that health is not capped at 1 and is given to four decimals.
  const struct {
    const char* what;
    BatteryRecord record;
    Estimate estimate;
    std::map<std::string, std::string> present;
    std::set<std::string> absent;
  } cases[] = {
      {"nothing known", unknown, {}, {}, {"ohmbrook_battery_charge_ratio", "ohmbrook_battery_energy_joules",
                                          "ohmbrook_battery_energy_full_joules",
                                          "ohmbrook_battery_energy_full_design_joules", "ohmbrook_battery_health_ratio",
                                          "ohmbrook_battery_power_watts", "ohmbrook_battery_voltage_volts",
                                          "ohmbrook_battery_temperature_celsius", "ohmbrook_battery_cycles_total",
                                          "ohmbrook_battery_time_to_empty_seconds",
                                          "ohmbrook_battery_time_to_full_seconds",
                                          "ohmbrook_battery_charge_limit_ratio"}},
      {"discharging",
       rich,
       {11979, 0, EstimateBasis::kDriverRate},
       {{Battery("ohmbrook_battery_power_watts"), "-9.25"},
        {Battery("ohmbrook_battery_energy_joules"), "110808"},
        {Battery("ohmbrook_battery_energy_full_joules"), "184680"},
        {Battery("ohmbrook_battery_energy_full_design_joules"), "205200"},
        {Battery("ohmbrook_battery_health_ratio"), "0.9"},
        {Battery("ohmbrook_battery_charge_ratio"), "0.6"},
        {Battery("ohmbrook_battery_voltage_volts"), "12.3"},
        {Battery("ohmbrook_battery_temperature_celsius"), "30.5"},
        {Battery("ohmbrook_battery_cycles_total"), "123"},
        {Battery("ohmbrook_battery_time_to_empty_seconds"), "11979"},
        {Battery("ohmbrook_battery_charge_limit_ratio"), "0.8"}},
       {"ohmbrook_battery_time_to_full_seconds"}},
      {"below freezing", frozen, {}, {{Battery("ohmbrook_battery_temperature_celsius"), "-4.8"}}, {}},
      {"charging",
       Energy(40000, 78000, 80000, 25100),
       {0, 5450, EstimateBasis::kDriverRate},
       {{Battery("ohmbrook_battery_power_watts"), "25.1"},
        {Battery("ohmbrook_battery_health_ratio"), "0.975"},
        {Battery("ohmbrook_battery_time_to_full_seconds"), "5450"}},
       {"ohmbrook_battery_time_to_empty_seconds"}},
      // Relative units are no energy: only the level is known.
      {"relative",
       relative,
       {},
       {{Battery("ohmbrook_battery_charge_ratio"), "0.5"}},
       {"ohmbrook_battery_energy_joules", "ohmbrook_battery_energy_full_joules",
        "ohmbrook_battery_energy_full_design_joules", "ohmbrook_battery_health_ratio", "ohmbrook_battery_power_watts"}},
      {"rate of unknown direction", undirected, {}, {}, {"ohmbrook_battery_power_watts"}},
      {"full above design", Energy(84960 / 36 * 10, 167724 / 36 * 10, 163008 / 36 * 10, 0),
       {}, {{Battery("ohmbrook_battery_health_ratio"), "1.0289"}, {Battery("ohmbrook_battery_power_watts"), "0"}},
       {}},
  };
  for (const auto& c : cases) {
    MachineSnapshot snapshot = OneBattery(c.record);
    // The estimate is handed in, not worked out from the record. A time of 0 seconds stands for no
    // estimate, which is why the discharging case expects no time to full.
    snapshot.Estimates[0] = c.estimate;
    const std::string text = MachineMetrics(snapshot);
    const auto samples = Samples(text);
    for (const auto& [series, value] : c.present) {
      const auto found = samples.find(series);
      EXPECT_TRUE(found != samples.end() && found->second == value)
          << c.what << ": " << series << " expected " << value << ", got "
          << (found == samples.end() ? "nothing" : found->second);
    }
    for (const std::string& family : c.absent) {
      // The brace matches a sample and not the header lines, where the name is followed by a
      // space. The next check covers the header: a family without a sample must not be announced
      // either.
      EXPECT_EQ(text.find(family + "{"), std::string::npos) << c.what << ": " << family << " has a sample";
      EXPECT_EQ(text.find("# TYPE " + family + " "), std::string::npos) << c.what << ": " << family << " has a header";
    }
    EXPECT_EQ(text.find("NaN"), std::string::npos) << c.what;
    // The info series is there in every case, even with nothing known; its empty labels are
    // written out. at() throws if the series is missing, which ends the test.
    EXPECT_EQ(samples.at("ohmbrook_battery_info{battery=\"1\",name=\"\",manufacturer=\"\",serial=\"\",chemistry=\"\"}"),
              "1")
        << c.what;
  }
}

// All five state series are written for a battery, one with 1 and the others with 0. An inferred
// status counts as unknown: the last case sets discharging but expects "unknown" to be 1.
TEST(BatteryMetricsTest, StateIsOneHotInTheKernelsWord) {
  const struct {
    SourceStatus status;
    bool inferred;
    const char* state;
  } cases[] = {
      {SourceStatus::kCharging, false, "charging"},   {SourceStatus::kDischarging, false, "discharging"},
      {SourceStatus::kFull, false, "full"},           {SourceStatus::kNotCharging, false, "not_charging"},
      {SourceStatus::kUnknown, false, "unknown"},     {SourceStatus::kDischarging, true, "unknown"},
  };
  for (const auto& c : cases) {
    BatteryRecord record = Energy(100, 200, 200, 0);
    // Replaces the charging status that Energy chose for a rate of 0.
    record.Status = c.status;
    record.StatusInferred = c.inferred;
    const auto samples = Samples(MachineMetrics(OneBattery(record, u"BAT0")));
    for (const char* state : {"charging", "discharging", "full", "not_charging", "unknown"}) {
      const std::string series = std::string("ohmbrook_battery_state{battery=\"BAT0\",state=\"") + state + "\"}";
      // Stops here on a missing series, before at() below could throw.
      ASSERT_TRUE(samples.count(series)) << series;
      EXPECT_EQ(samples.at(series), std::string(state) == c.state ? "1" : "0") << c.state << " " << state;
    }
  }
}

TEST(BatteryMetricsTest, LabelValuesAreEscaped) {
  std::string out;
  // Backslash, quote and line feed each become a two-character escape; the accented letter is not
  // escaped but written as its two UTF-8 bytes.
  AppendLabelValue(out, u"a\\b\"c\nd \u00e9");
  EXPECT_EQ(out, "a\\\\b\\\"c\\nd \xc3\xa9");
  // An unpaired surrogate cannot reach the file as such: it is no UTF-8.
  out.clear();
  AppendLabelValue(out, Text(1, char16_t{0xD800}));
  // These three bytes are U+FFFD, the replacement character.
  EXPECT_EQ(out, "\xef\xbf\xbd");

  BatteryRecord record = Energy(100, 200, 200, 0);
  const char16_t name[] = u"Pack \"A\" \\ 2";
  // std::end of the array lies past its terminating zero, so the copied name is terminated.
  std::copy(std::begin(name), std::end(name), record.DeviceName);
  const std::string text = MachineMetrics(OneBattery(record, u"B\"1\n"));
  EXPECT_NE(text.find("ohmbrook_battery_info{battery=\"B\\\"1\\n\",name=\"Pack \\\"A\\\" \\\\ 2\","), std::string::npos)
      << text;
  // Run for its checks alone: had the line feed in the id gone out raw, it would split the sample
  // in two and break the shape.
  Samples(text);
}

// A mouse or a keyboard is never counted among the machine's batteries.
TEST(BatteryMetricsTest, PeripheralsOnlyUnderTheirOwnFamily) {
  MachineSnapshot snapshot;
  snapshot.Ac = AcState::kOffline;
  // The fourth value is the charge in percent, so 40 becomes 0.4. -1 means that no percentage is
  // known; the third device has just the word "Normal" and gets no ratio. The kind is expected to
  // be "mouse" for the name holding that word, and "unknown" for the second device.
  snapshot.Peripherals.push_back({u"hidpp_battery_1", u"Wireless Mouse M560", u"Logitech", 40, u"", 0});
  snapshot.Peripherals.push_back({u"hid-01", u"K\"board\"", u"", 100, u"", 0});
  snapshot.Peripherals.push_back({u"hidpp_battery_5", u"Wireless Mouse", u"", -1, u"Normal", 0});
  const std::string text = MachineMetrics(snapshot);
  // Searching the whole text covers headers as well as samples.
  EXPECT_EQ(text.find("ohmbrook_battery_"), std::string::npos) << text;
  const auto samples = Samples(text);
  EXPECT_EQ(samples.at("ohmbrook_device_charge_ratio{device=\"hidpp_battery_1\",name=\"Wireless Mouse M560\",kind=\"mouse\"}"),
            "0.4");
  EXPECT_EQ(samples.at("ohmbrook_device_charge_ratio{device=\"hid-01\",name=\"K\\\"board\\\"\",kind=\"unknown\"}"), "1");
  EXPECT_EQ(text.find("hidpp_battery_5"), std::string::npos) << "a level is no ratio";
  EXPECT_EQ(samples.at("ohmbrook_ac_online"), "0");
}

TEST(BatteryMetricsTest, MachineFamilies) {
  MachineSnapshot snapshot;
  // 2026-12-15 01:00:00 UTC
  snapshot.Time = FileTime::FromValue(116444736000000000ULL + 1797296400ULL * 10000000ULL + 9999999);
  snapshot.Ac = AcState::kOnline;
  auto samples = Samples(MachineMetrics(snapshot, 60));
  EXPECT_EQ(samples.at("ohmbrook_last_update_timestamp_seconds"), "1797296400");
  EXPECT_EQ(samples.at("ohmbrook_update_interval_seconds"), "60");
  EXPECT_EQ(samples.at("ohmbrook_ac_online"), "1");
  // A single write states no interval; an unknown AC state has no sample.
  snapshot.Ac = AcState::kUnknown;
  samples = Samples(MachineMetrics(snapshot));
  EXPECT_EQ(samples.count("ohmbrook_update_interval_seconds"), 0u);
  EXPECT_EQ(samples.count("ohmbrook_ac_online"), 0u);
}

// Trees from real machines, read through the sysfs source.
TEST(BatteryMetricsTest, RealTrees) {
  // Ratios are expected with at most four decimals and without trailing zeros, so a limit of 100 %
  // reads "1". The 174009.6 J of the charge-based battery are 48336 mWh at 3.6 J each.
  const struct {
    const char* tree;
    std::map<std::string, std::string> present;
  } cases[] = {
      {"tests/fixtures/sysfs-real/dell-xps15-9560-notcharging",
       {{"ohmbrook_battery_state{battery=\"BAT0\",state=\"not_charging\"}", "1"},
        {Battery("ohmbrook_battery_health_ratio", "BAT0"), "0.3374"},
        {Battery("ohmbrook_battery_charge_ratio", "BAT0"), "0.94"},
        {"ohmbrook_ac_online", "1"}}},
      {"tests/fixtures/sysfs-real/dell-tlp-thresholds",
       {{Battery("ohmbrook_battery_charge_limit_ratio", "BAT0"), "1"},
        {Battery("ohmbrook_battery_power_watts", "BAT0"), "23.523"},
        {Battery("ohmbrook_battery_temperature_celsius", "BAT0"), "19.6"},
        {Battery("ohmbrook_battery_cycles_total", "BAT0"), "5"}}},
      {"tests/fixtures/sysfs-real/thinkpad-x1e-threshold",
       {{Battery("ohmbrook_battery_charge_limit_ratio", "BAT0"), "0.95"},
        {Battery("ohmbrook_battery_health_ratio", "BAT0"), "0.8612"}}},
      // Charge-based: energy at the design voltage.
      {"tests/fixtures/sysfs-real/asus-c300-chromebook",
       {{"ohmbrook_battery_state{battery=\"BAT0\",state=\"full\"}", "1"},
        {Battery("ohmbrook_battery_energy_full_design_joules", "BAT0"), "174009.6"}}},
      {"tests/fixtures/sysfs-real/dell-xps13-ucsi-usbc", {{"ohmbrook_ac_online", "0"}}},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    SysfsBatteryDevices devices(test::SourcePath(c.tree));
    MachineSnapshot snapshot;
    // Fills the snapshot from the files of the tree, so a wrong value here can come from the
    // reader as well as from the metrics.
    ReadMachineSnapshot(devices, clock, snapshot);
    const auto samples = Samples(MachineMetrics(snapshot));
    for (const auto& [series, value] : c.present) {
      const auto found = samples.find(series);
      EXPECT_TRUE(found != samples.end() && found->second == value)
          << c.tree << ": " << series << " expected " << value << ", got "
          << (found == samples.end() ? "nothing" : found->second);
    }
  }
  // The mouse that gives only a coarse level has no battery sample and no ratio.
  FakeClock clock;
  SysfsBatteryDevices devices(test::SourcePath("tests/fixtures/sysfs-real/logitech-m560-hidpp"));
  MachineSnapshot snapshot;
  ReadMachineSnapshot(devices, clock, snapshot);
  // Makes sure that the mouse was read at all; an empty snapshot would pass the next check too.
  ASSERT_EQ(snapshot.Peripherals.size(), 1u);
  EXPECT_EQ(MachineMetrics(snapshot).find("ohmbrook_battery_"), std::string::npos);
}

}  // namespace
}  // namespace ohm
