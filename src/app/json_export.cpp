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
  const std::string bytes = MachineJson(snapshot, layout);
  Files& files = FileSystem();
  std::unique_ptr<OutputFile> file = file_name.empty() ? files.StandardOutput() : files.CreateForWrite(file_name);
  if (!file || !file->Write(bytes.data(), bytes.size())) return SaveResult{false, files.LastError()};
  return SaveResult{};
}

}  // namespace ohm
