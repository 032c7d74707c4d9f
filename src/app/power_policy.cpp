#include "app/power_policy.h"

#include "battery/log_list.h"

namespace ohm {

namespace {

// A read this recent shows what a refresh would show.
constexpr std::uint32_t kFreshMs = 1000;

bool WantsMetrics(const AppOptions& options) {
  return options.WriteMetricsFile != 0 && !options.MetricsFilename.empty();
}

bool RefreshesByItself(const AppOptions& options) {
  return options.AutoRefreshBatInfo != 0 && options.BatInfoRefreshTime > 0;
}

}  // namespace

PowerActions PowerPolicy::OnEvent(PowerEvent event, const AppOptions& options, std::uint32_t now_ms) {
  PowerActions actions;
  switch (event.Kind) {
    case PowerEventKind::kNone:
      break;
    case PowerEventKind::kStarted:
      read_ = true;
      read_at_ = now_ms;
      [[fallthrough]];
    case PowerEventKind::kIntervalsSet:
      actions.InfoTimer = InfoTimerNow();
      actions.LogTimer = TimerChange::kStart;
      actions.WriteMetrics = WantsMetrics(options);
      break;
    case PowerEventKind::kInfoTick:
      // A tick that was on its way when the window went out of sight reads nothing.
      if (Visible() && options.AutoRefreshBatInfo) actions.Read = ReadNow(now_ms);
      break;
    case PowerEventKind::kLogTick:
      actions.LogEvent = kLogTimer;
      actions.WriteMetrics = WantsMetrics(options);
      break;
    case PowerEventKind::kSuspend:
      resume_logged_ = false;
      asleep_ = true;
      if (options.LogSuspend) {
        actions.LogEvent = kLogSuspend;
        actions.InfoTimer = actions.LogTimer = TimerChange::kStop;
      }
      break;
    case PowerEventKind::kResumeCritical:
      actions = Resume(kLogResumeCritical, options.LogResumeCritical, now_ms);
      break;
    case PowerEventKind::kResumeSuspend:
    case PowerEventKind::kResumeAutomatic:
      actions = Resume(kLogResume, options.LogResume, now_ms);
      break;
    case PowerEventKind::kStatusChange:
      actions = ReadForChange(now_ms);
      break;
    case PowerEventKind::kSourceChange:
      actions = ReadIfChanged(source_, event.Value, now_ms);
      break;
    case PowerEventKind::kPercentChange:
      actions = ReadIfChanged(percent_, event.Value, now_ms);
      break;
    case PowerEventKind::kDisplayChange:
      // Modern Standby may send the resume late or never: the display coming
      // back after a suspend is the wake. Without a suspend it is only the
      // display, which also goes dark on its own while the machine runs.
      if (event.Value != 0 && asleep_) actions = Resume(kLogResume, options.LogResume, now_ms);
      break;
    case PowerEventKind::kPlanChange:
      actions.ReadPlanLevel = true;
      break;
    case PowerEventKind::kShown:
      actions = SetVisibility(true, minimized_, options, now_ms);
      break;
    case PowerEventKind::kHidden:
      actions = SetVisibility(false, minimized_, options, now_ms);
      break;
    case PowerEventKind::kMinimized:
      actions = SetVisibility(shown_, true, options, now_ms);
      break;
    case PowerEventKind::kRestored:
      actions = SetVisibility(shown_, false, options, now_ms);
      break;
    case PowerEventKind::kLowBatteryBroadcast:
      if (options.LogLowBattery) actions.LogEvent = kLogLowBattery;
      actions.MarkLowBatteryTold = true;
      break;
  }
  return actions;
}

std::int32_t PowerPolicy::AfterRead(std::span<const BatteryRecord> batteries, const AppOptions& options) {
  const bool fell = watch_.Update(batteries, plan_percent_);
  return fell && options.LogLowBattery ? kLogLowBattery : 0;
}

void PowerPolicy::MarkLowBatteryTold(std::span<const BatteryRecord> batteries) {
  watch_.MarkTold(batteries, plan_percent_);
}

PowerActions PowerPolicy::Resume(std::int32_t type, std::int32_t gate, std::uint32_t now_ms) {
  PowerActions actions;
  actions.NoteResume = true;
  // One wake sends one or two resume messages; it is one event.
  if (!resume_logged_) {
    resume_logged_ = true;
    if (gate) actions.LogEvent = type;
  }
  asleep_ = false;
  actions.Read = ReadNow(now_ms);
  // Whatever the log gates say: the refresh and the timed log never stop silently.
  actions.InfoTimer = InfoTimerNow();
  actions.LogTimer = TimerChange::kStart;
  return actions;
}

PowerActions PowerPolicy::SetVisibility(bool shown, bool minimized, const AppOptions& options,
                                        std::uint32_t now_ms) {
  const bool was_visible = Visible();
  shown_ = shown;
  minimized_ = minimized;
  PowerActions actions;
  if (Visible() == was_visible) return actions;
  actions.InfoTimer = InfoTimerNow();
  if (!Visible()) return actions;
  // A page that refreshes by itself is brought up to date at once; one that
  // does not still shows what the quiet reads saw of the power changes.
  const bool fresh = read_ && now_ms - read_at_ < kFreshMs;
  if (RefreshesByItself(options) && !fresh) {
    actions.Read = ReadNow(now_ms);
  } else if (rows_behind_) {
    actions.RowsFromLastRead = true;
    rows_behind_ = false;
  }
  return actions;
}

PowerActions PowerPolicy::ReadForChange(std::uint32_t now_ms) {
  PowerActions actions;
  actions.Read = ReadNow(now_ms);
  return actions;
}

PowerActions PowerPolicy::ReadIfChanged(std::uint32_t& last, std::uint32_t value, std::uint32_t now_ms) {
  const bool first = last == kUnset;
  const bool changed = value != last;
  last = value;
  // The first one comes on registering, with the value the start-up read saw.
  if (first || !changed) return {};
  return ReadForChange(now_ms);
}

BatteryRead PowerPolicy::ReadNow(std::uint32_t now_ms) {
  read_ = true;
  read_at_ = now_ms;
  rows_behind_ = !Visible();
  return Visible() ? BatteryRead::kPage : BatteryRead::kQuiet;
}

}  // namespace ohm
