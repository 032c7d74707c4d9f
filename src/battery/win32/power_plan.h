// The active power plan's "Low battery level", where Windows itself warns.
#pragma once

namespace ohm {

// In percent, as WarningLevel takes it; kPlanLevelUnknown when it cannot be
// read. powrprof.dll is loaded for the read alone: the program's imports stay
// the few DLLs every Windows has loaded anyway.
int ReadPlanLowBatteryPercent();

// Tests stand a plan of their own in for the system's; null restores it.
using PlanLevelReader = int (*)();
void SetPlanLevelHook(PlanLevelReader hook);

}  // namespace ohm
