// What the program does about power, apart from any window: which events
// reach the log, when the batteries are read, which timers run. Events come
// in, actions go out; the window only carries them out.
//
// Each read of the batteries is a round trip to the embedded controller on
// many laptops, so a window nobody sees reads only for the log, for a change
// that Windows announces, and for the tray tip, which follows the remaining
// percentage rather than a timer.
#pragma once

#include <cstdint>
#include <span>

#include "app/low_battery_watch.h"
#include "battery/battery_record.h"
#include "settings/app_options.h"

namespace ohm {

enum class PowerEventKind : std::uint8_t {
  kNone,  // a notice the program has no use for
  kStarted,  // the window made and filled its page
  kIntervalsSet,  // the timers' intervals may have changed
  kInfoTick,
  kLogTick,
  kSuspend,
  kResumeCritical,  // after a sleep that a critically low battery forced
  kResumeSuspend,  // someone woke the machine
  kResumeAutomatic,  // any wake; the only one when nobody woke it
  kStatusChange,  // Windows' power status changed
  kSourceChange,  // Value: 0 AC, 1 batteries, 2 a short-term source such as a UPS
  kPercentChange,  // Value: the remaining charge of all batteries, in percent
  kDisplayChange,  // Value: 0 off, 1 on, 2 dimmed
  kPlanChange,  // another power plan became active, or its low battery level changed
  kShown,
  kHidden,
  kMinimized,
  kRestored,
  kLowBatteryBroadcast,  // older systems only; the watch covers the others
};

struct PowerEvent {
  PowerEventKind Kind = PowerEventKind::kNone;
  std::uint32_t Value = 0;
};

// kStart starts a timer anew (also one that runs), if its interval allows.
enum class TimerChange : std::uint8_t { kKeep, kStart, kStop };

// Every read updates the tray tip and shows the low-battery watch the batteries.
enum class BatteryRead : std::uint8_t {
  kNone,
  kQuiet,  // the page's rows stay as they are: nobody sees them
  kPage,  // the information page's rows follow the read
};

// In the order the window carries them out.
struct PowerActions {
  bool NoteResume = false;  // rates from before a sleep say nothing about now
  std::int32_t LogEvent = 0;  // a LogEventType to add; 0 none
  BatteryRead Read = BatteryRead::kNone;
  bool RowsFromLastRead = false;  // the page's rows catch up with a quiet read, without reading
  TimerChange InfoTimer = TimerChange::kKeep;
  TimerChange LogTimer = TimerChange::kKeep;
  bool MarkLowBatteryTold = false;  // with the batteries last read
  bool ReadPlanLevel = false;
  // The metrics file follows the log timer, and starts with the program.
  bool WriteMetrics = false;

  bool operator==(const PowerActions&) const = default;
};

class PowerPolicy {
 public:
  // now_ms: the 32-bit millisecond tick, which may wrap.
  PowerActions OnEvent(PowerEvent event, const AppOptions& options, std::uint32_t now_ms);
  // After any read of the batteries for the page: kLogLowBattery when one of
  // them has fallen to the plan's level (and LogLowBattery asks), else 0.
  std::int32_t AfterRead(std::span<const BatteryRecord> batteries, const AppOptions& options);
  // The system told of a low battery itself.
  void MarkLowBatteryTold(std::span<const BatteryRecord> batteries);
  // The active plan's low battery level in percent, or kPlanLevelUnknown.
  void SetPlanLevel(int percent) { plan_percent_ = percent; }
  int PlanLevel() const { return plan_percent_; }
  // Shown and not minimised: someone may be looking at the page.
  bool Visible() const { return shown_ && !minimized_; }

 private:
  static constexpr std::uint32_t kUnset = 0xFFFFFFFF;

  PowerActions Resume(std::int32_t type, std::int32_t gate, std::uint32_t now_ms);
  PowerActions SetVisibility(bool shown, bool minimized, const AppOptions& options, std::uint32_t now_ms);
  // A change that Windows announced, read at once.
  PowerActions ReadForChange(std::uint32_t now_ms);
  // A notified value read once before counts as a change only when it differs.
  PowerActions ReadIfChanged(std::uint32_t& last, std::uint32_t value, std::uint32_t now_ms);
  BatteryRead ReadNow(std::uint32_t now_ms);
  TimerChange InfoTimerNow() const { return Visible() ? TimerChange::kStart : TimerChange::kStop; }

  LowBatteryWatch watch_;
  int plan_percent_ = kPlanLevelUnknown;
  bool shown_ = false;
  bool minimized_ = false;
  bool read_ = false;  // read_at_ holds the time of the last read
  std::uint32_t read_at_ = 0;
  bool rows_behind_ = false;  // a quiet read left the page's rows older than the batteries
  bool resume_logged_ = false;  // since the last suspend
  bool asleep_ = false;  // a suspend has come and no resume since
  std::uint32_t source_ = kUnset;
  std::uint32_t percent_ = kUnset;
};

}  // namespace ohm
