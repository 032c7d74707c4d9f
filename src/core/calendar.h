// Points in time as Windows holds them, and the calendar arithmetic between
// them, the same on every platform (proleptic Gregorian, UTC).
#pragma once

#include <cstdint>

namespace ohm {

// 100-nanosecond intervals since 1601-01-01, as the Windows FILETIME holds them.
struct FileTime {
  std::uint32_t LowDateTime = 0;
  std::uint32_t HighDateTime = 0;

  std::uint64_t Value() const { return (std::uint64_t{HighDateTime} << 32) | LowDateTime; }
  static FileTime FromValue(std::uint64_t v) {
    return {static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
  }
};

// Mirrors the Windows SYSTEMTIME fields.
struct SystemTime {
  std::uint16_t Year = 0;
  std::uint16_t Month = 0;
  std::uint16_t DayOfWeek = 0;
  std::uint16_t Day = 0;
  std::uint16_t Hour = 0;
  std::uint16_t Minute = 0;
  std::uint16_t Second = 0;
  std::uint16_t Milliseconds = 0;
};

bool FileTimeToSystemTime(FileTime time, SystemTime& out);
bool SystemTimeToFileTime(const SystemTime& time, FileTime& out);

}  // namespace ohm
