// What the window costs when nobody sees it, counted at a fake battery driver,
// and how it follows Windows' power notices, shown or hidden.
#include "main_window_fixture.h"

#include <cstdio>

#include "battery/win32/power_plan.h"
#include "battery/win32/setupdi_battery_devices.h"
#include "counting_battery_driver.h"
#include "power_notice.h"
#include "res/resource_ids.h"

namespace ohm::test {
namespace {

bool Contains(const Text& text, TextView part) { return text.find(part) != Text::npos; }

// The window reads through counted_, which runs the real SetupDi code over a counting driver, so
// tests can tell how often it asks. Timers and power notices are sent by hand and time is clock_,
// so an hour passes without waiting.
class MainWindowHiddenTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The window's own sense of time is the fake clock too.
    Platform clock_only;
    clock_only.clock = &clock_;
    clock_platform_ = std::make_unique<ScopedPlatform>(clock_only);
    // Keeps the low battery level from depending on the power plan of the machine that runs the
    // tests.
    SetPlanLevelHook([] { return kPlanLevelUnknown; });
    tips_ = &Tips();
    // The list is a static, shared with the hook, which can capture nothing; it would still hold
    // the tips of the test before.
    tips_->clear();
    SetNotifyIconHook([](DWORD message, NOTIFYICONDATAW* data) WINAPI -> BOOL {
      // Calls that carry no tip are accepted but not recorded, so the size of the list counts tips
      // and not calls.
      if (data->uFlags & NIF_TIP) Tips().push_back(U(data->szTip));
      return TRUE;
    });
  }
  void TearDown() override {
    // The window closes while the notify hook still stands, so that taking its icon away does not
    // reach the real shell. The base resets both pointers again, which does nothing by then.
    window_.reset();
    state_.reset();
    SetNotifyIconHook(nullptr);
    SetPlanLevelHook(nullptr);
    CurrentCountingDriver() = nullptr;
    clock_platform_.reset();  // before the fixture's platform, which it saved
    MainWindowTest::TearDown();
  }

  static std::vector<Text>& Tips() {
    static std::vector<Text> tips;
    return tips;
  }

  // As Open, with the batteries behind the counting driver.
  void OpenOverDriver(CountingDriver& driver) {
    // counted_ is built with the fixture, before a test has its driver, so the pointer must be set
    // before the window makes its first read.
    CurrentCountingDriver() = &driver;
    command_line_.ParseCommandLine(u"/nosaveload");
    state_ = std::make_unique<AppState>(command_line_);
    state_->Info.SetBatterySource(&counted_, &clock_);
    state_->Log.SetBatterySource(&counted_, &clock_);
    window_ = std::make_unique<MainWindow>(*state_);
    hwnd_ = window_->Create();
    ASSERT_NE(hwnd_, nullptr);
    window_->ShowAtStart();
    Pump();
  }

  // An hour as the running timers fill it, a second at a time.
  void RunOneHour() {
    const AppOptions& options = state_->Options;
    // Counting from 1 to 3600 inclusive makes an interval of 10 fall due 360 times and one of 60
    // exactly 60 times.
    for (int second = 1; second <= 3600; ++second) {
      clock_.tick += 1000;
      // Whether the timer runs is asked first, so an interval of 0 is not divided by while its
      // timer is off. It is asked anew each second, as the window may start or stop its timers.
      if (window_->InfoTimerRunning() && second % options.BatInfoRefreshTime == 0) {
        SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
      }
      if (window_->LogTimerRunning() && second % options.LogInfoTime == 0) {
        SendMessageW(hwnd_, WM_TIMER, kLogEventTimer, 0);
      }
    }
  }

  void Notify(const GUID& setting, DWORD value) {
    // The message carries only a pointer into these bytes. SendMessageW returns after the window
    // has handled it, so the local vector lives long enough.
    const std::vector<BYTE> notice = PowerNotice(setting, value);
    SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(notice.data()));
  }

  int EventRows(TextView event) {
    int count = 0;
    for (int row = 0; row < Rows(window_->LogView()); ++row) {
      // The separator added at the end lets the last cell match like those before it. Only whole
      // cells count, and the first cell, with no separator before it, is not considered.
      const Text text = RowText(window_->LogView(), row) + u"|";
      if (text.find(u"|" + Text(event) + u"|") != Text::npos) ++count;
    }
    return count;
  }

  Text InfoRow(TextView property) {
    const int row = FindRow(window_->InfoView(), property);
    // A missing row gives an empty text, so that a Contains check fails instead of reading row -1.
    return row < 0 ? Text() : RowText(window_->InfoView(), row);
  }

  std::unique_ptr<ScopedPlatform> clock_platform_;
  SetupDiBatteryDevices counted_{CountingBatteryApi()};
  std::vector<Text>* tips_ = nullptr;
};

CountingDriver TwoBatteries() {
  CountingDriver driver;
  for (const wchar_t* path : {L"\\\\?\\acpi#pnp0c0a#0", L"\\\\?\\acpi#pnp0c0a#1"}) {
    CountingDriver::Battery& battery = driver.Batteries.emplace_back();
    battery.Path = path;
    battery.Info.FullChargedCapacity = 50000;
    battery.Info.DesignedCapacity = 57000;
    // Power state, capacity, voltage and rate: 30000 of 50000 mWh is 60 percent, and the negative
    // rate means discharging.
    battery.Status = {BATTERY_DISCHARGING, 30000, 11400, static_cast<LONG>(-9000)};
  }
  return driver;
}

TEST_F(MainWindowHiddenTest, HiddenOrMinimisedTheWindowReadsOnlyForTheLog) {
  struct Case {
    const char* Name;
    int Show;  // after the start, shown
    int ReadsPerHour;
  };
  // Default settings: the page every 10 s while shown, the log every 60 s.
  const Case cases[] = {
      {"shown", SW_SHOWNORMAL, 360 + 60},
      {"hidden to the tray", SW_HIDE, 60},
      {"minimised", SW_MINIMIZE, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CountingDriver driver = TwoBatteries();
    OpenOverDriver(driver);
    ShowWindow(hwnd_, c.Show);
    Pump();
    // Leaves out the reads made by the start and by the change of visibility.
    driver.StatusQueries = driver.IoControls = 0;
    RunOneHour();
    // One read asks each of the two batteries for its status once.
    const int reads = driver.StatusQueries / 2;
    EXPECT_EQ(reads, c.ReadsPerHour);
    std::printf("[ reads/hour ] %-20s %4d reads, %5d battery I/O controls\n", c.Name, reads, driver.IoControls);
    Command(IDM_EXIT);
    // Ends the window and its state inside the round, before this round's driver goes out of
    // scope.
    window_.reset();
    state_.reset();
  }
}

TEST_F(MainWindowHiddenTest, ShowingTheWindowBringsThePageUpToDateAtOnce) {
  CountingDriver driver = TwoBatteries();
  OpenOverDriver(driver);
  ASSERT_TRUE(Contains(InfoRow(u"Current Capacity Value"), u"30,000 mWh"));
  ShowWindow(hwnd_, SW_HIDE);
  EXPECT_FALSE(window_->InfoTimerRunning());
  EXPECT_TRUE(window_->LogTimerRunning());
  driver.Batteries[0].Status.Capacity = 29000;
  // Ten minutes pass. Showing the window within a second of a read does not read again, so the
  // clock must move for the read expected below.
  clock_.tick += 600000;
  const int before = driver.StatusQueries;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  EXPECT_EQ(driver.StatusQueries, before + 2);  // one read, no timer waited for
  EXPECT_TRUE(Contains(InfoRow(u"Current Capacity Value"), u"29,000 mWh"));
  EXPECT_TRUE(window_->InfoTimerRunning());

  ShowWindow(hwnd_, SW_MINIMIZE);
  EXPECT_FALSE(window_->InfoTimerRunning());
  driver.Batteries[0].Status.Capacity = 28000;
  clock_.tick += 60000;
  ShowWindow(hwnd_, SW_RESTORE);
  EXPECT_TRUE(Contains(InfoRow(u"Current Capacity Value"), u"28,000 mWh"));
  EXPECT_TRUE(window_->InfoTimerRunning());
}

TEST_F(MainWindowHiddenTest, HiddenThePercentageMovesTheTrayTipAndTheSourceThePageWhenShown) {
  CountingDriver driver = TwoBatteries();
  OpenOverDriver(driver);
  // With the tray icon on, the hidden window still has something to keep up to date.
  Command(IDM_TRAY_ICON);
  ShowWindow(hwnd_, SW_HIDE);
  Notify(kNoticeBatteryPercentage, 60);  // the value on registering: nothing new
  Notify(kNoticeAcDcSource, 1);
  const int before = driver.StatusQueries;
  const std::size_t tips = tips_->size();
  // Repeating the known values must cost neither a read nor a new tip.
  Notify(kNoticeBatteryPercentage, 60);
  Notify(kNoticeAcDcSource, 1);
  EXPECT_EQ(driver.StatusQueries, before);
  EXPECT_EQ(tips_->size(), tips);

  // 29400 / 50000 is 58.8 percent. The tip is expected to show this and not the 59 of the notice,
  // which proves that the notice led to a read of the battery.
  driver.Batteries[0].Status.Capacity = 29400;
  Notify(kNoticeBatteryPercentage, 59);
  EXPECT_EQ(driver.StatusQueries, before + 2);
  ASSERT_GT(tips_->size(), tips);
  EXPECT_TRUE(Contains(tips_->back(), u"58.8%")) << W(tips_->back());
  EXPECT_TRUE(Contains(InfoRow(u"Current Capacity Value"), u"30,000 mWh"));  // nobody sees it

  for (auto& battery : driver.Batteries) battery.Status.PowerState = BATTERY_POWER_ON_LINE | BATTERY_CHARGING;
  // 0 means mains power and 1 the battery, so this is the plug going in.
  Notify(kNoticeAcDcSource, 0);
  EXPECT_EQ(driver.StatusQueries, before + 4);
  EXPECT_TRUE(Contains(tips_->back(), u"Charging")) << W(tips_->back());
  ShowWindow(hwnd_, SW_SHOWNORMAL);  // within a second of the read: shown as read
  EXPECT_EQ(driver.StatusQueries, before + 4);
  EXPECT_TRUE(Contains(InfoRow(u"Current Capacity Value"), u"29,400 mWh"));
  EXPECT_TRUE(Contains(InfoRow(u"Power State"), u"Charging"));
}

TEST_F(MainWindowHiddenTest, ShownAPlugOrAResumeReachesThePageWithoutATimer) {
  CountingDriver driver = TwoBatteries();
  OpenOverDriver(driver);
  // The first notice only sets the starting value; without it the 0 below would not count as a
  // change.
  Notify(kNoticeAcDcSource, 1);
  for (auto& battery : driver.Batteries) battery.Status.PowerState = BATTERY_POWER_ON_LINE | BATTERY_CHARGING;
  Notify(kNoticeAcDcSource, 0);
  EXPECT_TRUE(Contains(InfoRow(u"Power State"), u"Charging"));

  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  driver.Batteries[0].Status.Capacity = 27000;
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_TRUE(Contains(InfoRow(u"Current Capacity Value"), u"27,000 mWh"));
}

TEST_F(MainWindowHiddenTest, TheDisplayComingBackAfterASuspendIsTheWake) {
  CountingDriver driver = TwoBatteries();
  OpenOverDriver(driver);
  Notify(kNoticeConsoleDisplay, 1);  // on registering
  Notify(kNoticeConsoleDisplay, 0);
  Notify(kNoticeConsoleDisplay, 1);  // the display alone
  EXPECT_EQ(EventRows(u"Computer Resumed"), 0);
  // From here the display coming on counts as the wake, which it did not above, where no suspend
  // went before.
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_FALSE(window_->LogTimerRunning());
  Notify(kNoticeConsoleDisplay, 0);
  driver.Batteries[0].Status.Capacity = 26000;
  Notify(kNoticeConsoleDisplay, 1);
  // One resume writes a row for each of the two batteries.
  EXPECT_EQ(EventRows(u"Computer Resumed"), 2);
  EXPECT_TRUE(window_->LogTimerRunning());
  EXPECT_TRUE(Contains(InfoRow(u"Current Capacity Value"), u"26,000 mWh"));
  // The display has already reported this wake, so the system's own message must not add a second
  // pair of rows.
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);  // late
  EXPECT_EQ(EventRows(u"Computer Resumed"), 2);
}

TEST_F(MainWindowHiddenTest, LowBatteryAtThePlansLevelReadAgainWhenThePlanChanges) {
  // Static so that the hook can read it without a capture; it gives the value of the moment, which
  // lets the test change the plan later.
  static int plan_level = 30;
  SetPlanLevelHook([] { return plan_level; });
  CountingDriver driver = TwoBatteries();  // 50,000 mWh full: the plan's level is 15,000
  driver.Batteries[0].Status.Capacity = 16000;
  OpenOverDriver(driver);
  EXPECT_EQ(EventRows(u"Low Battery"), 0);
  // Exactly 30 percent of 50000: reaching the level is enough, it need not be passed. The event
  // adds two rows.
  driver.Batteries[0].Status.Capacity = 15000;
  clock_.tick += 10000;
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  EXPECT_EQ(EventRows(u"Low Battery"), 2);

  // Charged above the level, which the plan then moves higher.
  driver.Batteries[0].Status = {BATTERY_POWER_ON_LINE | BATTERY_CHARGING, 20000, 12000, 9000};
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  plan_level = 45;  // 22,500 mWh
  Notify(kNoticeLowBatteryLevel, 45);
  // 20000 lies above the old level of 15000 but below the new 22500, so the second pair of rows
  // appears only if the notice made the window take the new level.
  driver.Batteries[0].Status = {BATTERY_DISCHARGING, 20000, 11400, static_cast<LONG>(-9000)};
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  EXPECT_EQ(EventRows(u"Low Battery"), 4);
}

}  // namespace
}  // namespace ohm::test
