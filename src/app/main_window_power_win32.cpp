// The main window's power events and timers, and the battery reads and log
// events they cause. Kept together so that they can be replaced as one; what
// to do about each event is decided by the power policy.
#include <algorithm>

#include "app/health_recording.h"
#include "app/main_window_win32.h"
#include "battery/win32/power_plan.h"
#include "platform/platform.h"

namespace ohm {

namespace {

// Widened to 64 bits before multiplying, as 3,000,000 seconds make 3,000,000,000 ms, past the
// signed 32-bit limit; that is then cut to USER_TIMER_MAXIMUM, 2,147,483,647.
UINT TimerInterval(std::int32_t seconds) {
  const std::int64_t milliseconds = static_cast<std::int64_t>(seconds) * 1000;
  return static_cast<UINT>(std::min<std::int64_t>(milliseconds, USER_TIMER_MAXIMUM));
}

// WM_SIZE sends SIZE_RESTORED for ordinary resizing too, so kRestored can come without a
// kMinimized before it. Other size codes, such as SIZE_MAXHIDE, give kNone.
PowerEventKind VisibilityEvent(UINT message, WPARAM wparam) {
  if (message == WM_SHOWWINDOW) return wparam ? PowerEventKind::kShown : PowerEventKind::kHidden;
  if (wparam == SIZE_MINIMIZED) return PowerEventKind::kMinimized;
  if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) return PowerEventKind::kRestored;
  return PowerEventKind::kNone;
}

}  // namespace

// The policy gets the plan level before its first look at the batteries. That look uses what
// OnCreate has already read, since RefreshInfoPage skips the check until Created() holds.
void MainWindow::StartPowerWatch() {
  ReadPlanLevels();
  WatchForLowBattery();
  OnPowerEvent({PowerEventKind::kStarted});
  power_.Notices.Register(Window());
}

void MainWindow::StopPowerWatch() {
  power_.Notices.Unregister();
  StopTimers();
}

void MainWindow::OnTimer(UINT_PTR id) {
  if (id == kInfoRefreshTimer) {
    OnPowerEvent({PowerEventKind::kInfoTick});
  } else if (id == kLogEventTimer) {
    OnPowerEvent({PowerEventKind::kLogTick});
  }
}

void MainWindow::OnPowerBroadcast(WPARAM event, LPARAM data) { OnPowerEvent(PowerBroadcastEvent(event, data)); }

void MainWindow::OnVisibilityChange(UINT message, WPARAM wparam) {
  OnPowerEvent({VisibilityEvent(message, wparam)});
}

// Timer ticks, broadcasts, visibility changes and new intervals all pass through here, so the
// policy judges each one with the current options and tick count.
void MainWindow::OnPowerEvent(PowerEvent event) {
  ApplyPowerActions(power_.Policy.OnEvent(event, options_, SystemClock().TickCount()));
}

// The order matters: a fresh plan level must reach the policy before ReadBatteries, whose
// low-battery check asks it. The log event is added before that read, and the timers change after
// it.
void MainWindow::ApplyPowerActions(const PowerActions& actions) {
  if (actions.ReadPlanLevel) ReadPlanLevels();
  if (actions.NoteResume) state_.Info.NoteResume();
  if (actions.LogEvent) AddLogEvent(actions.LogEvent);
  ReadBatteries(actions.Read);
  if (actions.RowsFromLastRead) state_.Info.ShowValues();
  ChangeTimer(kInfoRefreshTimer, actions.InfoTimer, options_.BatInfoRefreshTime, power_.InfoTimerOn);
  ChangeTimer(kLogEventTimer, actions.LogTimer, options_.LogInfoTime, power_.LogTimerOn);
  if (actions.WriteMetrics) WriteMetrics();
  // Comes after ReadBatteries, so a read in the same pass has already renewed these batteries.
  if (actions.MarkLowBatteryTold) power_.Policy.MarkLowBatteryTold(state_.Info.Batteries().Current);
}

void MainWindow::ReadPlanLevels() {
  power_.Policy.SetPlanLevel(ReadPlanLowBatteryPercent());
  alerts_.CriticalPlanLevel = ReadPlanCriticalBatteryPercent();
}

// kQuiet renews the data, the history, the tray and the low-battery check but skips ShowValues;
// RowsFromLastRead can make that call later without a new Populate.
void MainWindow::ReadBatteries(BatteryRead read) {
  switch (read) {
    case BatteryRead::kNone:
      break;
    case BatteryRead::kQuiet:
      state_.Info.Populate();
      RecordHealthOf(state_.Info.Batteries());
      FollowBatteries();
      WatchForLowBattery();
      break;
    case BatteryRead::kPage:
      RefreshInfoPage(false);
      break;
  }
}

void MainWindow::WatchForLowBattery() {
  if (const std::int32_t event = power_.Policy.AfterRead(state_.Info.Batteries().Current, options_)) {
    AddLogEvent(event);
  }
}

void MainWindow::RefreshInfoPage(bool full) {
  state_.Info.Populate();
  RecordHealthOf(state_.Info.Batteries());
  if (full) {
    state_.Info.Refresh(true);
    state_.Info.ShowSecondValueColumn();
  } else {
    state_.Info.ShowValues();
  }
  FollowBatteries();
  // At creation the start-up event comes first.
  if (Created()) WatchForLowBattery();
}

void MainWindow::StopTimers() {
  KillTimer(Window(), kInfoRefreshTimer);
  KillTimer(Window(), kLogEventTimer);
  power_.InfoTimerOn = power_.LogTimerOn = false;
}

void MainWindow::RestartTimers() { OnPowerEvent({PowerEventKind::kIntervalsSet}); }

// Any change but kKeep kills the timer first, so kStart on a running one begins its countdown
// anew. The running flag turns true only if SetTimer succeeds: 30 seconds set 30,000 ms, while 0
// leaves the timer stopped and the flag false.
void MainWindow::ChangeTimer(UINT_PTR id, TimerChange change, std::int32_t seconds, bool& running) {
  if (change == TimerChange::kKeep) return;
  KillTimer(Window(), id);
  // A negative interval from a hand-edited file counts as 0: no timer.
  running = change == TimerChange::kStart && seconds > 0 && SetTimer(Window(), id, TimerInterval(seconds), nullptr);
}

void MainWindow::WriteMetrics() {
  // Compared around the write, so that a problem that stays the same does not ask for a status
  // update every time.
  const std::uint32_t before = metrics_.Problem().Generation();
  metrics_.Write(options_.MetricsFilename, options_.LogInfoTime > 0 ? static_cast<std::uint32_t>(options_.LogInfoTime) : 0);
  if (metrics_.Problem().Generation() != before) RequestStateUpdate();
}

void MainWindow::AddLogEvent(std::int32_t type) {
  if (!options_.AutoUpdateLog) return;
  state_.Log.AddLogEntries(type);
  RecordHealthOf(state_.Log.Batteries());
  if (options_.AutoScrollDown) {
    SendMessageW(log_view_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(state_.Log.RowCount() - 1), FALSE);
  }
  // The item count on the status bar follows the new rows.
  RequestStateUpdate();
}

}  // namespace ohm
