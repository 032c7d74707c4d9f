// Power broadcasts as today's Windows sends them, and low battery as the
// batteries tell it.
#include "main_window_fixture.h"

#include <initializer_list>
#include <vector>

#include "res/resource_ids.h"

namespace ohm::test {
namespace {

// Sends power broadcasts and timer messages straight to the window, then counts the rows they
// leave. The fixture has two batteries, so one logged event makes two rows.
class MainWindowPowerTest : public MainWindowTest {
 protected:
  // Rows of the log page whose event cell is exactly the text.
  int EventRows(TextView event) {
    int count = 0;
    for (int row = 0; row < Rows(window_->LogView()); ++row) {
      // The added bar closes the last cell too. Bars on both sides make the match exact:
      // "|Computer Resumed|" is not found in a row that says "Computer Resumed (Critical)".
      const Text text = RowText(window_->LogView(), row) + u"|";
      if (text.find(u"|" + Text(event) + u"|") != Text::npos) ++count;
    }
    return count;
  }
};

TEST_F(MainWindowPowerTest, OneWakeIsOneResumeAndTheTimersAlwaysRunAfterIt) {
  struct Case {
    const char* Name;
    std::vector<WPARAM> Events;
    bool LogResume, LogSuspend;
    int Suspended, Resumed, Critical;  // rows per battery
  };
  // Windows may send two resume messages for one wake. In "two wakes" five messages make two
  // suspends and two resumes, so four rows of each text.
  const Case cases[] = {
      {"woken by the user", {PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND}, true, true, 1, 1, 0},
      {"woken by a timer", {PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC}, true, true, 1, 1, 0},
      {"older systems", {PBT_APMSUSPEND, PBT_APMRESUMESUSPEND}, true, true, 1, 1, 0},
      {"two wakes",
       {PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND},
       true, true, 2, 2, 0},
      {"critical", {PBT_APMSUSPEND, PBT_APMRESUMECRITICAL, PBT_APMRESUMEAUTOMATIC}, true, true, 1, 0, 1},
      {"resume not logged", {PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND}, false, true, 1, 0, 0},
      {"suspend not logged", {PBT_APMSUSPEND, PBT_APMRESUMESUSPEND}, true, false, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(u"/nosaveload");
    state_->Options.LogResume = c.LogResume;
    state_->Options.LogSuspend = c.LogSuspend;
    for (WPARAM event : c.Events) SendMessageW(hwnd_, WM_POWERBROADCAST, event, 0);
    EXPECT_EQ(EventRows(u"Computer Suspended"), 2 * c.Suspended);
    EXPECT_EQ(EventRows(u"Computer Resumed"), 2 * c.Resumed);
    EXPECT_EQ(EventRows(u"Computer Resumed (Critical)"), 2 * c.Critical);
    // Checked in all cases, so neither logging option may leave a timer stopped after a wake.
    EXPECT_TRUE(window_->InfoTimerRunning());
    EXPECT_TRUE(window_->LogTimerRunning());
    Command(IDM_EXIT);
    // Each case gets a new window and new state, so its row counts start from nothing.
    window_.reset();
    state_.reset();
  }
}

TEST_F(MainWindowPowerTest, PluggingInOrOutRefreshesTheInformationPageAtOnce) {
  // With automatic refresh off, the broadcast alone can bring the new state to the page.
  Open(u"", "[General]\r\nAutoRefreshBatInfo=0\r\n");
  HWND info = window_->InfoView();
  const int row = FindRow(info, u"Power State");
  ASSERT_GE(row, 0);
  devices_.devices[0].record.PowerState = BATTERY_DISCHARGING;
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
  EXPECT_NE(RowText(info, row).find(u"|Discharging|"), Text::npos) << W(RowText(info, row));
}

TEST_F(MainWindowPowerTest, AResumeStartsTheSmoothedRateAgain) {
  BatteryRecord& first = devices_.devices[0].record;
  first.PowerState = BATTERY_DISCHARGING;
  first.Rate = -10000;
  Open(u"/nosaveload");
  // Seven refreshes ten seconds apart give the estimator 70 seconds of readings, enough for a
  // smoothed rate.
  for (int refresh = 0; refresh < 7; ++refresh) {
    clock_.tick += 10000;
    SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  }
  ASSERT_EQ(state_->Info.Estimator().ForBattery(0).Basis, EstimateBasis::kSmoothedRate);
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  clock_.tick += 10000;
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  // One reading after the resume is too little to smooth, so the driver's own rate is used;
  // readings from before the sleep no longer count.
  EXPECT_EQ(state_->Info.Estimator().ForBattery(0).Basis, EstimateBasis::kDriverRate);
}

TEST_F(MainWindowPowerTest, AFallingCapacityCrossesTheWarningLevelOnce) {
  BatteryRecord& first = devices_.devices[0].record;  // 78,000 mWh full: warning level 7,800
  first.PowerState = BATTERY_DISCHARGING;
  Open(u"/nosaveload");
  // 9,000 and 7,900 lie above the level of 7,800; the other three are at or below it and must
  // together make one event.
  for (std::uint32_t capacity : {9000u, 7900u, 7800u, 7000u, 6000u}) {
    first.Capacity = capacity;
    SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  }
  EXPECT_EQ(EventRows(u"Low Battery"), 2);  // one event, a row per battery

  // Charging at 8,000 is back above 7,800, which arms the warning again; 7,700 then crosses it a
  // second time.
  first.PowerState = BATTERY_POWER_ON_LINE | BATTERY_CHARGING;
  first.Capacity = 8000;
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
  first.PowerState = BATTERY_DISCHARGING;
  first.Capacity = 7700;
  SendMessageW(hwnd_, WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, 0);
  EXPECT_EQ(EventRows(u"Low Battery"), 4);  // charged above it in between: told again

  // 9,000 to 100 crosses the level again, but with the option off it adds no row.
  state_->Options.LogLowBattery = 0;
  first.Capacity = 9000;
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  first.Capacity = 100;
  SendMessageW(hwnd_, WM_TIMER, kInfoRefreshTimer, 0);
  EXPECT_EQ(EventRows(u"Low Battery"), 4);
}

}  // namespace
}  // namespace ohm::test
