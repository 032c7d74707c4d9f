/*
 * Turns a stream of battery snapshots into alerts and words them. AlertWatch::Update takes the
 * peripherals first, then reduces the batteries to one MachineRead and runs four conditions over
 * it. Step counts the reads a condition has held and says when it is due, but the caller sets
 * Fired, so one alert can silence another. That state lives in the AlertWatch object, so the same
 * object must see the reads in order. AlertSummary and AlertBody keep no state and only format an
 * Alert already fired.
 */
#include "app/alert_watch.h"

#include <cmath>

#include "battery/info_format.h"
#include "core/format.h"
#include "lang/load_text.h"

namespace ohm {

namespace {

// String-table ids. The quoted text beside an id fixes the number, order and types of the
// arguments that AlertSummary and AlertBody must pass to Format.
constexpr std::uint32_t kLowSummary = 1660;
constexpr std::uint32_t kCriticalSummary = 1661;
constexpr std::uint32_t kChargedSummary = 1662;
constexpr std::uint32_t kLimitSummary = 1663;
constexpr std::uint32_t kDeviceLowSummary = 1664;   // "%s battery low"
constexpr std::uint32_t kLeftWithTime = 1665;       // "%d%% left, %s remaining"
constexpr std::uint32_t kLeft = 1666;               // "%d%% left"
constexpr std::uint32_t kChargedWithTime = 1667;    // "%d%% charged, %s to full"
constexpr std::uint32_t kCharged = 1668;            // "%d%% charged"
constexpr std::uint32_t kHeldAtLimit = 1669;        // "Held at %d%%, the charge limit"

// How far the level must move back past a level before its alert re-arms.
constexpr double kRearmPoints = 2.0;
// A battery at its limit may rest a point below it.
constexpr double kLimitSlack = 1.0;
// Peripherals remembered at most; more are watched without memory.
constexpr std::size_t kMaxDevices = 32;

// Counts the run of reads the condition held; true when it fires now.
bool Step(AlertWatch::Condition& condition, bool holds, bool rearm) {
  // Re-arming clears only Fired and comes before the test, so a condition that re-arms and holds
  // on the same read can fire again at once if its run is long enough.
  if (rearm) condition.Fired = false;
  if (!holds) {
    condition.Reads = 0;
    return false;
  }
  // The count stops at 2, enough to decide and never able to wrap its 8 bits. With a low level of
  // 10, reads of 11, 10 and 9 give counts of 0, 1 and 2, and the alert is due at 9.
  if (condition.Reads < 2) ++condition.Reads;
  return condition.Reads >= 2 && !condition.Fired;
}

// What one snapshot says about the machine as a whole. While Known is false the other fields may
// be only partly filled and must not be used.
struct MachineRead {
  bool Known = false;
  double Percent = kNoPercent;
  bool OnAc = false;
  bool Discharging = false;  // on battery, draining, nothing charging
  bool AnyDischarging = false;
  std::uint32_t TimeToEmpty = 0;
  std::uint32_t TimeToFull = 0;
  int Limit = 0;             // the charge limit of the batteries that have one
  bool HeldAtLimit = false;  // every such battery rests at it on AC
  bool BelowLimit = false;   // one of them went back from it
};

// The machine's time to empty: its stored energy over the summed drain of
// the batteries that give a time (each battery's own rate, as estimated).
std::uint32_t CombinedTimeToEmpty(const MachineSnapshot& snapshot) {
  const std::size_t count = snapshot.Batteries.size();
  // A single battery's own estimate is taken as it stands, with 0 for unknown.
  if (count == 1) return snapshot.Estimates.empty() ? 0 : snapshot.Estimates[0].TimeToEmptySeconds;
  double stored = 0;
  double drain = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const BatteryRecord& battery = snapshot.Batteries[i];
    // One battery without a capacity in real units makes the sum meaningless, so the whole time is
    // unknown.
    if (battery.Capacity == BATTERY_UNKNOWN_CAPACITY || IsRelative(battery)) return 0;
    stored += battery.Capacity;
    const std::uint32_t seconds = i < snapshot.Estimates.size() ? snapshot.Estimates[i].TimeToEmptySeconds : 0;
    // A battery without a time adds its energy but no drain. With 20000 mWh lasting 7200 s and an
    // idle 10000 mWh, the drain is 2.78 mWh/s and the 30000 mWh last 10800 s.
    if (seconds != 0) drain += static_cast<double>(battery.Capacity) / seconds;
  }
  if (drain <= 0) return 0;
  const double seconds = stored / drain;
  // A time at or above the maximum is reported as 0, unknown, which also keeps the conversion to
  // an integer in range.
  return seconds < kMaxTimeToEmptySeconds ? static_cast<std::uint32_t>(std::lround(seconds)) : 0;
}

MachineRead ReadMachine(const MachineSnapshot& snapshot) {
  MachineRead read;
  read.Percent = CombinedPercent(snapshot);
  // Past this point every battery's percentage is known, because CombinedPercent gives up on the
  // first one that is not.
  if (read.Percent < 0) return read;
  bool any_charging = false;
  bool any_resting = false;
  bool any_known = false;
  bool limit_seen = false;
  bool all_held = true;
  for (std::size_t i = 0; i < snapshot.Batteries.size(); ++i) {
    const BatteryRecord& battery = snapshot.Batteries[i];
    const double percent = CapacityPercent(battery);
    const ChargeState state = RecordChargeState(battery, percent);
    any_known = any_known || state != ChargeState::kUnknown;
    any_charging = any_charging || state == ChargeState::kCharging;
    read.AnyDischarging = read.AnyDischarging || state == ChargeState::kDischarging;
    const bool resting = state == ChargeState::kFull || state == ChargeState::kNotCharging;
    any_resting = any_resting || resting;
    // The machine is full when its slowest battery is, so the longest time counts.
    if (i < snapshot.Estimates.size() && snapshot.Estimates[i].TimeToFullSeconds > read.TimeToFull) {
      read.TimeToFull = snapshot.Estimates[i].TimeToFullSeconds;
    }
    const int limit = battery.ChargeLimitPercent;
    // A limit outside 1 to 99 counts as no limit. The steps above have already run for this
    // battery, so skipping it loses nothing else.
    if (limit <= 0 || limit >= 100) continue;
    limit_seen = true;
    read.Limit = limit;
    // With a limit of 80 a resting battery counts as held from 79 up, and as gone back from it at
    // 77 or below. The gap keeps a level that wavers around 79 from re-arming the alert.
    all_held = all_held && resting && percent >= limit - kLimitSlack;
    read.BelowLimit = read.BelowLimit || percent <= limit - kLimitSlack - kRearmPoints;
  }
  if (!any_known) return read;
  // The AC supply's word first; without one, what the batteries do says it.
  if (any_charging || snapshot.Ac == AcState::kOnline) {
    // A charging battery is enough to count as on AC, even when the supply reports offline.
    read.OnAc = true;
  } else if (snapshot.Ac == AcState::kOffline || read.AnyDischarging) {
    read.OnAc = false;
  } else if (any_resting) {
    read.OnAc = true;
  } else {
    return read;
  }
  read.Known = true;
  // Any charging battery has already set OnAc, so this also means that nothing charges.
  read.Discharging = !read.OnAc && read.AnyDischarging;
  read.HeldAtLimit = limit_seen && all_held && read.OnAc && !any_charging;
  read.TimeToEmpty = read.Discharging ? CombinedTimeToEmpty(snapshot) : 0;
  return read;
}

bool IsCoarseLow(TextView level) { return EqualsNoCase(level, u"Low") || EqualsNoCase(level, u"Critical"); }

int WholePercent(double percent) { return static_cast<int>(std::lround(percent)); }

// "h:mm", hours as many as there are.
Text HoursMinutes(std::uint32_t seconds) {
  // Rounds to the nearest minute before splitting, so that 3570 s becomes 60 minutes and reads
  // 1:00, not 0:60.
  const std::uint32_t minutes = (seconds + 30) / 60;
  return Format(u"%u:%.2u", minutes / 60, minutes % 60);
}

}  // namespace

// A battery at 50% of 60000 mWh and one at 100% of 20000 mWh give 62.5, where the plain mean would
// be 75. One battery without a usable full charge switches the whole result to the mean, as
// weights cannot be mixed with guesses.
double CombinedPercent(const MachineSnapshot& snapshot) {
  if (snapshot.Batteries.empty()) return kNoPercent;
  double weighted = 0;
  double weights = 0;
  double sum = 0;
  bool all_weighted = true;
  for (const BatteryRecord& battery : snapshot.Batteries) {
    const double percent = CapacityPercent(battery);
    if (percent < 0) return kNoPercent;
    sum += percent;
    // Relative batteries give no energy to weigh by.
    if (battery.FullChargedCapacity == 0 || IsRelative(battery)) all_weighted = false;
    weighted += percent * battery.FullChargedCapacity;
    weights += battery.FullChargedCapacity;
  }
  if (all_weighted && weights > 0) return weighted / weights;
  return sum / static_cast<double>(snapshot.Batteries.size());
}

// The options only switch the low and critical alerts on or off; their levels come from the
// caller. DeviceLowPercent is not touched and keeps its default.
AlertLevels AlertLevelsOf(const AppOptions& options, int low_percent, int critical_percent) {
  AlertLevels levels;
  levels.LowPercent = options.AlertLow != 0 ? low_percent : 0;
  levels.CriticalPercent = options.AlertCritical != 0 ? critical_percent : 0;
  const int charged = options.AlertChargedPercent;
  levels.ChargedPercent = charged >= 1 && charged <= 100 ? charged : 0;
  levels.LimitReached = options.AlertLimitReached != 0;
  return levels;
}

void AlertWatch::Update(const MachineSnapshot& snapshot, const AlertLevels& levels, std::vector<Alert>& fired) {
  // Peripherals are handled before the machine's state is judged, so they can alert even when that
  // state is unknown.
  UpdateDevices(snapshot, levels, fired);
  const MachineRead read = ReadMachine(snapshot);
  if (!read.Known) {
    // Only the runs are broken. Fired and source_ stay, so a gap in the readings does not repeat
    // an alert already given.
    for (Condition* condition : {&low_, &critical_, &charged_, &limit_}) condition->Reads = 0;
    return;
  }
  const Source source = read.OnAc ? Source::kAc : Source::kBattery;
  // The first read that knows the source is not a switch.
  const bool switched = source_ != Source::kUnknown && source_ != source;
  source_ = source;
  const double level = read.Percent;

  // A level of 0 must be tested as off by itself, since a drained battery at 0% would satisfy
  // level <= 0.
  const bool critical_on = levels.CriticalPercent > 0;
  const bool low_on = levels.LowPercent > 0;
  // Both conditions step on every known read, before either result is used, so each keeps its own
  // run. A critical level of 5 re-arms at 7, a low level of 10 at 12.
  const bool critical = Step(critical_, critical_on && read.Discharging && level <= levels.CriticalPercent,
                             switched || level >= levels.CriticalPercent + kRearmPoints);
  const bool low = Step(low_, low_on && read.Discharging && level <= levels.LowPercent,
                        switched || level >= levels.LowPercent + kRearmPoints);
  if (critical) {
    critical_.Fired = true;
    // Critical says low too: a later read must not bring low after it.
    low_.Fired = true;
    fired.push_back({AlertKind::kCritical, Text(), level, read.TimeToEmpty});
  } else if (low) {
    low_.Fired = true;
    fired.push_back({AlertKind::kLow, Text(), level, read.TimeToEmpty});
  }

  // After an alert at 80, a limit changed to 60 re-arms it. A read without a limit does not count
  // as a change.
  const bool new_limit = read.Limit != 0 && read.Limit != fired_limit_;
  const bool limit = Step(limit_, levels.LimitReached && read.HeldAtLimit, switched || read.BelowLimit || new_limit);
  const int charged_at = levels.ChargedPercent;
  // A battery that drains while on AC blocks this alert. With a chosen level of 80 it re-arms at
  // 78.
  const bool charged = Step(charged_, charged_at > 0 && read.OnAc && !read.AnyDischarging && level >= charged_at,
                            switched || level <= charged_at - kRearmPoints);
  if (limit) {
    limit_.Fired = true;
    fired_limit_ = read.Limit;
    // Held at the limit says charged too.
    if (charged_.Reads >= 2) charged_.Fired = true;
    fired.push_back({AlertKind::kLimitReached, Text(), level, 0});
  } else if (charged) {
    charged_.Fired = true;
    fired.push_back({AlertKind::kCharged, Text(), level, read.TimeToFull});
  }
}

void AlertWatch::UpdateDevices(const MachineSnapshot& snapshot, const AlertLevels& levels,
                               std::vector<Alert>& fired) {
  for (const PeripheralBattery& peripheral : snapshot.Peripherals) {
    Condition spare;
    Condition* state = &spare;
    for (Device& device : devices_) {
      if (device.Id == peripheral.Id) state = &device.State;
    }
    // Entries are never removed, so a peripheral that disappears and returns keeps its Fired flag.
    // The pointer is taken after push_back, which may move the entries.
    if (state == &spare && devices_.size() < kMaxDevices) {
      devices_.push_back({peripheral.Id, Condition{}});
      state = &devices_.back().State;
    }
    const bool charging = (peripheral.PowerState & (BATTERY_CHARGING | BATTERY_POWER_ON_LINE)) != 0;
    const bool known = peripheral.Percent >= 0;
    // The coarse word counts only when there is no percentage.
    const bool coarse_low = !known && IsCoarseLow(peripheral.Level);
    const bool holds = levels.DeviceLowPercent > 0 && !charging &&
                       ((known && peripheral.Percent <= levels.DeviceLowPercent) || coarse_low);
    // With no percentage and no level word the alert neither holds nor re-arms: the run breaks but
    // Fired stays.
    const bool rearm = charging || (known && peripheral.Percent >= levels.DeviceLowPercent + kRearmPoints) ||
                       (!known && !peripheral.Level.empty() && !coarse_low);
    if (!Step(*state, holds, rearm)) continue;
    state->Fired = true;
    const Text name = peripheral.Name.empty() ? peripheral.Id : peripheral.Name;
    fired.push_back({AlertKind::kDeviceLow, name, known ? static_cast<double>(peripheral.Percent) : kNoPercent, 0});
  }
}

Text AlertSummary(const Alert& alert) {
  switch (alert.Kind) {
    case AlertKind::kLow: return LoadText(kLowSummary);
    case AlertKind::kCritical: return LoadText(kCriticalSummary);
    case AlertKind::kCharged: return LoadText(kChargedSummary);
    case AlertKind::kLimitReached: return LoadText(kLimitSummary);
    case AlertKind::kDeviceLow: return Format(LoadTextView(kDeviceLowSummary), alert.Device);
  }
  return Text();
}

Text AlertBody(const Alert& alert) {
  // A peripheral known only by a coarse word has no percentage, so its alert has a summary and no
  // body.
  if (alert.Percent < 0) return Text();
  const int percent = WholePercent(alert.Percent);
  const bool timed = alert.SecondsLeft != 0;
  switch (alert.Kind) {
    case AlertKind::kLow:
    case AlertKind::kCritical:
    case AlertKind::kDeviceLow:
      if (timed) return Format(LoadTextView(kLeftWithTime), percent, HoursMinutes(alert.SecondsLeft));
      return Format(LoadTextView(kLeft), percent);
    case AlertKind::kCharged:
      if (timed) return Format(LoadTextView(kChargedWithTime), percent, HoursMinutes(alert.SecondsLeft));
      return Format(LoadTextView(kCharged), percent);
    case AlertKind::kLimitReached: return Format(LoadTextView(kHeldAtLimit), percent);
  }
  return Text();
}

}  // namespace ohm
