// The build's real clock. Runs natively and under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/platform.h"

#ifndef _WIN32
#include <stdlib.h>
#include <time.h>

#include <string>

#include "platform/posix/clock_posix.h"
#endif

namespace ohm {
namespace {

TEST(ClockTest, TickCountAdvancesInMilliseconds) {
  const std::uint32_t before = SystemClock().TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Unsigned difference: correct across the wrap as well.
  const std::uint32_t elapsed = SystemClock().TickCount() - before;
  EXPECT_GE(elapsed, 40u);
  EXPECT_LT(elapsed, 5000u);
}

TEST(ClockTest, SystemTimeIsUtcSince1601) {
  const auto since_1970 = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::int64_t expected = (since_1970.count() + 11644473600LL) * 10000000LL;
  const auto now = static_cast<std::int64_t>(SystemClock().SystemTimeNow().Value());
  EXPECT_NEAR(static_cast<double>(now), static_cast<double>(expected), 5.0 * 10000000);
}

TEST(ClockTest, LocalTimeDiffersFromUtcByAZoneOffset) {
  const FileTime utc = SystemClock().SystemTimeNow();
  FileTime local;
  ASSERT_TRUE(SystemClock().UtcToLocal(utc, local));
  const std::int64_t offset = static_cast<std::int64_t>(local.Value() - utc.Value());
  const std::int64_t quarter_hour = 15LL * 60 * 10000000;
  EXPECT_EQ(offset % quarter_hour, 0);
  EXPECT_LE(offset < 0 ? -offset : offset, 14 * 4 * quarter_hour);
}

#ifndef _WIN32
// Windows adds the bias to anything; the Linux clock must not overflow.
TEST(ClockTest, UtcToLocalRefusesTimesOutOfRange) {
  FileTime local;
  EXPECT_FALSE(SystemClock().UtcToLocal(FileTime::FromValue(0xFFFFFFFFFFFFFFFFull), local));
}

// The clock keeps a zone offset while it stays valid; every second around a
// change of offset, on the hour or off it, still gets the zone's own offset.
TEST(ClockTest, LocalTimeFollowsEveryOffsetChangeToTheSecond) {
  const char* saved = getenv("TZ");
  const std::string before = saved ? saved : "";
  for (const char* zone : {"CET-1CEST,M3.5.0,M10.5.0/3", "NST3:30NDT,M3.2.0/0:01,M11.1.0/0:01"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    PosixClock clock;
    const auto check = [&](time_t seconds) {
      tm parts{};
      ASSERT_NE(localtime_r(&seconds, &parts), nullptr);
      const std::uint64_t utc = (static_cast<std::uint64_t>(seconds) + 11644473600ull) * 10000000ull + 1234;
      FileTime local;
      ASSERT_TRUE(clock.UtcToLocal(FileTime::FromValue(utc), local));
      EXPECT_EQ(static_cast<std::int64_t>(local.Value() - utc), parts.tm_gmtoff * 10000000LL) << seconds;
    };
    const time_t start = 1704067200;  // 2024-01-01 00:00:00 UTC
    int changes = 0;
    for (time_t t = start; t < start + 366 * 86400; t += 599) {
      tm now{};
      tm next{};
      const time_t later = t + 599;
      localtime_r(&t, &now);
      localtime_r(&later, &next);
      check(t);
      if (now.tm_gmtoff == next.tm_gmtoff) continue;
      ++changes;
      for (time_t s = t; s <= later; ++s) check(s);
    }
    EXPECT_EQ(changes, 2);
  }
  if (saved) {
    setenv("TZ", before.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
#endif

}  // namespace
}  // namespace ohm
