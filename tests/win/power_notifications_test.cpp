// Windows' power messages as the policy's events, the registrations, and the
// plan's low battery level.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "app/power_notifications_win32.h"
#include "battery/low_battery_level.h"
#include "battery/win32/power_plan.h"
#include "power_notice.h"

namespace ohm {
namespace {

using K = PowerEventKind;

// Hands the buffer over as Windows does, its address in the message's LPARAM. The bytes are read
// during the call, so a temporary notice, which lives to the end of the full expression, is
// enough.
PowerEvent Decode(const std::vector<BYTE>& notice) {
  return PowerBroadcastEvent(PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(notice.data()));
}

TEST(PowerNotificationsTest, BroadcastsBecomeTheirEvents) {
  const struct {
    WPARAM Broadcast;
    K Kind;
  } cases[] = {
      {PBT_APMSUSPEND, K::kSuspend},
      {PBT_APMRESUMECRITICAL, K::kResumeCritical},
      {PBT_APMRESUMESUSPEND, K::kResumeSuspend},
      {PBT_APMRESUMEAUTOMATIC, K::kResumeAutomatic},
      {PBT_APMPOWERSTATUSCHANGE, K::kStatusChange},
      {PBT_APMBATTERYLOW, K::kLowBatteryBroadcast},
      {PBT_APMQUERYSUSPEND, K::kNone},
      {PBT_APMOEMEVENT, K::kNone},
      {PBT_POWERSETTINGCHANGE, K::kNone},  // without its data
  };
  // The second argument is a null LPARAM, so the power-setting case must give kNone without
  // reading through it.
  for (const auto& c : cases) EXPECT_EQ(PowerBroadcastEvent(c.Broadcast, 0).Kind, c.Kind) << c.Broadcast;
}

TEST(PowerNotificationsTest, SettingNoticesCarryTheirValueAndShortOrUnknownOnesAreDropped) {
  const GUID& acdc = test::kNoticeAcDcSource;
  const GUID& percent = test::kNoticeBatteryPercentage;
  const GUID& console = test::kNoticeConsoleDisplay;
  const GUID& monitor = test::kNoticeMonitorPowerOn;
  const GUID& scheme = test::kNoticeActiveScheme;
  const GUID& low_level = test::kNoticeLowBatteryLevel;
  const GUID lid = {0xBA3E0F4D, 0xB817, 0x4094, {0xA2, 0xD1, 0xD5, 0x63, 0x79, 0xE6, 0xA0, 0xF3}};
  const struct {
    const char* Name;
    const GUID& Guid;
    DWORD Value;
    // How many bytes of Value the notice carries. It may not pass 4, since PowerNotice copies that
    // many from a DWORD.
    DWORD Length;
    K Kind;
    // Stays 0 where the event carries no number: the low-level notice sends 12, but kPlanChange
    // comes with 0.
    std::uint32_t Expected;
  } cases[] = {
      {"on batteries", acdc, 1, 4, K::kSourceChange, 1},
      {"on a UPS", acdc, 2, 4, K::kSourceChange, 2},
      {"percentage", percent, 57, 4, K::kPercentChange, 57},
      {"display dimmed", console, 2, 4, K::kDisplayChange, 2},
      {"monitor on", monitor, 1, 4, K::kDisplayChange, 1},
      {"short data", percent, 57, 2, K::kNone, 0},
      {"no data", acdc, 0, 0, K::kNone, 0},
      {"level changed", low_level, 12, 4, K::kPlanChange, 0},
      {"lid switch: no use", lid, 1, 4, K::kNone, 0},
  };
  for (const auto& c : cases) {
    // The short case copies 2 of the 4 bytes of 57, so reading a whole DWORD would run past the
    // data; it must come out as kNone.
    const PowerEvent event = Decode(test::PowerNotice(c.Guid, &c.Value, c.Length));
    EXPECT_EQ(event.Kind, c.Kind) << c.Name;
    EXPECT_EQ(event.Value, c.Expected) << c.Name;
  }
  const GUID balanced = {0x381B4222, 0xF694, 0x41F0, {0x96, 0x85, 0xFF, 0x5B, 0xB2, 0x60, 0xDF, 0x2E}};
  // The data here is a 16-byte GUID, not a DWORD, so a rule of exactly four bytes for every
  // setting would lose this notice.
  EXPECT_EQ(Decode(test::PowerNotice(scheme, &balanced, sizeof balanced)).Kind, K::kPlanChange);
}

TEST(PowerNotificationsTest, RegistrationsAreHeldUntilUndone) {
  // A message-only window is enough: registering needs a handle, and nothing has to be seen.
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  {
    PowerNotifications notifications;
    notifications.Register(window);
    EXPECT_EQ(notifications.Count(), 5);
    // Five stay five, not ten: the second call must not add to the first.
    notifications.Register(window);  // again: in place of the first ones
    EXPECT_EQ(notifications.Count(), 5);
    notifications.Unregister();
    EXPECT_EQ(notifications.Count(), 0);
    // Leaves the destructor something to undo, and the inner scope makes it run while the window
    // still exists.
    notifications.Register(window);
  }  // and undone by going
  DestroyWindow(window);
}

TEST(PowerPlanTest, TheLevelIsAPercentageOrUnknownAndTestsCanStandInForThePlan) {
  const int level = ReadPlanLowBatteryPercent();
  EXPECT_TRUE(level == kPlanLevelUnknown || (level >= 0 && level <= 100)) << level;
  // The hook outlives this test unless it is cleared, and later reads would then get 17. The check
  // that follows is an EXPECT, so the clearing runs even when it fails.
  SetPlanLevelHook([] { return 17; });
  EXPECT_EQ(ReadPlanLowBatteryPercent(), 17);
  SetPlanLevelHook(nullptr);
  EXPECT_EQ(ReadPlanLowBatteryPercent(), level);
}

}  // namespace
}  // namespace ohm
