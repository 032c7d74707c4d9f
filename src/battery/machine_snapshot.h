// Everything the tool reports at one moment: the batteries with their names,
// the AC supply and the peripherals' batteries.
#pragma once

#include <vector>

#include "battery/battery_devices.h"
#include "battery/battery_record.h"
#include "battery/estimator.h"
#include "core/calendar.h"
#include "core/text.h"

namespace ohm {

class Clock;

struct MachineSnapshot {
  FileTime Time;  // UTC
  AcState Ac = AcState::kUnknown;
  std::vector<BatteryRecord> Batteries;
  std::vector<Text> Ids;  // one per battery
  std::vector<Estimate> Estimates;  // one per battery
  std::vector<PeripheralBattery> Peripherals;
};

// Reads every battery (a device that cannot be read is left out), the AC state
// and the peripherals into a cleared snapshot. The estimates are those of
// this read alone; a caller that keeps reading may put smoothed ones in.
void ReadMachineSnapshot(BatteryDevices& devices, Clock& clock, MachineSnapshot& snapshot);

}  // namespace ohm
