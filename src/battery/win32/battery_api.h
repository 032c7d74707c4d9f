// The Win32 calls that reach the battery class driver, gathered in a table so
// that tests can stand a fake driver behind them.
#pragma once

#include <windows.h>
#include <setupapi.h>

namespace ohm {

struct BatteryApi {
  HDEVINFO(WINAPI* GetClassDevs)(const GUID* guid, PCWSTR enumerator, HWND parent, DWORD flags);
  BOOL(WINAPI* EnumDeviceInterfaces)(HDEVINFO set, PSP_DEVINFO_DATA device, const GUID* guid, DWORD index,
                                     PSP_DEVICE_INTERFACE_DATA data);
  BOOL(WINAPI* GetDeviceInterfaceDetail)(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data,
                                         PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail, DWORD size, PDWORD required,
                                         PSP_DEVINFO_DATA device);
  BOOL(WINAPI* DestroyDeviceInfoList)(HDEVINFO set);
  HANDLE(WINAPI* OpenDevice)(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD attributes, HANDLE template_file);
  BOOL(WINAPI* IoControl)(HANDLE device, DWORD code, LPVOID in, DWORD in_size, LPVOID out, DWORD out_size,
                          LPDWORD returned, LPOVERLAPPED overlapped);
  BOOL(WINAPI* CloseDevice)(HANDLE device);
  DWORD(WINAPI* LastError)();
  BOOL(WINAPI* ToFileTime)(const SYSTEMTIME* system_time, LPFILETIME file_time);
};

// SetupAPI and kernel32 themselves.
const BatteryApi& SystemBatteryApi();

}  // namespace ohm
