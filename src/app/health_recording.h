// This run's battery history: every read of the batteries, on any road,
// passes through RecordHealth, which leaves at most a line a battery a day.
#pragma once

#include "battery/battery_set.h"
#include "battery/machine_snapshot.h"
#include "core/text.h"

namespace ohm {

// Off until started with `keep`; the file is LedgerPath's.
void StartHealthRecording(bool keep);
// KeepBatteryHistory of the settings file, for a road that has not read the
// settings; true when the file says nothing.
bool SettingsKeepBatteryHistory();
void StopHealthRecording();

// Says a failed append; the tool prints it, the window shows it.
using HealthProblemSayer = void (*)(TextView path, int error);
// A failure is said once a run.
void SetHealthProblemSayer(HealthProblemSayer sayer);

void RecordHealth(const MachineSnapshot& snapshot);
// The same for a page's last read of its batteries, dated now.
void RecordHealthOf(const BatterySet& read);

}  // namespace ohm
