/*
 * Imitates the battery class driver behind the function table, with answers parsed from a file.
 * All functions share one static state: the file name, the batteries last read and the last error.
 * Asking for the table stores the file name, and requesting the device set then loads the
 * batteries. From there a battery's index travels through the enumeration data, the device path
 * and the handle to the I/O control that answers for it. The state has no lock, so calls must not
 * overlap between threads.
 */
#include "battery/win32/ini_battery_api.h"

#if OHMBROOK_TEST_HOOKS

#include <windows.h>
#include <winioctl.h>
#include <batclass.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <vector>

#include "battery/driver_ini.h"
#include "platform/profile_file.h"

namespace ohm {

// The portable answers are the driver's structures byte for byte.
static_assert(sizeof(DriverInformation) == sizeof(BATTERY_INFORMATION));
static_assert(offsetof(DriverInformation, Chemistry) == offsetof(BATTERY_INFORMATION, Chemistry));
static_assert(offsetof(DriverInformation, CycleCount) == offsetof(BATTERY_INFORMATION, CycleCount));
static_assert(sizeof(DriverStatus) == sizeof(BATTERY_STATUS));
static_assert(offsetof(DriverStatus, Rate) == offsetof(BATTERY_STATUS, Rate));
static_assert(sizeof(DriverDate) == sizeof(BATTERY_MANUFACTURE_DATE));
static_assert(sizeof(DriverText) == 512);

namespace {

constexpr wchar_t kVariable[] = L"OHMBROOK_BATTERY_FILE";
constexpr wchar_t kPathPrefix[] = L"\\\\?\\ohmbrook-ini#battery";
// Less one for the terminator, so that the comparison in Open stops at the prefix and the index
// digits start right after it.
constexpr std::size_t kPrefixChars = sizeof kPathPrefix / sizeof(wchar_t) - 1;
const HDEVINFO kSet = reinterpret_cast<HDEVINFO>(0x1A1);
// A handle is this base plus the battery's index and is never dereferenced: battery 2 gets 0x1B02.
constexpr std::uintptr_t kFirstHandle = 0x1B00;

struct State {
  wchar_t file[kPathChars] = {};
  std::vector<DriverBattery> batteries;
  DWORD last_error = 0;
};

State& Current() {
  static State state;
  return state;
}

// Stores the code that LastError reports and returns FALSE, so that a caller can fail in a single
// return. Successful calls leave the previous code in place.
BOOL Fail(DWORD error) {
  Current().last_error = error;
  return FALSE;
}

// The subtraction is unsigned, so a handle below the base wraps to a huge index and fails the same
// range check as one above the list. The pointer holds only until ClassDevs replaces the list.
const DriverBattery* BatteryOf(HANDLE handle) {
  const std::uintptr_t index = reinterpret_cast<std::uintptr_t>(handle) - kFirstHandle;
  return index < Current().batteries.size() ? &Current().batteries[index] : nullptr;
}

// Replaces the whole list each time. Handles opened earlier carry just an index, so from here on
// they refer to whatever the new list has at that place.
HDEVINFO WINAPI ClassDevs(const GUID*, PCWSTR, HWND, DWORD) {
  State& state = Current();
  // No file, or one that cannot be read, is a machine without batteries.
  state.batteries = ReadDriverIni(LoadProfileFile(U(state.file)).document);
  return kSet;
}

BOOL WINAPI EnumInterfaces(HDEVINFO set, PSP_DEVINFO_DATA, const GUID*, DWORD index,
                           PSP_DEVICE_INTERFACE_DATA data) {
  if (set != kSet || !data) return Fail(ERROR_INVALID_PARAMETER);
  if (index >= Current().batteries.size()) return Fail(ERROR_NO_MORE_ITEMS);
  // Reserved carries the index to InterfaceDetail, which has no other way to know which battery is
  // meant.
  data->Reserved = index;
  return TRUE;
}

BOOL WINAPI InterfaceDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail,
                            DWORD size, PDWORD required, PSP_DEVINFO_DATA) {
  if (set != kSet || !data || !detail) return Fail(ERROR_INVALID_PARAMETER);
  wchar_t path[64];
  const int length = wsprintfW(path, L"%s%u", kPathPrefix, static_cast<unsigned>(data->Reserved));
  const DWORD needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                                          (length + 1) * sizeof(wchar_t));
  // Reported before the size check, so that a caller whose buffer is too small still learns the
  // size to allocate. The size counts the terminator.
  if (required) *required = needed;
  if (size < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(detail->DevicePath, path, (length + 1) * sizeof(wchar_t));
  return TRUE;
}

BOOL WINAPI DestroyList(HDEVINFO set) { return set == kSet ? TRUE : Fail(ERROR_INVALID_HANDLE); }

HANDLE WINAPI Open(LPCWSTR path, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE) {
  if (std::wcsncmp(path, kPathPrefix, kPrefixChars) == 0) {
    const std::size_t index = std::wcstoul(path + kPrefixChars, nullptr, 10);
    if (index < Current().batteries.size()) return reinterpret_cast<HANDLE>(kFirstHandle + index);
  }
  Fail(ERROR_FILE_NOT_FOUND);
  return INVALID_HANDLE_VALUE;
}

// A level the battery has: its bytes, as far as the caller's buffer holds them.
BOOL Answer(const void* value, DWORD size, LPVOID out, DWORD out_size, LPDWORD returned) {
  // A buffer shorter than the value is refused and nothing is copied; in a longer one the bytes
  // past the value stay as they were.
  if (!out || out_size < size) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(out, value, size);
  if (returned) *returned = size;
  return TRUE;
}

// An answer absent from the file fails with the same code as an information level that is not
// handled at all, so a caller sees an unsupported query.
template <typename Value>
BOOL AnswerIf(const std::optional<Value>& value, LPVOID out, DWORD out_size, LPDWORD returned) {
  return value ? Answer(&*value, sizeof *value, out, out_size, returned) : Fail(ERROR_INVALID_FUNCTION);
}

BOOL WINAPI IoControl(HANDLE device, DWORD code, LPVOID in, DWORD in_size, LPVOID out, DWORD out_size,
                      LPDWORD returned, LPOVERLAPPED) {
  const DriverBattery* battery = BatteryOf(device);
  if (!battery) return Fail(ERROR_INVALID_HANDLE);
  switch (code) {
    case IOCTL_BATTERY_QUERY_TAG: {
      // Index plus one, because a tag of 0 is BATTERY_TAG_INVALID and would make the first battery
      // look like an empty slot.
      const ULONG tag = static_cast<ULONG>(battery - Current().batteries.data()) + 1;
      return Answer(&tag, sizeof tag, out, out_size, returned);
    }
    case IOCTL_BATTERY_QUERY_INFORMATION: {
      if (!in || in_size < sizeof(BATTERY_QUERY_INFORMATION)) return Fail(ERROR_INVALID_PARAMETER);
      switch (static_cast<const BATTERY_QUERY_INFORMATION*>(in)->InformationLevel) {
        case BatteryInformation: return AnswerIf(battery->information, out, out_size, returned);
        case BatteryTemperature: return AnswerIf(battery->temperature, out, out_size, returned);
        case BatteryEstimatedTime: return AnswerIf(battery->estimated_time, out, out_size, returned);
        case BatteryDeviceName: return AnswerIf(battery->device_name, out, out_size, returned);
        case BatteryManufactureDate: return AnswerIf(battery->manufacture_date, out, out_size, returned);
        case BatteryManufactureName: return AnswerIf(battery->manufacture_name, out, out_size, returned);
        case BatterySerialNumber: return AnswerIf(battery->serial_number, out, out_size, returned);
        default: return Fail(ERROR_INVALID_FUNCTION);
      }
    }
    // The wait structure is checked for size only; its timeout and limits are not read, so the
    // answer comes at once.
    case IOCTL_BATTERY_QUERY_STATUS:
      if (!in || in_size < sizeof(BATTERY_WAIT_STATUS)) return Fail(ERROR_INVALID_PARAMETER);
      return AnswerIf(battery->status, out, out_size, returned);
  }
  return Fail(ERROR_INVALID_FUNCTION);
}

BOOL WINAPI Close(HANDLE device) { return BatteryOf(device) ? TRUE : Fail(ERROR_INVALID_HANDLE); }

DWORD WINAPI LastError() { return Current().last_error; }

}  // namespace

// Must run before ClassDevs, as it puts the file name into the shared state. A length of 0 means
// the variable is unset or empty; one of kPathChars or more means the name did not fit. Date
// conversion stays with the real system function.
const BatteryApi* IniBatteryApi() {
  State& state = Current();
  const DWORD length = GetEnvironmentVariableW(kVariable, state.file, kPathChars);
  if (length == 0 || length >= kPathChars) return nullptr;
  static const BatteryApi api{ClassDevs, EnumInterfaces, InterfaceDetail, DestroyList, Open,
                              IoControl, Close,          LastError,       ::SystemTimeToFileTime};
  return &api;
}

}  // namespace ohm

#endif
