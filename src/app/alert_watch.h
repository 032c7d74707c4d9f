// When to tell the user about the battery: low, critical, charged to a
// chosen level, held at the charge limit, and a peripheral's own low. One
// state machine for both builds, fed with one snapshot per read; the ends
// (tray balloons, desktop notifications) only show what it fires.
#pragma once

#include <cstdint>
#include <vector>

#include "battery/machine_snapshot.h"
#include "core/text.h"
#include "settings/app_options.h"

namespace ohm {

enum class AlertKind : std::uint8_t { kLow, kCritical, kCharged, kLimitReached, kDeviceLow };

// What the caller knows: the levels of its system and the user's options.
// A level of 0 (or below) turns its condition off.
struct AlertLevels {
  int LowPercent = 10;          // Windows: the plan's low level; Linux: 10
  int CriticalPercent = 5;      // Windows: the plan's critical level; Linux: 5
  int ChargedPercent = 0;       // 0: off
  bool LimitReached = true;     // "charge limit reached" on
  int DeviceLowPercent = 10;    // a peripheral's own low
};

// The user's options over the system's levels: a condition turned off gets
// level 0; a charged percent outside 1..100 is off.
AlertLevels AlertLevelsOf(const AppOptions& options, int low_percent, int critical_percent);

struct Alert {
  AlertKind Kind;
  Text Device;                  // the peripheral's name (kDeviceLow), else empty
  double Percent;               // the machine's combined level, or the device's
  std::uint32_t SecondsLeft;    // time to empty (or to full for charged/limit); 0 unknown
};

// The machine's batteries as one: their level weighted by full charge where
// every battery gives one (a plain mean otherwise); kNoPercent when a
// battery's level is unknown or there is none.
double CombinedPercent(const MachineSnapshot& snapshot);

class AlertWatch {
 public:
  // Looks at one read; appends the alerts that fire now (usually none).
  // A condition fires when it held on this read and the one before, once per
  // crossing; it fires again only after the level went 2 points back or the
  // power source changed. A read whose level or state is unknown fires
  // nothing and breaks the run of reads.
  void Update(const MachineSnapshot& snapshot, const AlertLevels& levels, std::vector<Alert>& fired);

  // Each condition's run of reads and whether it has fired since it re-armed.
  struct Condition {
    std::uint8_t Reads = 0;
    bool Fired = false;
  };

 private:
  struct Device {
    Text Id;
    Condition State;
  };
  enum class Source : std::uint8_t { kUnknown, kBattery, kAc };

  void UpdateDevices(const MachineSnapshot& snapshot, const AlertLevels& levels, std::vector<Alert>& fired);

  Condition low_, critical_, charged_, limit_;
  int fired_limit_ = 0;  // the charge limit that fired, to re-arm on a new one
  Source source_ = Source::kUnknown;  // of the last read that knew it
  std::vector<Device> devices_;
};

// The notification's words, from the string table: "Battery low", "Battery
// critical", "Battery charged", "Charge limit reached", "%s battery low".
Text AlertSummary(const Alert& alert);
// The level and the time: "8% left, 0:35 remaining", "80% charged, 0:40 to
// full", "Held at 80%, the charge limit"; the time is left out when unknown.
Text AlertBody(const Alert& alert);

}  // namespace ohm
