// The clock of Windows.
#pragma once

#include "platform/clock.h"

namespace ohm {

class Win32Clock final : public Clock {
 public:
  std::uint32_t TickCount() override;
  FileTime SystemTimeNow() override;
  bool UtcToLocal(FileTime utc, FileTime& local) override;
};

}  // namespace ohm
