/*
 * Reads the batteries into a snapshot, records it in the battery history and can save it as JSON;
 * recording must follow the read that fills the snapshot.
 */
#include "app/json_export.h"

#include "app/health_recording.h"
#include "battery/battery_json.h"
#include "platform/platform.h"

namespace ohm {

void ReadSystemSnapshot(MachineSnapshot& snapshot) {
  ReadMachineSnapshot(SystemBatteryDevices(), SystemClock(), snapshot);
  RecordHealth(snapshot);
}

SaveResult SaveMachineJson(TextView file_name, JsonWriter::Layout layout) {
  MachineSnapshot snapshot;
  ReadSystemSnapshot(snapshot);
  return SaveBytes(file_name, MachineJson(snapshot, layout));
}

}  // namespace ohm
