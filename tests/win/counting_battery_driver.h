// A battery class driver behind the function table, as small as a whole read
// needs, that counts the status queries: on many laptops each one is a round
// trip to the embedded controller.
#pragma once

#include <windows.h>
#include <winioctl.h>
#include <batclass.h>

#include <cstring>
#include <string>
#include <vector>

#include "battery/win32/battery_api.h"

namespace ohm::test {

// A test fills Batteries and reads the counters afterwards. Path is what Open matches; Info and
// Status are copied out as they stand.
struct CountingDriver {
  struct Battery {
    std::wstring Path;
    BATTERY_INFORMATION Info{};
    BATTERY_STATUS Status{};
  };
  std::vector<Battery> Batteries;
  int StatusQueries = 0;
  int IoControls = 0;
  DWORD LastError = 0;
};

// The one driver the table reaches; a test sets it up and points at it.
inline CountingDriver*& CurrentCountingDriver() {
  // The functions in the table have no context argument, so they reach the driver through this
  // pointer. It starts null, and a test must set it before using the table and keep the driver
  // alive meanwhile.
  static CountingDriver* driver = nullptr;
  return driver;
}

namespace counting_driver {

// Just a non-null mark: the functions below that receive it ignore it.
inline const HDEVINFO kSet = reinterpret_cast<HDEVINFO>(0x5e8);
constexpr ULONG kTag = 0x51;

// A handle is 0x200 plus the index, so 0x201 is the second battery. A smaller handle wraps round
// to a huge unsigned index and yields null, as does any index past the end.
inline CountingDriver::Battery* BatteryOf(HANDLE handle) {
  const auto index = reinterpret_cast<std::uintptr_t>(handle) - 0x200;
  auto& batteries = CurrentCountingDriver()->Batteries;
  return index < batteries.size() ? &batteries[index] : nullptr;
}

inline HDEVINFO WINAPI ClassDevs(const GUID*, PCWSTR, HWND, DWORD) { return kSet; }

inline BOOL WINAPI Enum(HDEVINFO, PSP_DEVINFO_DATA, const GUID*, DWORD index, PSP_DEVICE_INTERFACE_DATA data) {
  if (index >= CurrentCountingDriver()->Batteries.size()) {
    CurrentCountingDriver()->LastError = ERROR_NO_MORE_ITEMS;
    return FALSE;
  }
  // Carries the index to Detail, which looks up the path with it.
  data->Reserved = index;
  return TRUE;
}

inline BOOL WINAPI Detail(HDEVINFO, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail, DWORD,
                          PDWORD required, PSP_DEVINFO_DATA) {
  const std::wstring& path = CurrentCountingDriver()->Batteries[data->Reserved].Path;
  // The copy includes the terminating null: a path of 4 characters takes 10 bytes. The caller's
  // buffer must have room for it.
  std::memcpy(detail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(WCHAR));
  *required = 0;
  return TRUE;
}

inline BOOL WINAPI Destroy(HDEVINFO) { return TRUE; }

inline HANDLE WINAPI Open(LPCWSTR path, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
  const auto& batteries = CurrentCountingDriver()->Batteries;
  for (std::size_t i = 0; i < batteries.size(); ++i) {
    // With equal paths the first battery wins.
    if (batteries[i].Path == path) return reinterpret_cast<HANDLE>(0x200 + i);
  }
  return INVALID_HANDLE_VALUE;
}

inline BOOL WINAPI IoControl(HANDLE handle, DWORD code, LPVOID in, DWORD, LPVOID out, DWORD out_size, LPDWORD returned,
                             LPOVERLAPPED) {
  CountingDriver::Battery* battery = BatteryOf(handle);
  if (!battery) return FALSE;
  // Counted once the handle is known, so refused requests count too.
  ++CurrentCountingDriver()->IoControls;
  auto answer = [&](const void* value, DWORD size) {
    // The output size must match exactly; a larger buffer is refused as well.
    if (out_size != size) return FALSE;
    std::memcpy(out, value, size);
    *returned = size;
    return TRUE;
  };
  switch (code) {
    case IOCTL_BATTERY_QUERY_TAG:
      return answer(&kTag, sizeof kTag);
    case IOCTL_BATTERY_QUERY_INFORMATION:
      // The optional levels are left unanswered, as many drivers leave them.
      if (static_cast<BATTERY_QUERY_INFORMATION*>(in)->InformationLevel != BatteryInformation) return FALSE;
      return answer(&battery->Info, sizeof battery->Info);
    case IOCTL_BATTERY_QUERY_STATUS:
      // Counted before the answer, so a query with the wrong output size is included.
      ++CurrentCountingDriver()->StatusQueries;
      return answer(&battery->Status, sizeof battery->Status);
    default:
      return FALSE;
  }
}

inline BOOL WINAPI Close(HANDLE) { return TRUE; }
inline DWORD WINAPI LastError() { return CurrentCountingDriver()->LastError; }

}  // namespace counting_driver

// The entries must stand in the order of BatteryApi's members. The time conversion is the real
// system function.
inline const BatteryApi& CountingBatteryApi() {
  static const BatteryApi api = {counting_driver::ClassDevs, counting_driver::Enum,      counting_driver::Detail,
                                 counting_driver::Destroy,   counting_driver::Open,      counting_driver::IoControl,
                                 counting_driver::Close,     counting_driver::LastError, ::SystemTimeToFileTime};
  return api;
}

}  // namespace ohm::test
