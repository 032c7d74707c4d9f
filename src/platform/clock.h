// Time as the operating system gives it.
#pragma once

#include <cstdint>

#include "core/calendar.h"

namespace ohm {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since start-up; wraps after 49.7 days like GetTickCount.
  virtual std::uint32_t TickCount() = 0;
  virtual FileTime SystemTimeNow() = 0;
  // False when the time cannot be converted.
  virtual bool UtcToLocal(FileTime utc, FileTime& local) = 0;
};

}  // namespace ohm
