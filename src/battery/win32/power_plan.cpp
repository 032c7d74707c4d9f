#include "battery/win32/power_plan.h"

#include <windows.h>

#include "battery/low_battery_level.h"

namespace ohm {

namespace {

// The battery subgroup of a power plan and its "Low battery level" setting.
constexpr GUID kBatterySubgroup = {0xe73a048d, 0xbf27, 0x4f12, {0x97, 0x31, 0x8b, 0x20, 0x76, 0xe8, 0x89, 0x1f}};
constexpr GUID kLowBatteryLevel = {0x8183ba9a, 0xe910, 0x48da, {0x87, 0x69, 0x14, 0xae, 0x6d, 0xc1, 0x17, 0x0a}};
constexpr GUID kCriticalBatteryLevel = {0x9a66d8d7, 0x4ff7, 0x4ef9, {0xb5, 0xa2, 0x5a, 0x32, 0x6c, 0xa2, 0xa4, 0x69}};

using GetActiveSchemeFunction = DWORD(WINAPI*)(HKEY root, GUID** scheme);
using ReadDcValueFunction = DWORD(WINAPI*)(HKEY root, const GUID* scheme, const GUID* subgroup, const GUID* setting,
                                           LPDWORD value);

PlanLevelReader level_hook = nullptr;

template <typename Function>
Function Find(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

int ReadPlanPercent(const GUID& setting) {
  HMODULE powrprof = LoadLibraryExW(L"powrprof.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!powrprof) return kPlanLevelUnknown;
  const auto get_scheme = Find<GetActiveSchemeFunction>(powrprof, "PowerGetActiveScheme");
  const auto read_dc = Find<ReadDcValueFunction>(powrprof, "PowerReadDCValueIndex");
  int percent = kPlanLevelUnknown;
  GUID* scheme = nullptr;
  if (get_scheme && read_dc && get_scheme(nullptr, &scheme) == ERROR_SUCCESS && scheme) {
    // The level that counts is the one on batteries.
    DWORD value = 0;
    if (read_dc(nullptr, scheme, &kBatterySubgroup, &setting, &value) == ERROR_SUCCESS && value <= 100) {
      percent = static_cast<int>(value);
    }
  }
  if (scheme) LocalFree(scheme);
  FreeLibrary(powrprof);
  return percent;
}

}  // namespace

void SetPlanLevelHook(PlanLevelReader hook) { level_hook = hook; }

int ReadPlanLowBatteryPercent() { return level_hook ? level_hook() : ReadPlanPercent(kLowBatteryLevel); }

int ReadPlanCriticalBatteryPercent() { return ReadPlanPercent(kCriticalBatteryLevel); }

}  // namespace ohm
