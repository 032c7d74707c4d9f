/*
 * Finds battery interfaces through SetupAPI and fills a record from each one's driver answers.
 * Listing yields device paths; reading opens one path, obtains the battery's tag, and passes that
 * tag with every later query. Optional details may fail one by one without failing the read.
 * Device calls go through the supplied function table, which is held by reference and must outlive
 * the object, whereas AC power is asked of Windows directly.
 */
#include "battery/win32/setupdi_battery_devices.h"

#include <windows.h>
#include <winioctl.h>
#include <initguid.h>
#include <batclass.h>

#include <cstddef>
#include <cstring>

namespace ohm {

// The record takes BATTERY_INFORMATION and BATTERY_STATUS field for field.
static_assert(offsetof(BatteryRecord, Chemistry) == offsetof(BATTERY_INFORMATION, Chemistry));
static_assert(offsetof(BatteryRecord, CycleCount) == offsetof(BATTERY_INFORMATION, CycleCount));
static_assert(sizeof(BATTERY_INFORMATION) == 36 && sizeof(BATTERY_STATUS) == 16);
static_assert(sizeof(BATTERY_QUERY_INFORMATION) == 12 && sizeof(BATTERY_WAIT_STATUS) == 20);
static_assert(sizeof(BATTERY_MANUFACTURE_DATE) == 4);
static_assert(sizeof(BatteryRecord::DeviceName) == 512);
#ifndef _WIN64
static_assert(sizeof(SP_DEVICE_INTERFACE_DATA) == 28 && sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) == 6);
#endif

namespace {

constexpr DWORD kDetailBufferBytes = 1024;

// The tag ties the query to the battery that was present when it was issued; once that battery is
// removed or replaced, the driver refuses the old tag.
bool QueryLevel(const BatteryApi& api, HANDLE battery, ULONG tag, BATTERY_QUERY_INFORMATION_LEVEL level,
                void* out, DWORD size) {
  BATTERY_QUERY_INFORMATION query{};
  query.BatteryTag = tag;
  query.InformationLevel = level;
  // Matters for the estimated time only, where 0 asks for an estimate at the present rate of
  // drain.
  query.AtRate = 0;
  DWORD returned = 0;
  return api.IoControl(battery, IOCTL_BATTERY_QUERY_INFORMATION, &query, sizeof query, out, size, &returned,
                       nullptr) != FALSE;
}

// Into a scratch buffer first, so that a failed query leaves the field empty
// and a driver that fills all 256 units still gets its text terminated.
void QueryText(const BatteryApi& api, HANDLE battery, ULONG tag, BATTERY_QUERY_INFORMATION_LEVEL level,
               char16_t (&field)[kBatteryTextChars]) {
  char16_t text[kBatteryTextChars] = {};
  if (!QueryLevel(api, battery, tag, level, text, sizeof text)) return;
  text[kBatteryTextChars - 1] = 0;
  std::memcpy(field, text, sizeof text);
}

// The scratch value keeps bytes written by a failing query out of the caller's variable. Only the
// call's success is checked, not the number of bytes returned.
template <typename Value>
bool QueryValue(const BatteryApi& api, HANDLE battery, ULONG tag, BATTERY_QUERY_INFORMATION_LEVEL level,
                Value& value) {
  Value scratch{};
  if (!QueryLevel(api, battery, tag, level, &scratch, sizeof scratch)) return false;
  value = scratch;
  return true;
}

// Without a tag nothing in the record is touched. After that, a failed information query makes the
// result false but the remaining queries still run, and most fields whose query fails keep what
// the caller's record held; only the status fields are set to unknown.
bool ReadOpenBattery(const BatteryApi& api, HANDLE battery, BatteryRecord& record) {
  // A wait of 0 makes the tag query return at once instead of blocking until a battery is
  // inserted.
  ULONG wait = 0;
  ULONG tag = 0;
  DWORD returned = 0;
  // A tag of 0 (BATTERY_TAG_INVALID) also means an empty slot.
  if (!api.IoControl(battery, IOCTL_BATTERY_QUERY_TAG, &wait, sizeof wait, &tag, sizeof tag, &returned, nullptr) ||
      tag == BATTERY_TAG_INVALID) {
    return false;
  }

  BATTERY_INFORMATION info{};
  const bool ok = QueryValue(api, battery, tag, BatteryInformation, info);
  if (ok) {
    record.Capabilities = info.Capabilities;
    record.Technology = info.Technology;
    std::memcpy(record.Reserved, info.Reserved, sizeof record.Reserved);
    std::memcpy(record.Chemistry, info.Chemistry, sizeof record.Chemistry);
    record.DesignedCapacity = info.DesignedCapacity;
    record.FullChargedCapacity = info.FullChargedCapacity;
    record.DefaultAlert1 = info.DefaultAlert1;
    record.DefaultAlert2 = info.DefaultAlert2;
    record.CriticalBias = info.CriticalBias;
    record.CycleCount = info.CycleCount;
  }
  ULONG value = 0;
  if (QueryValue(api, battery, tag, BatteryTemperature, value)) record.Temperature = value;
  if (QueryValue(api, battery, tag, BatteryEstimatedTime, value)) record.EstimatedTime = value;
  QueryText(api, battery, tag, BatteryDeviceName, record.DeviceName);
  BATTERY_MANUFACTURE_DATE date{};
  if (QueryValue(api, battery, tag, BatteryManufactureDate, date)) {
    record.Day = date.Day;
    record.Month = date.Month;
    record.Year = date.Year;
    SYSTEMTIME day{};
    day.wYear = date.Year;
    day.wMonth = date.Month;
    day.wDay = date.Day;
    FILETIME time{};
    // The conversion rejects impossible dates, such as month 0. The raw day, month and year are
    // then still recorded, while ManufactureDate keeps its former value.
    if (api.ToFileTime(&day, &time)) record.ManufactureDate = FileTime{time.dwLowDateTime, time.dwHighDateTime};
  }
  QueryText(api, battery, tag, BatteryManufactureName, record.ManufactureName);
  QueryText(api, battery, tag, BatterySerialNumber, record.SerialNumber);

  // With the timeout left at 0 the driver reports the present status immediately rather than
  // waiting for a change.
  BATTERY_WAIT_STATUS wait_status{};
  wait_status.BatteryTag = tag;
  BATTERY_STATUS status{};
  if (api.IoControl(battery, IOCTL_BATTERY_QUERY_STATUS, &wait_status, sizeof wait_status, &status, sizeof status,
                    &returned, nullptr)) {
    record.PowerState = status.PowerState;
    record.Capacity = status.Capacity;
    record.Voltage = status.Voltage;
    record.Rate = status.Rate;
  } else {
    // No status is an unknown one, not an empty battery at 0 V and 0 mW.
    record.Capacity = BATTERY_UNKNOWN_CAPACITY;
    record.Voltage = BATTERY_UNKNOWN_VOLTAGE;
    record.Rate = kUnknownRate;
  }
  return ok;
}

}  // namespace

// Appends to the list without clearing it. Past the early return, each way out of the loop reaches
// the release of the device set.
void SetupDiBatteryDevices::ListDevices(std::vector<Text>& paths) {
  const HDEVINFO set =
      api_.GetClassDevs(&GUID_DEVICE_BATTERY, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return;
  for (DWORD index = 0; index < kMaxBatteryInterfaces; ++index) {
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    if (!api_.EnumDeviceInterfaces(set, nullptr, &GUID_DEVICE_BATTERY, index, &data)) {
      // Only the end of the list stops the loop; any other failure skips that one index. The error
      // must be read before another call can replace it.
      if (api_.LastError() == ERROR_NO_MORE_ITEMS) break;
      continue;
    }
    alignas(SP_DEVICE_INTERFACE_DETAIL_DATA_W) BYTE buffer[kDetailBufferBytes] = {};
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer);
    // SetupAPI expects the size of the fixed structure here, not of the buffer; the buffer's size
    // goes in as an argument. With another value the call fails.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    DWORD required = 0;
    if (!api_.GetDeviceInterfaceDetail(set, &data, detail, sizeof buffer, &required, nullptr)) continue;
    // The path ends at its terminator or, without one, at the buffer's end.
    const char16_t* path = U(detail->DevicePath);
    // The path starts 4 bytes in, after cbSize, which leaves (1024 - 4) / 2 = 510 units.
    const std::size_t room = (sizeof buffer - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(WCHAR);
    std::size_t length = 0;
    while (length < room && path[length] != 0) ++length;
    paths.emplace_back(path, length);
  }
  api_.DestroyDeviceInfoList(set);
}

bool SetupDiBatteryDevices::Read(TextView path, BatteryRecord& record) {
  // The copy supplies the terminated string that opening a device needs, since a view may end in
  // the middle of a longer text.
  const Text device(path);
  const HANDLE battery = api_.OpenDevice(W(device), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW signals failure with INVALID_HANDLE_VALUE, not null, so a null test would miss it.
  if (battery == INVALID_HANDLE_VALUE) return false;
  const bool ok = ReadOpenBattery(api_, battery, record);
  // Reached whether or not the read succeeded, so the handle is closed in both cases.
  api_.CloseDevice(battery);
  return ok;
}

// Does not use the function table, so a substitute driver has no influence on it. Windows reports
// 255 for an unknown line status, which falls through to kUnknown like any value other than 0 and
// 1.
AcState SetupDiBatteryDevices::AcPower() {
  SYSTEM_POWER_STATUS status{};
  if (!GetSystemPowerStatus(&status)) return AcState::kUnknown;
  if (status.ACLineStatus == 1) return AcState::kOnline;
  return status.ACLineStatus == 0 ? AcState::kOffline : AcState::kUnknown;
}

}  // namespace ohm
