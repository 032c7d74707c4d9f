// Time as the operating system gives it.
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

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since start-up; wraps after 49.7 days like GetTickCount.
  virtual std::uint32_t TickCount() = 0;
  virtual FileTime SystemTimeNow() = 0;
  // False when the time cannot be converted.
  virtual bool UtcToLocal(FileTime utc, FileTime& local) = 0;
};

// Calendar arithmetic, the same on every platform (proleptic Gregorian, UTC).
bool FileTimeToSystemTime(FileTime time, SystemTime& out);
bool SystemTimeToFileTime(const SystemTime& time, FileTime& out);

}  // namespace ohm
