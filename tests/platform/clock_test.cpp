// The build's real clock. Runs natively and under Wine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/platform.h"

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
#endif

}  // namespace
}  // namespace ohm
