// What the window does with each read beyond the page: the tray's tip, its
// level icon and the alerts. When to alert is the alert watch's; this only
// shows it.
#include <windows.h>

#include <vector>

#include "app/level_icon_win32.h"
#include "app/main_window_win32.h"
#include "app/page_snapshot.h"
#include "battery/low_battery_level.h"
#include "battery/win32/power_plan.h"

namespace ohm {

namespace {

// Linux's levels, where a plan gives none.
constexpr int kFallbackLow = 10;
constexpr int kFallbackCritical = 5;

DWORD BalloonKind(AlertKind kind) {
  switch (kind) {
    case AlertKind::kCritical: return NIIF_ERROR;
    case AlertKind::kLow:
    case AlertKind::kDeviceLow: return NIIF_WARNING;
    default: return NIIF_INFO;
  }
}

int RoundedPercent(double percent) { return percent < 0.0 ? -1 : static_cast<int>(percent + 0.5); }

}  // namespace

AlertLevels MainWindow::AlertLevelsNow() const {
  const int low = power_.Policy.PlanLevel();
  const int critical = alerts_.CriticalPlanLevel;
  return AlertLevelsOf(options_, low == kPlanLevelUnknown ? kFallbackLow : low,
                       critical == kPlanLevelUnknown ? kFallbackCritical : critical);
}

void MainWindow::FollowBatteries() {
  UpdateTrayTip();
  if (options_.TrayIcon == 0) return;  // no icon: nothing to draw, and no alerts
  MachineSnapshot& snapshot = alerts_.Snapshot;
  SnapshotOfPage(state_.Info, snapshot);
  UpdateLevelIcon(snapshot);
  std::vector<Alert>& fired = alerts_.Fired;
  fired.clear();
  alerts_.Watch.Update(snapshot, AlertLevelsNow(), fired);
  // One notification at a time: the last alert of a read is the one that matters.
  if (!fired.empty()) tray_.ShowBalloon(AlertSummary(fired.back()), AlertBody(fired.back()), BalloonKind(fired.back().Kind));
}

void MainWindow::UpdateLevelIcon(const MachineSnapshot& snapshot) {
  LevelIconLook look;
  look.Percent = RoundedPercent(CombinedPercent(snapshot));
  const AlertLevels levels = AlertLevelsNow();
  look.LowPercent = levels.LowPercent > 0 ? levels.LowPercent : kFallbackLow;
  look.CriticalPercent = levels.CriticalPercent > 0 ? levels.CriticalPercent : kFallbackCritical;
  for (const BatteryRecord& record : snapshot.Batteries) look.Charging |= (record.PowerState & BATTERY_CHARGING) != 0;
  look.LightTaskbar = TaskbarIsLight();
  const int size = SmallIconSize(dpi_);
  if (look.Percent < 0) {
    // No battery to draw: the program's own icon.
    tray_.SetImage(resources_.TrayImage());
    alerts_.Icon.Reset(nullptr);
    return;
  }
  if (alerts_.Icon && look == alerts_.Look && size == alerts_.IconSize) return;
  OwnedIcon icon(CreateLevelIcon(look, size));
  if (!icon) return;
  tray_.SetImage(icon.Get());
  alerts_.Icon = std::move(icon);
  alerts_.Look = look;
  alerts_.IconSize = size;
}

HICON MainWindow::TrayImageNow() const {
  return alerts_.Icon ? alerts_.Icon.Get() : resources_.TrayImage();
}

}  // namespace ohm
