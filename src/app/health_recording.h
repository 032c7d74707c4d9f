// This run's battery history: every read of the batteries, on any road,
// passes through RecordHealth, which leaves at most a line a battery a day.
#pragma once

#include "battery/machine_snapshot.h"
#include "core/text.h"

namespace ohm {

// Off until started. On unless `off` (--no-history) or the settings file's
// KeepBatteryHistory=0; the file is LedgerPath's.
void StartHealthRecording(bool off);
void StopHealthRecording();

// Says a failed append; the tool prints it, the window shows it.
using HealthProblemSayer = void (*)(TextView path, int error);
// A failure is said once a run.
void SetHealthProblemSayer(HealthProblemSayer sayer);

void RecordHealth(const MachineSnapshot& snapshot);

}  // namespace ohm
