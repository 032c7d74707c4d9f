/*
 * Answers the clock calls straight from Win32, carrying each FILETIME across as its low and high
 * halves; a failed local conversion leaves the caller's value untouched.
 */
#include "platform/win32/clock_win32.h"

#include <windows.h>

namespace ohm {

std::uint32_t Win32Clock::TickCount() { return GetTickCount(); }

FileTime Win32Clock::SystemTimeNow() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return FileTime{now.dwLowDateTime, now.dwHighDateTime};
}

bool Win32Clock::UtcToLocal(FileTime utc, FileTime& local) {
  const FILETIME in{utc.LowDateTime, utc.HighDateTime};
  FILETIME out{};
  if (!FileTimeToLocalFileTime(&in, &out)) return false;
  local = FileTime{out.dwLowDateTime, out.dwHighDateTime};
  return true;
}

}  // namespace ohm
