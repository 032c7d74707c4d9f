// The clock of a POSIX system.
#pragma once

#include "platform/clock.h"

namespace ohm {

class PosixClock final : public Clock {
 public:
  std::uint32_t TickCount() override;
  FileTime SystemTimeNow() override;
  bool UtcToLocal(FileTime utc, FileTime& local) override;
};

}  // namespace ohm
