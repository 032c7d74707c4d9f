#include "app/page_snapshot.h"

#include <gtest/gtest.h>

#include "battery/fake/fake_battery_devices.h"
#include "platform/fake/fake_platform.h"
#include "settings/app_options.h"

namespace ohm {
namespace {

// The window's alerts see the page's batteries; AC is on when any battery
// says so, off when they all run on themselves, unknown without a battery.
TEST(PageSnapshotTest, BatteriesInOrderAndTheAcStateFromTheirPowerState) {
  AppOptions options;
  SetProcessOptions(&options);
  FakePlatform platform;
  FakeBatteryDevices devices;
  InfoList page;
  page.SetupInfoList(nullptr);
  page.SetBatterySource(&devices, &platform.clock);
  MachineSnapshot snapshot;
  snapshot.Ac = AcState::kOnline;
  page.Populate();
  SnapshotOfPage(page, snapshot);
  EXPECT_TRUE(snapshot.Batteries.empty());
  EXPECT_EQ(snapshot.Ac, AcState::kUnknown);

  devices.Add(u"bat0", 300, 600).PowerState = BATTERY_DISCHARGING;
  devices.Add(u"bat1", 500, 600).PowerState = BATTERY_DISCHARGING;
  page.Populate();
  SnapshotOfPage(page, snapshot);
  ASSERT_EQ(snapshot.Batteries.size(), 2u);
  EXPECT_EQ(snapshot.Ids, (std::vector<Text>{u"1", u"2"}));
  EXPECT_EQ(snapshot.Estimates.size(), 2u);
  EXPECT_EQ(snapshot.Batteries[1].Capacity, 500u);
  EXPECT_EQ(snapshot.Ac, AcState::kOffline);

  devices.Add(u"bat2", 600, 600).PowerState = BATTERY_POWER_ON_LINE;
  page.Populate();
  SnapshotOfPage(page, snapshot);
  EXPECT_EQ(snapshot.Ac, AcState::kOnline);
  SetProcessOptions(nullptr);
}

}  // namespace
}  // namespace ohm
