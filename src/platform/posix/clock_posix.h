// The clock of a POSIX system.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace ohm {

class PosixClock final : public Clock {
 public:
  std::uint32_t TickCount() override;
  FileTime SystemTimeNow() override;
  bool UtcToLocal(FileTime utc, FileTime& local) override;

 private:
  // The zone's offset over the last whole hour whose start and end had the
  // same one: rows of a log fall mostly into hours already seen. No zone
  // changes its offset twice within an hour.
  std::int64_t cached_hour_ = -1;
  std::int64_t cached_offset_ = 0;
};

}  // namespace ohm
