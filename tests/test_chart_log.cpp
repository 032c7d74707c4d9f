/*
 * Plays a day of charging and draining on copies of two battery records and lets LogList write it
 * to a fake file, whose bytes are returned. Each five-minute step changes the records through Set,
 * moves the clock and only then adds log entries, so the rows show the new values.
 */
#include "tests/test_chart_log.h"

#include <algorithm>

#include "battery/fake/fake_battery_devices.h"
#include "battery/log_list.h"
#include "battery/sysfs_battery_devices.h"
#include "settings/app_options.h"
#include "tests/test_paths.h"

namespace ohm {

namespace {

// Clock units in a second, each 100 nanoseconds long.
constexpr std::uint64_t kTicks = 10000000;
// 2026-03-02 07:00:00
constexpr std::uint64_t kStart = 134169084000000000ull;

struct Pack {
  // Points into the fake device list, which is filled before the packs are made and not changed
  // after.
  BatteryRecord* record;
  // Kept apart from Capacity, whose whole numbers would lose the small steps.
  double percent;
};

void Set(Pack& pack, double percent, std::int32_t rate_mw, bool ac) {
  pack.percent = std::clamp(percent, 0.0, 100.0);
  BatteryRecord& r = *pack.record;
  r.Capacity = static_cast<std::uint32_t>(pack.percent * r.FullChargedCapacity / 100.0);
  r.Rate = pack.percent >= 100.0 && rate_mw > 0 ? 0 : rate_mw;
  // Built from r.Rate after the line above has set it: a full pack on AC has rate 0 and is not
  // marked as charging.
  r.PowerState = (ac ? BATTERY_POWER_ON_LINE : 0) | (r.Rate > 0 ? BATTERY_CHARGING : 0) |
                 (r.Rate < 0 ? BATTERY_DISCHARGING : 0);
}

}  // namespace

std::string WriteTwoBatteryDayLog(FakePlatform& platform, int format) {
  SysfsBatteryDevices tree(test::SourcePath("tests/fixtures/sysfs/two_batteries"));
  std::vector<Text> paths;
  tree.ListDevices(paths);
  FakeBatteryDevices devices;
  for (const Text& path : paths) {
    BatteryRecord record;
    // The tree's mouse has no capacity of its own to log.
    if (!tree.Read(path, record) || record.FullChargedCapacity == 0) continue;
    record.HasReportedPercent = false;
    devices.devices.push_back({path, record, true});
  }
  // Lines are added to the file, so those of an earlier call must go first.
  platform.files.files.erase(u"/chart/day.log");
  AppOptions options;
  options.AddLogLinesToFile = 1;
  options.LogFilename = u"/chart/day.log";
  options.LogFileFormat = format;
  SetProcessOptions(&options);
  FakeClock& clock = platform.clock;
  LogList list;
  list.SetupLogList(nullptr);
  list.SetBatterySource(&devices, &clock);

  Pack main{&devices.devices[0].record, 55.0}, bay{&devices.devices[1].record, 40.0};
  bool low_reported = false;
  for (int minute = 0; minute <= 14 * 60; minute += 5) {
    const bool asleep = minute > 330 && minute < 405;
    const bool ac = minute < 120 || minute >= 720;
    std::int32_t event = kLogTimer;
    if (minute == 330) event = kLogSuspend;
    if (minute == 405) event = kLogResume;
    if (asleep) {
      // Fourteen steps of sleep cost the bay pack 1.4 percent, with no row logged.
      Set(bay, bay.percent - 0.1, 0, false);
      continue;
    }
    if (ac) {
      // The 24 steps before 09:00 take the main pack from 55 to 93.4 percent.
      Set(main, main.percent + 1.6, 31000, true);
      Set(bay, bay.percent + (main.percent >= 100.0 ? 2.2 : 0.9), 9000, true);
    } else if (bay.percent > 5.0) {
      Set(bay, bay.percent - 2.0 - (minute % 30 == 0 ? 0.3 : 0.0), -11200 - (minute % 20) * 40, false);
      Set(main, main.percent, 0, false);
    } else {
      Set(bay, bay.percent, 0, false);
      Set(main, main.percent - 1.0, -9400 - (minute % 15) * 60, false);
      if (!low_reported && main.percent < 20.0) {
        low_reported = true;
        // Half a minute before the step's own row, so that times in the log keep rising.
        clock.SetNow(kStart + static_cast<std::uint64_t>(minute * 60 - 30) * kTicks);
        list.AddLogEntries(kLogLowBattery);
      }
    }
    clock.SetNow(kStart + static_cast<std::uint64_t>(minute) * 60 * kTicks);
    list.AddLogEntries(event);
  }
  list.ReleaseItems();
  SetProcessOptions(nullptr);
  return platform.files.Contents(u"/chart/day.log");
}

}  // namespace ohm
