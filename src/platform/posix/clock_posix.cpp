#include "platform/posix/clock_posix.h"

#include <time.h>

#include <cstdint>
#include <limits>

namespace ohm {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11'644'473'600;

}  // namespace

std::uint32_t PosixClock::TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t ms =
      static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
  return static_cast<std::uint32_t>(ms);  // wraps like GetTickCount
}

FileTime PosixClock::SystemTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t ticks =
      (static_cast<std::int64_t>(now.tv_sec) + kEpochDifference) * kTicksPerSecond + now.tv_nsec / 100;
  return FileTime::FromValue(ticks < 0 ? 0 : static_cast<std::uint64_t>(ticks));
}

namespace {

// The zone's offset in seconds at that instant, daylight saving included.
bool ZoneOffset(time_t seconds, std::int64_t& offset) {
  tm parts{};
  if (localtime_r(&seconds, &parts) == nullptr) return false;
  offset = parts.tm_gmtoff;  // what timegm of the parts less the seconds gives, without a second conversion
  return true;
}

}  // namespace

bool PosixClock::UtcToLocal(FileTime utc, FileTime& local) {
  const std::uint64_t value = utc.Value();
  if (value - cached_hour_start_ >= kTicksPerHour || cached_hour_start_ == kNoHour) {
    if (!CacheHourOf(value)) return false;
  }
  std::int64_t shifted = 0;
  if (__builtin_add_overflow(static_cast<std::int64_t>(value), cached_offset_ * kTicksPerSecond, &shifted) ||
      shifted < 0)
    return false;
  local = FileTime::FromValue(static_cast<std::uint64_t>(shifted));
  return true;
}

bool PosixClock::CacheHourOf(std::uint64_t value) {
  if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
  const std::int64_t seconds = static_cast<std::int64_t>(value / kTicksPerSecond) - kEpochDifference;
  const std::int64_t hour = seconds >= 0 ? seconds / 3600 : -1;
  const std::uint64_t hour_start = static_cast<std::uint64_t>(hour * 3600 + kEpochDifference) * kTicksPerSecond;
  std::int64_t at_end = 0;
  const bool end_known = hour >= 0 && ZoneOffset(static_cast<time_t>(hour * 3600 + 3599), at_end);
  // The hour after the cached one: its end and the cached hour's last second
  // lie an hour apart, so the same offset at both holds all through it.
  if (end_known && cached_hour_start_ != kNoHour && hour_start == cached_hour_start_ + kTicksPerHour &&
      at_end == cached_offset_) {
    cached_hour_start_ = hour_start;
    return true;
  }
  std::int64_t at_start = 0;
  if (end_known && ZoneOffset(static_cast<time_t>(hour * 3600), at_start) && at_start == at_end) {
    cached_hour_start_ = hour_start;
    cached_offset_ = at_end;
    return true;
  }
  // The offset changes within the hour: this time's own, and no hour cached.
  std::int64_t offset = 0;
  if (!ZoneOffset(static_cast<time_t>(seconds), offset)) return false;
  cached_hour_start_ = kNoHour;
  cached_offset_ = offset;
  return true;
}

}  // namespace ohm
