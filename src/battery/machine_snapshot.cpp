/*
 * Lists the devices once, then gathers batteries, AC state, peripherals and time.
 */
#include "battery/machine_snapshot.h"

#include "battery/battery_set.h"
#include "platform/clock.h"

namespace ohm {

void ReadMachineSnapshot(BatteryDevices& devices, Clock& clock, MachineSnapshot& snapshot) {
  snapshot.Batteries.clear();
  snapshot.Ids.clear();
  snapshot.Estimates.clear();
  snapshot.Peripherals.clear();
  std::vector<Text> paths;
  devices.ListDevices(paths);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    BatteryRecord record;
    // A skipped device adds to none of the three lists, keeping indices aligned.
    if (!QueryBattery(devices, clock, paths[i], record)) continue;
    snapshot.Batteries.push_back(record);
    snapshot.Ids.push_back(devices.DeviceId(paths[i], i));
    snapshot.Estimates.push_back(EstimateFirstRead(record));
  }
  // Follows ListDevices so that the sysfs source can answer from that listing, without rereading.
  snapshot.Ac = devices.AcPower();
  devices.ListPeripherals(snapshot.Peripherals);
  snapshot.Time = clock.SystemTimeNow();
}

}  // namespace ohm
