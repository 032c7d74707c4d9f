/*
 * Turns the parameters of a power broadcast into a PowerEvent and holds the registrations that
 * make Windows send the setting notices. PowerBroadcastEvent maps plain messages directly and
 * hands a setting notice to SettingEvent, which looks its GUID up in kSettings. Register asks for
 * GUIDs from that same table, so a new setting needs a row there, an entry in wanted and one more
 * slot in handles_.
 */
#include "app/power_notifications_win32.h"

#include <cstring>
#include <iterator>

namespace ohm {

namespace {

// Spelled out here: the headers' definitions would need the uuid library's copies.
constexpr GUID kAcDcPowerSource = {0x5d3e9a59, 0xe9d5, 0x4b00, {0xa6, 0xbd, 0xff, 0x34, 0xff, 0x51, 0x65, 0x48}};
constexpr GUID kBatteryPercentage = {0xa7ad8041, 0xb45a, 0x4cae, {0x87, 0xa3, 0xee, 0xcb, 0xb4, 0x68, 0xa9, 0xe1}};
// Windows 8 and later; Windows 7 has only the monitor's power.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
constexpr GUID kMonitorPowerOn = {0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};
constexpr GUID kActivePowerScheme = {0x31f9f286, 0x5084, 0x42fe, {0xb7, 0x20, 0x2b, 0x02, 0x64, 0x99, 0x37, 0x63}};
constexpr GUID kLowBatteryLevel = {0x8183ba9a, 0xe910, 0x48da, {0x87, 0x69, 0x14, 0xae, 0x6d, 0xc1, 0x17, 0x0a}};

struct Setting {
  const GUID& Guid;
  PowerEventKind Kind;
  bool HasValue;  // a DWORD the event carries
};
// Both display GUIDs give the same kind, so the policy need not know which of the two was granted.
const Setting kSettings[] = {
    {kAcDcPowerSource, PowerEventKind::kSourceChange, true},
    {kBatteryPercentage, PowerEventKind::kPercentChange, true},
    {kConsoleDisplayState, PowerEventKind::kDisplayChange, true},
    {kMonitorPowerOn, PowerEventKind::kDisplayChange, true},
    {kActivePowerScheme, PowerEventKind::kPlanChange, false},
    {kLowBatteryLevel, PowerEventKind::kPlanChange, false},
};

PowerEvent SettingEvent(const POWERBROADCAST_SETTING* setting) {
  if (!setting) return {};
  for (const Setting& known : kSettings) {
    if (!IsEqualGUID(setting->PowerSetting, known.Guid)) continue;
    // Leaves before the length check: a plan notice counts whatever data it has, and its Value
    // stays 0.
    if (!known.HasValue) return {known.Kind};
    DWORD value = 0;
    // With DataLength 2 the notice becomes kNone; with the four bytes 57, 0, 0, 0 the value is 57.
    if (setting->DataLength < sizeof value) return {};
    std::memcpy(&value, setting->Data, sizeof value);
    return {known.Kind, value};
  }
  return {};
}

}  // namespace

PowerEvent PowerBroadcastEvent(WPARAM event, LPARAM data) {
  switch (event) {
    case PBT_APMSUSPEND:
      return {PowerEventKind::kSuspend};
    case PBT_APMRESUMECRITICAL:
      return {PowerEventKind::kResumeCritical};
    case PBT_APMRESUMESUSPEND:
      return {PowerEventKind::kResumeSuspend};
    case PBT_APMRESUMEAUTOMATIC:
      return {PowerEventKind::kResumeAutomatic};
    case PBT_APMPOWERSTATUSCHANGE:
      return {PowerEventKind::kStatusChange};
    case PBT_APMBATTERYLOW:
      return {PowerEventKind::kLowBatteryBroadcast};
    case PBT_POWERSETTINGCHANGE:
      return SettingEvent(reinterpret_cast<const POWERBROADCAST_SETTING*>(data));
    default:
      return {};
  }
}

void PowerNotifications::Register(HWND window) {
  // Registering again must first give back the old handles, since the loop overwrites them.
  Unregister();
  const GUID* wanted[] = {&kAcDcPowerSource, &kBatteryPercentage, &kConsoleDisplayState, &kActivePowerScheme,
                          &kLowBatteryLevel};
  static_assert(std::size(wanted) == std::tuple_size_v<decltype(handles_)>);
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    handles_[i] = RegisterPowerSettingNotification(window, wanted[i], DEVICE_NOTIFY_WINDOW_HANDLE);
    // Compares addresses, which works because wanted points at the constant itself. The fallback
    // takes the same slot, so one display setting at most is registered.
    if (!handles_[i] && wanted[i] == &kConsoleDisplayState) {
      handles_[i] = RegisterPowerSettingNotification(window, &kMonitorPowerOn, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
  }
}

void PowerNotifications::Unregister() {
  for (HPOWERNOTIFY& handle : handles_) {
    if (handle) UnregisterPowerSettingNotification(handle);
    // Cleared so that a second call, such as the destructor's after an explicit one, does not
    // unregister a handle twice.
    handle = nullptr;
  }
}

int PowerNotifications::Count() const {
  int count = 0;
  for (HPOWERNOTIFY handle : handles_) count += handle != nullptr;
  return count;
}

}  // namespace ohm
