/*
 * Pins the values an options record starts with, how a flag toggles, and which record
 * ProcessOptions returns.
 */
#include "settings/app_options.h"

#include <gtest/gtest.h>

namespace ohm {
namespace {

TEST(AppOptionsTest, FirstRunDefaults) {
  AppOptions options;
  EXPECT_EQ(options.DisplayMode, 1);
  EXPECT_EQ(options.ShowGridLines, 0);
  EXPECT_EQ(options.ShowInfoTip, 1);
  EXPECT_EQ(options.BatInfoRefreshTime, 10);
  EXPECT_EQ(options.LogInfoTime, 60);
  EXPECT_TRUE(options.LogSuspend && options.LogResume && options.LogResumeCritical &&
              options.LogLowBattery);
  EXPECT_EQ(options.AddLogLinesToFile, 0);
  EXPECT_TRUE(options.LogFilename.empty());
  EXPECT_EQ(options.LogFileFormat, 2);
  EXPECT_EQ(options.AutoRefreshBatInfo, 1);
  EXPECT_EQ(options.AutoUpdateLog, 1);
}

TEST(AppOptionsTest, ToggleTurnsAnyOnValueOff) {
  // Each pair is the value before and after: 0 turns on as 1, while 2, 3 and -1 turn off just as 1
  // does.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {-1, 0}};
  for (auto [before, after] : cases) {
    std::int32_t flag = before;
    ToggleOption(flag);
    EXPECT_EQ(flag, after) << before;
  }
}

TEST(AppOptionsTest, ProcessOptionsFollowTheInstalledRecord) {
  EXPECT_EQ(ProcessOptions().ShowCapacityInmAh, 0);
  AppOptions options;
  options.ShowCapacityInmAh = 1;
  SetProcessOptions(&options);
  EXPECT_EQ(ProcessOptions().ShowCapacityInmAh, 1);
  // The installed record is shared by the whole process, so the local one is taken out before it
  // goes out of scope.
  SetProcessOptions(nullptr);
  EXPECT_EQ(ProcessOptions().ShowCapacityInmAh, 0);
}

}  // namespace
}  // namespace ohm
