// The main window's power events and timers, and the battery reads and log
// events they cause. Kept together so that they can be replaced as one.
#include <algorithm>

#include "app/main_window_win32.h"

namespace ohm {

namespace {

UINT TimerInterval(std::int32_t seconds) {
  const std::int64_t milliseconds = static_cast<std::int64_t>(seconds) * 1000;
  return static_cast<UINT>(std::min<std::int64_t>(milliseconds, USER_TIMER_MAXIMUM));
}

}  // namespace

void MainWindow::OnTimer(UINT_PTR id) {
  if (id == kInfoRefreshTimer) {
    if (options_.AutoRefreshBatInfo) RefreshInfoPage(false);
  } else if (id == kLogEventTimer) {
    AddLogEvent(kLogTimer);
  }
}

void MainWindow::OnPowerBroadcast(WPARAM event) {
  switch (event) {
    case PBT_APMSUSPEND:
      power_.ResumeLogged = false;
      if (options_.LogSuspend) {
        AddLogEvent(kLogSuspend);
        StopTimers();
      }
      break;
    case PBT_APMRESUMECRITICAL:
      OnResume(kLogResumeCritical, options_.LogResumeCritical);
      break;
    case PBT_APMRESUMESUSPEND:
    case PBT_APMRESUMEAUTOMATIC:  // the only one when no user woke the machine
      OnResume(kLogResume, options_.LogResume);
      break;
    case PBT_APMBATTERYLOW:  // older systems only; the watch covers the others
      if (options_.LogLowBattery) AddLogEvent(kLogLowBattery);
      power_.LowBattery.MarkTold(state_.Info.Batteries().Current);
      break;
    case PBT_APMPOWERSTATUSCHANGE:
      RefreshInfoPage(false);
      break;
    default:
      break;
  }
}

void MainWindow::OnResume(std::int32_t type, std::int32_t gate) {
  // Rates from before the sleep say nothing about the machine now.
  state_.Info.NoteResume();
  if (!power_.ResumeLogged) {
    power_.ResumeLogged = true;
    if (gate) AddLogEvent(type);
  }
  // Whatever the log gates say: the refresh and the timed log never stop silently.
  RestartTimers();
}

void MainWindow::WatchForLowBattery() {
  if (power_.LowBattery.Update(state_.Info.Batteries().Current) && options_.LogLowBattery) {
    AddLogEvent(kLogLowBattery);
  }
}

void MainWindow::RefreshInfoPage(bool full) {
  state_.Info.Populate();
  if (full) {
    state_.Info.Refresh(true);
    state_.Info.ShowSecondValueColumn();
  } else {
    state_.Info.RefreshRows();
  }
  UpdateTrayTip();
  // At creation the start-up event comes first.
  if (Created()) WatchForLowBattery();
}

void MainWindow::StopTimers() {
  KillTimer(Window(), kInfoRefreshTimer);
  KillTimer(Window(), kLogEventTimer);
  power_.InfoTimerOn = power_.LogTimerOn = false;
}

void MainWindow::RestartTimers() {
  // A negative interval from a hand-edited file counts as 0: no timer.
  KillTimer(Window(), kInfoRefreshTimer);
  power_.InfoTimerOn = options_.BatInfoRefreshTime > 0 &&
                       SetTimer(Window(), kInfoRefreshTimer, TimerInterval(options_.BatInfoRefreshTime), nullptr);
  KillTimer(Window(), kLogEventTimer);
  power_.LogTimerOn =
      options_.LogInfoTime > 0 && SetTimer(Window(), kLogEventTimer, TimerInterval(options_.LogInfoTime), nullptr);
}

void MainWindow::AddLogEvent(std::int32_t type) {
  if (!options_.AutoUpdateLog) return;
  state_.Log.AddLogEntries(type);
  if (options_.AutoScrollDown) {
    SendMessageW(log_view_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(state_.Log.RowCount() - 1), FALSE);
  }
  // The item count on the status bar follows the new rows.
  RequestStateUpdate();
}

}  // namespace ohm
