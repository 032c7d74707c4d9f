// The active power plan's battery levels, where Windows itself warns and acts.
#pragma once

namespace ohm {

// In percent, as WarningLevel takes it; kPlanLevelUnknown when it cannot be
// read. powrprof.dll is loaded for the read alone: the program's imports stay
// the few DLLs every Windows has loaded anyway.
int ReadPlanLowBatteryPercent();
// The plan's "Critical battery level", where Windows acts; the same way.
int ReadPlanCriticalBatteryPercent();

// Tests stand a plan of their own in for the system's; null restores it.
using PlanLevelReader = int (*)();
void SetPlanLevelHook(PlanLevelReader hook);

}  // namespace ohm
