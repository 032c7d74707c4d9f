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
  // Finds the zone's offset at the time, caching its hour when the offset
  // holds all through it; false when the time does not convert.
  bool CacheHourOf(std::uint64_t value);

  // The zone's offset over the last whole hour whose start and end had the
  // same one: rows of a log fall mostly into hours already seen or the next
  // one. No zone changes its offset twice within an hour. The hour is held
  // as the ticks of its start, so that a row within it costs one comparison.
  static constexpr std::uint64_t kNoHour = ~std::uint64_t{0};
  static constexpr std::uint64_t kTicksPerHour = 36'000'000'000ULL;
  std::uint64_t cached_hour_start_ = kNoHour;
  std::int64_t cached_offset_ = 0;
};

}  // namespace ohm
